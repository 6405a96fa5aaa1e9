/*
 * Places stairs and slabs against different faces and compares name and param2 of the cells
 * involved. Values 0 to 3 stand upright, 20 to 23 hang upside down. Two wooden slabs that meet in
 * one cell become a full default:wood instead. The last tests cover a merge that protection
 * refuses and old upside-down names that are replaced in the world.
 */
#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

constexpr const char* slab = "stairs:slab_wood";
constexpr Pos up{0, 1, 0}, down{0, -1, 0}, side{1, 0, 0};

struct Stairs : HouseholdTest {
    Stairs() : HouseholdTest({"default", "stairs"}) {}
};

TEST_F(Stairs, RiseAwayFromThePlayerEitherWayUp) {
    auto ann = join("ann");
    const Pos hanging = on_floor.above();
    set_node(hanging.above(), "default:stone");
    // Upside down the turn runs the other way round: facing 1 gives 20 + 3 = 23, and facing 3
    // gives 21.
    constexpr int upside_down[] = {20, 23, 22, 21};
    for (int facing = 0; facing < 4; ++facing) {
        fill({on_floor, hanging}, "air");
        // Two cells back from the node, so that ann looks at it in the wanted direction.
        ann.stand_at((facing_direction(facing) * -2).centre().raised(0.5));
        ann.place("stairs:stair_cobble 2", on_floor);
        ann.right_click(hanging.above(), hanging);
        EXPECT_EQ(state_at(on_floor), concat("stairs:stair_cobble ", facing));
        EXPECT_EQ(state_at(hanging), concat("stairs:stair_cobble ", upside_down[facing]));
    }
}

TEST_F(Stairs, SlabsLieHangOrMerge) {
    // A slab merges with one of its own kind when clicked on that one's open side, or when the
    // cell in front already holds one; the result has param2 0. A different kind is only built
    // upon. Otherwise a top face gives 0, an underside gives 20, and the side of a slab passes on
    // that slab's own value.
    const struct {
        const char* pointed;
        int param2;
        Pos face;
        const char *in_front, *pointed_after, *in_front_after;
    } cases[] = {
        // clang-format off
        {slab,                0,  up,   "air", "default:wood 0",      "air 0"},
        {slab,                20, down, "air", "default:wood 0",      "air 0"},
        {"default:stone",     0,  side, slab,  "default:stone 0",     "default:wood 0"},
        {"default:grass_1",   0,  side, slab,  "default:grass_1 0",   "default:wood 0"},
        {"stairs:slab_stone", 0,  up,   "air", "stairs:slab_stone 0", "stairs:slab_wood 0"},
        {slab,                0,  down, "air", "stairs:slab_wood 0",  "stairs:slab_wood 20"},
        {slab,                0,  side, "air", "stairs:slab_wood 0",  "stairs:slab_wood 0"},
        {slab,                20, side, "air", "stairs:slab_wood 20", "stairs:slab_wood 20"},
        {slab,                20, up,   "air", "stairs:slab_wood 20", "stairs:slab_wood 0"},
        // clang-format on
    };
    auto ann = join("ann");
    const Pos pos = on_floor.above();
    for (const auto& [pointed, param2, face, in_front, pointed_after, in_front_after] : cases) {
        SCOPED_TRACE(concat(pointed, " ", param2, " at ", face));
        // Written first because a row with the face down uses this same cell as the one in front,
        // and the later write has to win.
        set_node(pos.below(), "default:dirt");
        set_node(pos, pointed, param2);
        set_node(pos + face, in_front);
        ann.hold("stairs:slab_wood 5");
        ann.right_click(pos, pos + face);
        EXPECT_EQ(state_at(pos), pointed_after);
        EXPECT_EQ(state_at(pos + face), in_front_after);
        EXPECT_EQ(ann.wielded().stack_text(), "stairs:slab_wood 4");
    }
}

TEST_F(Stairs, ARefusedMergeLeavesTheSlabExactlyAsItWas) {
    auto ann = join("ann");
    // Goes straight into the map, so that the cell holds exactly these values. Comparing the whole
    // node and its hover text would show a slab that had been removed and put back.
    const Node turned{&engine().items.kind(slab), 7, 22};
    engine().map.set(on_floor, turned);
    meta_at(on_floor).set_hover_text("kept");
    protect(on_floor);

    ann.place("stairs:slab_wood 5", on_floor);
    EXPECT_EQ(node_at(on_floor), turned);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "kept");
    EXPECT_EQ(ann.wielded().count, 5);
    EXPECT_THAT(violations, ElementsAre(on_floor));
}

TEST_F(Stairs, OldUpsideDownKindsAreReplaced) {
    join("ann");
    set_node(on_floor, "stairs:stair_woodupside_down", 1);
    set_node(on_floor + side, "stairs:slab_brickupside_down");
    // The replacement happens within a little over a second. The stair's 1 becomes 23, as for a
    // hanging stair with facing 1, and the slab's 0 becomes 20.
    step(1.1);
    EXPECT_EQ(state_at(on_floor), "stairs:stair_wood 23");
    EXPECT_EQ(state_at(on_floor + side), "stairs:slab_brick 20");
}

}  // namespace
}  // namespace ostwyn
