/*
 * Tests nodes that fall when their support goes and nodes that drop as items when what they are
 * attached to goes. A fall turns the node into an entity, which moves with the steps and becomes a
 * node again where it lands, or an item where it cannot. falling.update looks at the surroundings
 * of a changed cell, so tests that edit the map directly call it afterwards.
 */
#include "engine/core/facing.h"
#include "tests/engine/rules/test_rules.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct LooseNodes : testing::Test, TestRules {
    LooseNodes() {
        items.register_node("sand", {.groups = {{"falling_node", 1}}});
        items.register_node("snow", {.groups = {{"falling_node", 1}, {"float", 1}}, .replaceable = true});
        items.register_node(
            "water", {.walkable = false, .replaceable = true, .liquid = {.kind = Liquid::Kind::source}});
        items.register_node("wheat", {.groups = {{"attached_node", 1}}, .walkable = false, .drop = "seed 2"});
        items.register_node("sign",
                            {.groups = {{"attached_node", 1}}, .orientation = Orientation::wall_mounted});
    }

    void take_away(Pos pos) {
        map.remove(pos);
        falling.update(pos);
    }
};

// Sand takes the place of replaceable nodes, while snow, being in the float group, rests on top of
// the water. A torch neither carries the sand nor gives way, so the sand becomes an item. Nothing
// clears that item, so a case which leaves one has to come last.
TEST_F(LooseNodes, WhereAFallEnds) {
    const struct {
        std::string falls, onto, low, high;
        std::size_t items;
    } cases[] = {
        {"sand", "air", "sand", "air", 0},     {"sand", "stone", "stone", "sand", 0},
        {"sand", "water", "sand", "air", 0},   {"sand", "snow", "sand", "air", 0},
        {"snow", "water", "water", "snow", 0}, {"sand", "torch", "torch", "air", 1},
    };
    for (const auto& [falls, onto, low, high, items_dropped] : cases) {
        SCOPED_TRACE(falls + " onto " + onto);
        map.set({0, 0, 0}, onto);
        map.remove({0, 1, 0});
        falling.spawn({0, 20, 0}, falls);
        pass(3);
        EXPECT_EQ(map.name({0, 0, 0}), low);
        EXPECT_EQ(map.name({0, 1, 0}), high);
        EXPECT_EQ(dropped().size(), items_dropped);
        // Dropped items are entities too, so equal counts show that the falling entity itself is
        // gone.
        EXPECT_EQ(objects.entities().size(), items_dropped);
    }
}

TEST_F(LooseNodes, AColumnComesDownWholeAndShedsWhatStoodOnIt) {
    fill({{0, -32, 0}, {0, -1, 0}}, "air");
    fill({{0, 10, 0}, {0, 29, 0}}, "sand");
    map.set({0, 30, 0}, "wheat");
    // The update names the empty cell under the column. The wheat at y 30 is shed at once, before
    // any time passes.
    falling.update({0, 9, 0});
    EXPECT_THAT(dropped(), ElementsAre(ItemStack{"seed", 2}));

    // Below -32 nothing is loaded, and that holds.
    pass(5);
    // Twenty nodes fill y -32 to -13 without a gap or a loss.
    EXPECT_EQ(map.find_all({{0, -32, 0}, {0, -13, 0}}, {"sand"}).size(), 20);
    EXPECT_EQ(objects.entities().size(), 1);
}

TEST_F(LooseNodes, NodesThatFallThroughOneCellStackUp) {
    // All three start in the same place, so each must find the one before it already landed and
    // settle a cell higher.
    for (int i = 0; i < 3; ++i) falling.spawn({0, 5, 0}, "sand");
    pass(2);
    EXPECT_EQ(map.find_all({{0, 0, 0}, {0, 2, 0}}, {"sand"}).size(), 3);
}

TEST_F(LooseNodes, AFallingNodeKeepsItsParam2AndMetadataAlsoWhenStored) {
    items.register_node("anvil", {.groups = {{"falling_node", 1}}, .on_construct = [this](Pos pos) {
                                      map.meta(pos).set_text("owner", "nobody");
                                  }});
    map.set({0, 6, 0}, "anvil", 3);
    // Landing constructs the node again, and on_construct writes "nobody". The metadata carried
    // along must be put back after that for "ann" to survive.
    map.meta({0, 6, 0}).set_text("owner", "ann");
    falling.update({0, 6, 0});
    // Half a second in, the anvil is still in the air, so it is the falling entity that gets
    // stored.
    pass(0.5);
    store_and_restore_entities();
    pass(2);

    EXPECT_EQ(map.node({0, 0, 0}), map.make_node("anvil", 3));
    EXPECT_EQ(map.meta({0, 0, 0}).text("owner"), "ann");
}

TEST_F(LooseNodes, AMountedNodeHangsOnItsOwnSide) {
    // The sign at x 31 is mounted towards x 32, which is not loaded. Unknown support counts as
    // support, or signs would drop at the edge of the loaded area.
    const Pos sign{0, 0, 0}, wall{1, 0, 0}, at_the_edge{31, 5, 0};
    map.set(wall, "stone");
    map.set(sign, "sign", mounting_of({1, 0, 0}));
    map.set(at_the_edge, "sign", mounting_of({1, 0, 0}));
    // Removing the ground below does not matter to a sign held by the wall beside it.
    take_away(sign.below());
    falling.update(at_the_edge);
    EXPECT_THAT(dropped(), IsEmpty());

    take_away(wall);
    EXPECT_EQ(map.name(sign), "air");
    EXPECT_THAT(dropped(), ElementsAre(ItemStack{"sign"}));
}

}  // namespace
}  // namespace ostwyn
