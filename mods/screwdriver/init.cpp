/*
 * Turns the node that a player points at and lets the player step through four turning modes. The
 * mode is kept as text in the tool's stack, and each mode also has its own registered tool, which
 * shows its number. A use goes to screwdriver_handler, which either changes the mode or checks the
 * rights, works out the new facing with next_facing, and only then changes the node and wears the
 * tool.
 */
#include "mods/screwdriver/screwdriver.h"

#include <algorithm>

namespace ostwyn::screwdriver {
namespace {

constexpr const char* plain_tool = "screwdriver:screwdriver";
constexpr int wear_per_turn = 327;

/// Modes count from 1.
constexpr std::string_view mode_texts[] = {
    "Change rotation, Don't change axisdir.",
    "Keep choosen face in front then rotate it.",
    "Change axis dir, Reset rotation.",
    "Bring top in front then rotate it.",
};
constexpr int modes = std::ssize(mode_texts);

/// Faces have the numbers of a facing's axis directions.
constexpr Pos face_ways[] = {{0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}};
// Indexed by face: 0 and 5 are up and down, 1 and 2 are +z and -z, 3 and 4 are +x and -x. The
// order must match face_ways.
constexpr int opposite_faces[] = {5, 2, 1, 4, 3, 0};

/// Nothing when the player points from inside the node.
std::optional<int> get_node_face(const PointedNode& at) {
    const auto* way = std::ranges::find(face_ways, at.above - at.under);
    if (way == std::end(face_ways)) return std::nullopt;
    return static_cast<int>(way - face_ways);
}

std::optional<int> mode_of(const ItemStack& tool) {
    const auto mode = parse_whole(tool.text);
    // An empty optional compares as less than any number, so text that is no number fails the
    // first test and gives nothing.
    return mode >= 1 && mode <= modes ? mode : std::nullopt;
}

int next_axis(int axis) {
    return axis < 5 ? axis + 1 : 0;
}

/// Nothing when the mode needs a face and there is none.
std::optional<int> next_facing(int facing, int mode, std::optional<int> face) {
    int axis = facing / 4;
    // A facing is axis * 4 + rotation, and the rotation wraps within its axis: 7 is axis 1,
    // rotation 3, and becomes 4.
    const int rotated = axis * 4 + (facing + 1) % 4;
    if (mode == 1) return rotated;
    // The six axes go round: facing 23 has axis 5 and becomes 0.
    if (mode == 3) return next_axis(axis) * 4;
    if (!face) return std::nullopt;
    if (mode == 4) return axis == *face ? rotated : *face * 4;

    const auto runs_through_face = [&] { return axis == *face || axis == opposite_faces[*face]; };
    if (runs_through_face()) return rotated;
    // Only two of the six axes run through a face, so the loop ends. For face 0 and axis 4 it
    // skips 5 and 0 and stops at 1, which gives facing 4.
    do axis = next_axis(axis);
    while (runs_through_face());
    return axis * 4;
}

bool can_be_turned(const ItemDef& kind) {
    // Turning a bed's foot would strand its head, which nobody can point at.
    if (kind.name.starts_with("beds:")) return false;
    return kind.orientation == Orientation::facing || kind.orientation == Orientation::rotated;
}

void screwdriver_setmode(Chat& chat, const Player& user) {
    ItemStack tool = user.wielded();
    const auto former = mode_of(tool);
    if (!former) chat.tell(user, "Hold shift and use to change screwdriwer modes.");
    // A tool without a mode counts as 0 and gets mode 1; mode 4 wraps to 1 as well.
    const int mode = former.value_or(0) % modes + 1;
    chat.tell(user, "Screwdriver mode : ", mode, " - ", mode_texts[mode - 1]);

    tool.name = concat(plain_tool, mode);
    // mode_of reads this text and not the name, so both must change together.
    tool.text = concat(mode);
    user.set_wielded(std::move(tool));
}

void screwdriver_handler(Engine& engine, const doors::Doors& doors, const Player& user,
                         const PointedNode& at) {
    const auto mode = mode_of(user.wielded());
    if (!mode || user.keys().sneak) return screwdriver_setmode(engine.chat, user);
    if (engine.protection.refuses(at.under, user.name())) return;
    // A door turned a quarter is as good as open, so it turns only for those for whom it would open.
    if (!doors.lets_open(at.under, user)) return;

    const Node node = engine.map.node(at.under);
    if (!can_be_turned(node.kind())) return;
    const auto facing = next_facing(node.param2, *mode, get_node_face(at));
    if (!facing) return;
    engine.map.swap(at.under, node.with_param2(*facing));
    // Each refusal above returns earlier, so a use that turns nothing costs no wear.
    user.wear_wielded(wear_per_turn);
}

}  // namespace

Screwdriver::Screwdriver(Engine& engine, const doors::Doors& doors) {
    constexpr const char* picture = "screwdriver.png";
    ItemDef tool{.description = "Screwdriver", .image = picture, .held_image = picture};
    tool.on_use = [&engine, &doors](const Player& user, const Pointed& pointed) {
        // Changing the mode goes through the handler too, so it also needs a node to point at.
        if (pointed.node) screwdriver_handler(engine, doors, user, *pointed.node);
    };
    engine.items.register_tool(plain_tool, tool);

    // Set after the plain tool is registered, so that only the numbered ones are kept out of the
    // creative inventory.
    tool.groups = {{"not_in_creative_inventory", 1}};
    for (int mode = 1; mode <= modes; ++mode) {
        tool.description = concat("Screwdriver in Mode ", mode);
        tool.image = image::overlay(picture, concat("tool_mode", mode, ".png"));
        engine.items.register_tool(concat(plain_tool, mode), tool);
    }

    engine.recipes.add_shaped(plain_tool, {{"default:steel_ingot"}, {"group:stick"}});
}

}  // namespace ostwyn::screwdriver
