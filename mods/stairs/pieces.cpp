// The shapes of stairs and slabs, and how they are placed.

#include "mods/stairs/stairs.h"

namespace ostwyn::stairs {
namespace {

constexpr Box lower_half{{-0.5, -0.5, -0.5}, {0.5, 0, 0.5}};
// Together with lower_half this makes the stair, whose step is on the +z side before any rotation.
constexpr Box upper_step{{-0.5, 0, 0}, {0.5, 0.5, 0.5}};

// The facing orientation makes param2 hold the rotation, which the placing code below sets and the
// screwdriver can change.
ItemDef piece(std::vector<Box> shape, const Groups& groups, const std::vector<Tile>& tiles,
              const std::string& description, const NodeSounds& sounds) {
    return {.description = description,
            .groups = groups,
            .form = Form::boxes,
            .tiles = tiles,
            .boxes = std::move(shape),
            .orientation = Orientation::facing,
            .light_passes = true,
            .ground = true,
            .sounds = sounds};
}

/// Turning a node over exchanges +x and -x, so those rotations are exchanged too and it points as before.
int upside_down(int rotation) {
    // Expects a rotation from 0 to 3. 1 becomes 3 and 3 becomes 1, while 0 and 2 stay, all counted
    // from upside_down_facing.
    return upside_down_facing + (rotation == 1 || rotation == 3 ? 4 - rotation : rotation);
}

void place_stair(Actions& actions, const Player& placer, const PointedNode& at, const std::string& stair) {
    // Without a placer there is no direction to take, so the rotation is 0.
    const int rotation = placer ? facing_of(at.above.centre() - placer.position()) : 0;
    // The cell in front lies below the pointed node only when its underside was clicked, and then
    // the stair hangs.
    actions.place(placer, at, stair, at.above == at.under.below() ? upside_down(rotation) : rotation);
}

/// The slab steps aside by a swap, which leaves no trace if the block is refused.
void merge_slabs(Engine& engine, const Player& placer, Pos pos, const std::string& block) {
    const Node slab = engine.map.node(pos);
    engine.map.swap(pos, "air");
    // Passing the same position twice puts the block where the slab was. The saved node still has
    // its param2, so a refused upper slab comes back as an upper one.
    if (!engine.actions.place(placer, {pos, pos}, block)) engine.map.swap(pos, slab);
}

// Two slabs that would share a cell become the full block; otherwise a new slab is placed in the
// upper or lower half. The order of the merges matters when more than one fits.
void place_slab(Engine& engine, const Player& placer, const PointedNode& at, const std::string& slab,
                const std::string& block) {
    const Node pointed = engine.map.node(at.under);
    const bool at_lower_slab = pointed.name() == slab && pointed.param2 < upside_down_facing;
    const bool at_upper_slab = pointed.name() == slab && !at_lower_slab;
    const bool at_top = at.above == at.under.above(), at_underside = at.above == at.under.below();

    // Goes first, so that clicking the top of a lower slab fills that slab's own cell even if the
    // cell above holds a slab too.
    if (at_lower_slab && at_top) return merge_slabs(engine, placer, at.under, block);
    // The cell in front may hold a slab of either half, because the full block replaces it anyway.
    if (engine.map.name(at.above) == slab) return merge_slabs(engine, placer, at.above, block);
    if (at_upper_slab && at_underside) return merge_slabs(engine, placer, at.under, block);

    // Against the side of an upper slab the new one hangs as well, so both are level. On top of an
    // upper slab it lies in the lower half of the next cell.
    const bool hangs = at_underside || (at_upper_slab && !at_top);
    engine.actions.place(placer, at, slab, hangs ? upside_down_facing : 0);
}

}  // namespace

void Stairs::register_stair(const std::string& subname, const std::string& block, const Groups& groups,
                            const std::vector<Tile>& tiles, const std::string& description,
                            const NodeSounds& sounds) {
    const std::string name = "stairs:stair_" + subname;
    ItemDef stair = piece({lower_half, upper_step}, groups, tiles, description, sounds);
    // The name is captured by value, because the callback runs long after this function's
    // arguments are gone.
    stair.on_place = [this, name](const Player& placer, const PointedNode& at) {
        place_stair(engine_.actions, placer, at, name);
    };
    register_with_legacy_node(name, std::move(stair));

    // The two recipes mirror each other, so the steps may rise to either side. Six blocks make
    // four stairs.
    engine_.recipes.add_shaped(name + " 4", {{block, "", ""}, {block, block, ""}, {block, block, block}});
    engine_.recipes.add_shaped(name + " 4", {{"", "", block}, {"", block, block}, {block, block, block}});
}

void Stairs::register_slab(const std::string& subname, const std::string& block, const Groups& groups,
                           const std::vector<Tile>& tiles, const std::string& description,
                           const NodeSounds& sounds) {
    const std::string name = "stairs:slab_" + subname;
    ItemDef slab = piece({lower_half}, groups, tiles, description, sounds);
    slab.on_place = [this, name, block](const Player& placer, const PointedNode& at) {
        place_slab(engine_, placer, at, name, block);
    };
    register_with_legacy_node(name, std::move(slab));

    // Three blocks make six slabs, and two slabs merge back into one block, so nothing is gained
    // or lost.
    engine_.recipes.add_shaped(name + " 6", {{block, block, block}});
}

void Stairs::register_stair_and_slab(const std::string& subname, const std::string& block,
                                     const Groups& groups, const std::vector<Tile>& tiles,
                                     const std::string& stair_description,
                                     const std::string& slab_description, const NodeSounds& sounds) {
    register_stair(subname, block, groups, tiles, stair_description, sounds);
    register_slab(subname, block, groups, tiles, slab_description, sounds);
}

// Pairs each piece with its old upside-down node: "stairs:slab_wood" goes with
// "stairs:slab_woodupside_down". The group on the old node is what the periodic action looks for.
// The table keeps both names without the colon, since the lookup uses the node's own name.
void Stairs::register_with_legacy_node(const std::string& name, ItemDef node) {
    const std::string legacy = name + "upside_down";
    engine_.items.register_node(":" + name, std::move(node));
    engine_.items.register_node(":" + legacy, {.groups = {{"slabs_replace", 1}}});
    replace_name_[legacy] = name;
}

// Old nodes had a name of their own for hanging, while the current piece says it in param2, so an
// old rotation of 1 becomes upside_down_facing + 3. A name that is not in the table is left alone.
void Stairs::replace_legacy_node(Pos pos, const Node& legacy) {
    if (const auto current = replace_name_.find(legacy.name()); current != replace_name_.end())
        engine_.map.set(pos, current->second, upside_down(legacy.param2));
}

}  // namespace ostwyn::stairs
