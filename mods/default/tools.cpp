#include <array>

#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

struct Shape {
    std::string_view name, title, dig_group;
    /// For the ratings 1 to 3, with a tool of speed 1.
    std::array<double, 3> seconds;
    double full_punch_interval;
    int damage;
};

struct Grade {
    std::string_view name, title;
    double speed;
    int uses;
    /// The lowest rating, and the highest level, that it digs.
    int hardest_rating, max_level;
    int extra_damage;
};

// clang-format off
constexpr Shape shapes[] = {
    {"pick",   "Pickaxe", "cracky",  {6.0, 2.8, 1.6}, 1.2, 2},
    {"shovel", "Shovel",  "crumbly", {3.0, 1.2, 0.6}, 1.2, 1},
    {"axe",    "Axe",     "choppy",  {4.5, 2.0, 1.4}, 1.0, 2},
    {"sword",  "Sword",   "snappy",  {3.0, 1.4, 0.3}, 0.8, 3},
};

// Each pick digs the ore of the next: wood digs stone and coal, stone digs iron, and steel digs the rest.
constexpr Grade grades[] = {
    {"wood",    "Wooden",  1.0, 60,   3, 1, 0},
    {"stone",   "Stone",   1.4, 130,  2, 1, 1},
    {"steel",   "Steel",   2.0, 300,  1, 2, 3},
    {"bronze",  "Bronze",  2.0, 420,  1, 2, 3},
    {"mese",    "Mese",    3.2, 600,  1, 3, 4},
    {"diamond", "Diamond", 4.0, 1200, 1, 3, 5},
};
// clang-format on

ToolCapabilities capabilities(const Shape& shape, const Grade& grade) {
    // Only rock is ever too hard for the grade; a wooden axe still fells a tree.
    const int hardest = shape.dig_group == "cracky" ? grade.hardest_rating : 1;
    DigAbility ability{.uses = grade.uses, .max_level = grade.max_level};
    for (int rating = hardest; rating <= 3; ++rating)
        ability.seconds[rating] = shape.seconds[rating - 1] / grade.speed;
    return {.full_punch_interval = shape.full_punch_interval,
            .max_drop_level = grade.max_level,
            .digs = {{std::string(shape.dig_group), ability}},
            .damage = {{"fleshy", shape.damage + grade.extra_damage}}};
}

}  // namespace

void register_tools(Items& items) {
    items.register_tool(
        hand_name,
        {.held_image = "wieldhand.png",
         .held_scale = {1, 1, 2.5},
         .tool = ToolCapabilities{.full_punch_interval = 0.9,
                                  .digs = {{"crumbly", {{{2, 2.4}, {3, 0.9}}}},
                                           {"snappy", {{{3, 0.4}}}},
                                           {"oddly_breakable_by_hand", {{{1, 3.2}, {2, 2.2}, {3, 0.8}}}}},
                                  .damage = {{"fleshy", 1}}}});

    for (const Grade& grade : grades)
        for (const Shape& shape : shapes)
            items.register_tool(concat("default:", shape.name, "_", grade.name),
                                {.description = concat(grade.title, " ", shape.title),
                                 .image = concat("default_tool_", grade.name, shape.name, ".png"),
                                 .tool = capabilities(shape, grade)});
}

}  // namespace ostwyn::default_
