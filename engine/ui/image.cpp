/*
 * Composes image expressions as text and picks the file names out of them, without opening an
 * image. Arguments go in as given, so any result can be nested in another call.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/text.h"

namespace ostwyn::image {

// An empty side leaves out the "^", so layers can be added in a loop that starts from nothing.
std::string overlay(std::string_view base, std::string_view top) {
    return concat(base, base.empty() || top.empty() ? "" : "^", top);
}

std::string at(int x, int y, std::string_view image) {
    return concat("at(", x, ",", y, ",", image, ")");
}

std::string lower(int percent, std::string_view image) {
    return concat("lower(", percent, ",", image, ")");
}

std::string mirror(std::string_view image) {
    return concat("mirror(", image, ")");
}

std::string turn(int degrees, std::string_view image) {
    return concat("turn(", degrees, ",", image, ")");
}

std::string clear(int red, int green, int blue, std::string_view image) {
    return concat("clear(", red, ",", green, ",", blue, ",", image, ")");
}

std::string cube(std::string_view top, std::string_view left, std::string_view right) {
    return concat("cube(", top, ",", left, ",", right, ")");
}

std::vector<std::string> files(std::string_view expression) {
    std::vector<std::string> names;
    // "at(2,3,a.png)^b.png" splits into "at(2", "3", "a.png" and "b.png"; the numbers are dropped
    // and two names remain.
    for (const std::string& argument : split(expression, "^,)")) {
        // Calls may open directly inside one another, as in "mirror(mirror(a.png", so the name
        // follows the last bracket.
        const auto last_call = argument.rfind('(');
        const std::string name = last_call == argument.npos ? argument : argument.substr(last_call + 1);
        if (!name.empty() && !parse_whole(name) && std::ranges::count(names, name) == 0)
            names.push_back(name);
    }
    return names;
}

}  // namespace ostwyn::image
