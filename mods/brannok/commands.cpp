// The commands that work on the selection. Each reads its parameter, runs one operation and gives one reply.

#include <cstdlib>

#include "mods/brannok/modules.h"
#include "mods/brannok/region_files.h"
#include "mods/brannok/regions.h"
#include "mods/brannok/shapes.h"
#include "mods/brannok/words.h"

namespace ostwyn::brannok {
namespace {

constexpr char too_large[] = "Brannok region too large";
constexpr char beyond_the_world[] = "Brannok region would reach beyond the world's limits";

/// An axis with a signed number along it.
struct Stretch {
    // Signed 64-bit, so turning the sign around for "?" can't overflow, whatever number was typed.
    Axis axis;
    std::int64_t amount;
};

/// One use of a command whose corners are set.
struct Request {
    // Lives only for one call: the engine, the mod state, the player's name and the text behind
    // the parameter are borrowed. The two corners are copies, so they keep their values when
    // run_move shifts the stored ones.
    Engine& engine;
    Brannok& brannok;
    const std::string& player;
    std::string_view parameter;
    Pos pos1, pos2;

    /// The parameter's words, if it has exactly so many and nothing around them; else so many empty ones.
    std::vector<std::string> words(std::size_t count) const {
        // The result has exactly so many entries either way, so callers index it without checking
        // its size. The comparison with the trimmed text turns away blanks at either end, which
        // splitting alone would hide.
        const auto found = split(parameter, white_space);
        return found.size() == count && trim(parameter) == parameter ? found
                                                                     : std::vector<std::string>(count);
    }

    std::optional<Axis> axis(std::string_view word) const {
        if (word == "x") return Axis::x;
        if (word == "y") return Axis::y;
        if (word == "z") return Axis::z;
        // The direction is dropped here and only the axis is kept; stretch() asks for the sign
        // separately.
        if (word == "?") return brannok.player_axis(player).axis;
        return std::nullopt;
    }

    /// From the first two words. After "?" a positive number points the way the player looks.
    std::optional<Stretch> stretch(const std::vector<std::string>& typed) const {
        // For a player looking towards negative x, "? 5" becomes {x, -5} and "? -5" becomes {x,
        // 5}, while "x 5" stays {x, 5} wherever they look.
        const auto along = axis(typed[0]);
        const auto number = parse_whole(typed[1]);
        if (!along || !number) return std::nullopt;
        return Stretch{*along,
                       std::int64_t{*number} * (typed[0] == "?" ? brannok.player_axis(player).sign : 1)};
    }

    std::string invalid_usage() const { return concat("Invalid usage: ", parameter); }
    std::string invalid_node() const { return concat("Invalid node name: ", parameter); }
    std::string completed(std::string_view name) const { return completed_name(engine.items, name); }
};

std::string counted(Count count, std::string_view deed) {
    // Tests whether there is a count, not whether it is above zero: an operation that found
    // nothing to change still succeeds and replies "0 nodes replaced".
    if (count) return concat(*count, " nodes ", deed);
    return count.refusal() == Refusal::beyond_the_world ? beyond_the_world : too_large;
}

std::string run_volume(const Request& at) {
    const Pos sides = sort_pos(at.pos1, at.pos2).size();
    return concat("Current Brannok region has a volume of ", volume(at.pos1, at.pos2), " nodes (", sides.x,
                  "*", sides.y, "*", sides.z, ")");
}

std::string run_set(const Request& at) {
    // Validity is judged on the completed name, so a node of the "default:" namespace may be typed
    // without its prefix. set() takes the name as it is given, which is why it must be completed
    // again here.
    if (!at.brannok.node_is_valid(at.parameter)) return at.invalid_node();
    return counted(set(at.engine, at.pos1, at.pos2, at.completed(at.parameter)), "set");
}

std::string run_replace(const Request& at) {
    const auto names = at.words(2);
    // An empty first name is how words() reports anything but exactly two words.
    if (names[0].empty()) return at.invalid_usage();
    if (!at.brannok.node_is_valid(names[0])) return "Invalid search node name: " + names[0];
    if (!at.brannok.node_is_valid(names[1])) return "Invalid replace node name: " + names[1];
    // The names go in as typed because replace() completes both of them itself.
    return counted(replace(at.engine, at.pos1, at.pos2, names[0], names[1]), "replaced");
}

// The drawing function is a template argument, so each instance is a plain function whose address
// fits the command table. Whatever is drawn this way must take the same arguments as cylinder().
template <auto draw>
std::string run_cylinder(const Request& at) {
    const auto words = at.words(4);
    // Words 0 and 1 are the axis and the length, word 2 the radius and word 3 the node. The length
    // may be negative, the radius may not.
    const auto length = at.stretch(words);
    const auto radius = parse_unsigned(words[2]);
    if (!length || !radius) return at.invalid_usage();
    if (!at.brannok.node_is_valid(words[3])) return at.invalid_node();
    return counted(draw(at.engine, at.pos1, length->axis, length->amount, *radius, at.completed(words[3])),
                   "added");
}

/// Whatever stands before the size's digits is ignored.
std::string run_spiral(const Request& at) {
    const auto words = split(at.parameter, white_space);
    // At least two words are needed before the one next to last can be indexed. Text that does not
    // end with its last word has blanks after it and is turned away; blanks in front do no harm.
    if (words.size() < 2 || !at.parameter.ends_with(words.back())) return at.invalid_usage();
    // With "wide x12 stone" the word before the node is "x12", so the size is 12 and "wide" is
    // never looked at.
    const auto size = parse_unsigned(trailing_digits(words[words.size() - 2]));
    if (!size) return at.invalid_usage();
    if (!at.brannok.node_is_valid(words.back())) return at.invalid_node();
    return counted(spiral(at.engine, at.pos1, *size, at.completed(words.back())), "changed");
}

std::string run_copy(const Request& at) {
    const auto by = at.stretch(at.words(2));
    if (!by) return at.invalid_usage();
    return counted(copy(at.engine, at.pos1, at.pos2, by->axis, by->amount), "copied");
}

std::string run_move(const Request& at) {
    const auto by = at.stretch(at.words(2));
    // Adds in 64 bits, so a huge amount can't wrap around into the permitted range. A corner at
    // 999,990 can follow a move by 10 but not by 20.
    const auto can_follow = [&](Pos corner) {
        return std::abs(corner[by->axis] + by->amount) <= max_coordinate;
    };
    // The amount must be tested first, since can_follow reads it. Both corners are checked before
    // any node moves, because a selection left behind would no longer enclose the moved nodes.
    if (!by || !can_follow(at.pos1) || !can_follow(at.pos2)) return at.invalid_usage();

    const Count moved = move(at.engine, at.pos1, at.pos2, by->axis, by->amount);
    // After a refusal the nodes are where they were, so the corners must stay too. On success both
    // stored corners go along, and only then are the markers set anew. The cast loses nothing, as
    // can_follow has already bounded the amount.
    if (moved) {
        for (auto* corners : {&at.brannok.pos1, &at.brannok.pos2})
            corners->at(at.player)[by->axis] += static_cast<int>(by->amount);
        at.brannok.mark_pos1(at.player);
        at.brannok.mark_pos2(at.player);
    }
    return counted(moved, "moved");
}

std::string run_stack(const Request& at) {
    // The number counts copies rather than nodes, and its sign gives the side on which they are
    // put. The reply gives the volume of one box: a 2*2*2 region stacked 3 times answers "8 nodes
    // stacked".
    const auto times = at.stretch(at.words(2));
    if (!times) return at.invalid_usage();
    return counted(stack(at.engine, at.pos1, at.pos2, times->axis, times->amount), "stacked");
}

std::string run_transpose(const Request& at) {
    const auto words = at.words(2);
    const auto first = at.axis(words[0]), second = at.axis(words[1]);
    if (!first || !second) return at.invalid_usage();
    // Compared after "?" has been resolved, so "x ?" is refused as well when the player looks
    // along x.
    if (first == second) return "Invalid usage: axes are the same";
    return counted(transpose(at.engine, at.pos1, at.pos2, *first, *second), "transposed");
}

std::string run_flip(const Request& at) {
    // The whole parameter is taken as one word, so anything besides the axis itself is invalid
    // usage. The count in the reply is that of the half which flip() walks, not of the whole
    // region.
    const auto axis = at.axis(at.parameter);
    if (!axis) return at.invalid_usage();
    return counted(flip(at.engine, at.pos1, at.pos2, *axis), "flipped");
}

std::string run_rotate(const Request& at) {
    const auto words = at.words(2);
    const auto axis = at.axis(words[0]);
    const auto degrees = parse_whole(words[1]);
    if (!axis || !degrees) return at.invalid_usage();
    // Negative angles and full turns pass: rotate() brings -90 to 270 and 450 to 90. An angle of 0
    // changes nothing and still replies with the region's volume.
    if (*degrees % 90 != 0) return "Invalid usage: angle must be multiple of 90";
    return counted(rotate(at.engine, at.pos1, at.pos2, *axis, *degrees), "rotated");
}

std::string run_dig(const Request& at) {
    // The number is the volume of the box, with the cells in which there was nothing to dig.
    return counted(dig(at.engine, at.pos1, at.pos2), "dug");
}

std::string run_save(const Request& at) {
    WorldFiles& files = at.engine.files;
    const auto file = region_file(at.parameter);
    if (!file) return at.invalid_usage();
    // The text is complete before the file is touched, so a region that is too large leaves an
    // earlier file of that name as it was.
    const auto region = serialize(at.engine, at.pos1, at.pos2);
    if (!region) return too_large;
    if (!files.write_document(*file, region->text))
        return concat("Could not save file to \"", files.path_of(*file).string(), '"');
    return counted(region->lines, "saved");
}

std::string run_load(const Request& at) {
    const auto file = region_file(at.parameter);
    if (!file) return at.invalid_usage();
    const std::filesystem::path path = at.engine.files.path_of(*file);
    std::error_code fault;
    // The size is asked before reading, so that an oversized file never gets into memory. On
    // failure file_size returns the largest possible number, which would look too large; testing
    // the fault as well lets a missing file go on to the "Could not open" reply.
    if (std::filesystem::file_size(path, fault) > max_file_bytes && !fault) return too_large;

    const auto text = at.engine.files.read(*file);
    if (!text) return concat("Could not open file \"", path.string(), '"');
    // The old format is built of tables, so a text without a brace can hold no record of it. Both
    // readers take position 1 as the origin: the record with offset 0 0 0 lands exactly there.
    const auto reader = text->find('{') == std::string::npos ? deserialize : deserialize_old;
    return counted(reader(at.engine, at.pos1, *text), "loaded");
}

// Which corners a player must have set before the command may run.
enum class Needs { corner_1, region };

struct Editing {
    const char* name;
    Needs needs;
    std::string (*run)(const Request&);
    const char *hint, *description;
};

// clang-format off
constexpr Editing editing_commands[] = {
    {"volume",         Needs::region,   run_volume,                    "",
     "Display the volume of the current Brannok region"},
    {"set",            Needs::region,   run_set,                       "<node>",
     "Set the current Brannok region to <node>"},
    {"replace",        Needs::region,   run_replace,                   "<search node> <replace node>",
     "Replace all instances of <search node> with <place node> in the current Brannok region"},
    {"hollowcylinder", Needs::corner_1, run_cylinder<hollow_cylinder>, "x/y/z/? <length> <radius> <node>",
     "Add hollow cylinder at Brannok position 1 along the x/y/z/? axis with length <length> and radius <radius>, "
     "composed of <node>"},
    {"spiral",         Needs::corner_1, run_spiral,                    "<size> <node>",
     "Add spiral at Brannok position 1 with size <size>, composed of <node>"},
    {"cylinder",       Needs::corner_1, run_cylinder<cylinder>,        "x/y/z/? <length> <radius> <node>",
     "Add cylinder at Brannok position 1 along the x/y/z/? axis with length <length> and radius <radius>, "
     "composed of <node>"},
    {"copy",           Needs::region,   run_copy,                      "x/y/z/? <amount>",
     "Copy the current Brannok region along the x/y/z/? axis by <amount> nodes"},
    {"move",           Needs::region,   run_move,                      "x/y/z/? <amount>",
     "Move the current Brannok region along the x/y/z/? axis by <amount> nodes"},
    {"stack",          Needs::region,   run_stack,                     "x/y/z/? <count>",
     "Stack the current Brannok region along the x/y/z/? axis <count> times"},
    {"transpose",      Needs::region,   run_transpose,                 "x/y/z/? x/y/z/?",
     "Transpose the current Brannok region along the x/y/z/? and x/y/z/? axes"},
    {"flip",           Needs::region,   run_flip,                      "x/y/z/?",
     "Flip the current Brannok region along the x/y/z/? axis"},
    {"rotate",         Needs::region,   run_rotate,                    "<axis> <angle>",
     "Rotate the current Brannok region around the axis <axis> by angle <angle> (90 degree increment)"},
    {"dig",            Needs::region,   run_dig,                       "",
     "Dig the current Brannok region"},
    {"save",           Needs::region,   run_save,                      "<file>",
     "Save the current Brannok region to \"(world folder)/schems/<file>.yvk\""},
    {"load",           Needs::corner_1, run_load,                      "<file>",
     "Load nodes from \"(world folder)/schems/<file>.yvk\" with position 1 of the current Brannok region as the origin"},
};
// clang-format on

std::string answer(Engine& engine, Brannok& brannok, const Editing& command, const std::string& player,
                   std::string_view parameter) {
    // A command that needs one corner gets position 1 for both, so the check and the request below
    // work for either kind. Its run function must not take pos2 for a second corner.
    const ByPlayer<Pos>& second = command.needs == Needs::region ? brannok.pos2 : brannok.pos1;
    // Must come before the at() calls, which need an entry for the player. Someone with only
    // position 1 set can load a file, but gets this reply to "set".
    if (!brannok.pos1.contains(player) || !second.contains(player)) return "No Brannok region selected";
    return command.run({engine, brannok, player, parameter, brannok.pos1.at(player), second.at(player)});
}

}  // namespace

void register_editing(Engine& engine, Brannok& brannok) {
    for (const Editing& command : editing_commands) {
        // Runs long after this function has returned. The engine and the Brannok are held by
        // reference and must outlive the chat commands; the command refers to an element of the
        // static table, which lasts as long as the program.
        const auto run = [&engine, &brannok, &command](const Player& caller, std::string_view parameter) {
            engine.chat.tell(caller, answer(engine, brannok, command, caller.name(), parameter));
        };
        register_command(engine, command.name, command.hint, command.description, run);
    }
}

}  // namespace ostwyn::brannok
