#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/value.h"
#include "engine/items/tool.h"
#include "engine/items/transfer.h"

namespace ostwyn {

class Player;
struct Node;
struct Placement;
struct Pointed;
struct PointedNode;
namespace ui {
class Fields;
}

/// The brightest light that a node gives. Sunlight at its full is one brighter than this.
inline constexpr int max_light = 14;

/// What cells hold in place of a kind's name. Ids last for one run of the server and are never saved.
using KindId = std::uint16_t;

inline constexpr KindId air_id = 0;
/// What a cell reads as while it is not loaded.
inline constexpr KindId ignore_id = 1;

/// The sound "name" is the file name.wav; the empty name is silent.
struct Sound {
    std::string name;
    double gain = 1;

    bool operator==(const Sound&) const = default;
};

struct NodeSounds {
    std::optional<Sound> footstep, dig, dug, place;

    bool operator==(const NodeSounds&) const = default;
};

/// How a node is drawn.
enum class Form {
    cube,
    invisible,
    /// Two crossed sprites.
    plant,
    /// A cube with all its faces, inner ones included.
    leaves,
    /// A see-through cube that shows only its outer faces.
    glass,
    /// A post that links to neighbouring fences.
    fence,
    /// A track on the floor; its tiles are straight, curved, T-junction and crossing.
    rail,
    /// Flat against the side on which it is mounted.
    flat,
    /// A stick; its tiles are for the floor, the ceiling and a wall.
    torch,
    liquid_source,
    flowing_liquid,
    /// The definition's `boxes`.
    boxes,
    /// A box over the bottom of the cell, param2 / 64 of it high.
    levelled,
};

/// What param2 holds, and how placing chooses it.
enum class Orientation {
    none,
    /// A facing: the placer's horizontal direction, which turns the node's front to the placer.
    facing,
    /// A facing whose top points out of the face that was pointed at.
    rotated,
    /// The side of the cell that the node hangs on.
    wall_mounted,
};

/// One face's image. An animated one is a vertical strip of square frames that lasts `seconds` in all.
struct Tile {
    Tile(std::string expression, double loop_seconds = 0)
        : image(std::move(expression)), seconds(loop_seconds) {}
    Tile(const char* expression) : image(expression) {}

    std::string image;
    double seconds = 0;
};

struct Colour {
    int alpha = 0, red = 0, green = 0, blue = 0;
};

/// The selection boxes of a wall-mounted node; `wall` is for the -x side and is turned for the others.
struct MountedBoxes {
    Box ceiling{{-0.5, 0.4375, -0.5}, {0.5, 0.5, 0.5}};
    Box floor{{-0.5, -0.5, -0.5}, {0.5, -0.4375, 0.5}};
    Box wall{{-0.5, -0.5, -0.5}, {-0.4375, 0.5, 0.5}};
};

/// A flowing cell keeps its level, 1 to 7, in param2, and 8 while it is fed from above.
struct Liquid {
    enum class Kind { none, source, flowing };

    Kind kind = Kind::none;
    std::string source, flowing;
    /// The higher, the slower it spreads and the more it hinders a body.
    int viscosity = 0;
    /// How many cells it spreads over level ground.
    int range = 7;
    /// A flowing cell between two sources becomes a source.
    bool renews = true;
};

/// What a dug node yields.
struct Drop {
    struct Entry {
        std::string stack_text;
        /// One in this many.
        int chance = 1;
    };

    Drop(std::string stack_text) : entries{{std::move(stack_text)}} {}
    Drop(const char* stack_text) : Drop(std::string(stack_text)) {}
    static Drop nothing() { return {{}, false}; }
    /// The first entry that wins its chance.
    static Drop one_of(std::vector<Entry> tried) { return {std::move(tried), true}; }
    /// Every entry that wins its chance.
    static Drop each_of(std::vector<Entry> tried) { return {std::move(tried), false}; }

    std::vector<Entry> entries;
    bool only_first = false;

private:
    Drop(std::vector<Entry> tried, bool first) : entries(std::move(tried)), only_first(first) {}
};

/// What a world saved in an older format kept differently about a node, for the tools that convert such
/// worlds.
enum class OlderFormat { same, mineral, facing, wall_mounted };

/// An action with the wielded item. It reads and changes the stack through the player, so that there is no
/// copy to go stale when the action kills the player or fills the inventory.
using ItemAction = std::function<void(const Player& player, const Pointed& pointed)>;

/// A kind of item: a node, a craft item, a tool or the hand.
struct ItemDef {
    enum class Type { unknown, node, craft, tool, hand };

    std::string description;
    /// In the inventory. A node without one is shown as it stands in the world.
    std::string image;
    /// In the hand, where that differs.
    std::string held_image;
    Vec3 held_scale{1, 1, 1};
    /// The engine reads `falling_node`, `float`, `attached_node`, `dig_immediate`, `level` and the dig
    /// groups.
    Groups groups;
    /// Always 1 for a tool.
    int stack_max = 99;
    /// How far it reaches; as far as the hand when absent.
    std::optional<double> range;
    bool points_at_liquids = false;
    /// It digs and punches as the hand does when absent.
    std::optional<ToolCapabilities> tool;

    // A node's look.
    Form form = Form::cube;
    /// Top, bottom, +x, -x, back (+z) and front (-z); the last one given stands for the rest.
    std::vector<Tile> tiles;
    double scale = 1;
    bool waving = false;
    int opacity = 255;
    /// Laid over the view of a player whose eyes are inside the node.
    Colour tint;
    /// The shape of `Form::boxes`, which bodies collide with too.
    std::vector<Box> boxes;
    /// What players point at; the node's shape when absent.
    std::optional<std::vector<Box>> selection;
    MountedBoxes mounted_selection;
    Orientation orientation = Orientation::none;
    /// The param2 with which a levelled node is set when none is given.
    int level = 0;

    // How a node behaves.
    bool light_passes = false;
    /// Sunlight falls through it undiminished.
    bool sunlight_passes = false;
    /// The light that it gives, 0 to `max_light`.
    int light = 0;
    bool walkable = true;
    bool climbable = false;
    bool pointable = true;
    bool diggable = true;
    /// A node placed into its cell replaces it.
    bool replaceable = false;
    /// Natural ground, which caves may cut through.
    std::optional<bool> ground;
    int damage_per_second = 0;
    /// A player whose eyes are inside it loses breath.
    bool drowns = false;
    Liquid liquid;
    std::string melts_to, freezes_to;
    OlderFormat older_format = OlderFormat::same;
    /// One item of itself when absent.
    std::optional<Drop> drop;
    NodeSounds sounds;

    /// The primary action, in place of digging and punching.
    ItemAction on_use;
    /// The secondary action, in place of the ordinary placing. A pointed node's own right-click action comes
    /// first, unless the player sneaks.
    std::function<void(const Player&, const PointedNode&)> on_place;

    /// Whenever the node is set, by anyone.
    std::function<void(Pos)> on_construct;
    /// Just before the node is replaced or removed, while its metadata is still there.
    std::function<void(Pos)> on_destruct;
    std::function<void(Pos, const Node& former)> after_destruct;
    /// Asked after the protection query; a refusal changes nothing.
    std::function<bool(const Placement&)> can_place;
    std::function<void(Placement&)> after_place;
    /// The dig permission. Where nobody digs, the handle refers to no player and its name is empty.
    std::function<bool(Pos, const Player& digger)> can_dig;
    std::function<void(Pos, const Node& former, const Player& digger)> after_dig;
    std::function<void(Pos, const Player&)> on_punch;
    std::function<void(Pos, const Player&)> on_right_click;
    /// A submission of the node's `node_screen`.
    std::function<void(Pos, const Player&, const ui::Fields&)> on_submit;
    /// True to let the timer run once more.
    std::function<bool(Pos)> on_timer;
    InventoryRules inventory;

    // Filled in by the registry.
    std::string name;
    Type type = Type::unknown;
    KindId id = ignore_id;

    int group(std::string_view group_name) const;
    bool is_registered() const { return type != Type::unknown; }
    bool is_node() const { return type == Type::node; }
    bool is_liquid() const { return liquid.kind != Liquid::Kind::none; }
};

/// What bodies collide with, relative to the centre of the cell; nothing for a node that is not walkable.
std::vector<Box> collision_boxes(const ItemDef& kind, int param2);
/// What players point at, relative to the centre of the cell.
std::vector<Box> selection_boxes(const ItemDef& kind, int param2);

/// Everything of a definition that is data, under the names used here. Enumerators are texts, a vector is a
/// list of numbers, a box [x1, y1, z1, x2, y2, z2], and what is absent is left out. "usable" and
/// "right_clickable" tell whether it has those actions, "places_itself" whether it is a node that is placed
/// the ordinary way.
Value to_value(const ItemDef& kind);

}  // namespace ostwyn
