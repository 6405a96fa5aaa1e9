/*
 * Tests how liquids spread, fall, renew and recede as Liquids steps over a small map. The fixture
 * registers sources and flowing forms with different viscosity, range and renewal. Tests place or
 * remove sources, let time pass and compare a row of cells printed as text. Levels run from 7
 * beside a source down to 1, and 8 marks liquid that falls.
 */
#include "engine/rules/liquids.h"

#include <gtest/gtest.h>

#include "tests/engine/map/test_map.h"

namespace ostwyn {
namespace {

struct Flowing : testing::Test, TestMap {
    Flowing() {
        add_liquid({.source = "water", .flowing = "flowing_water", .viscosity = 1});
        add_liquid(
            {.source = "lava", .flowing = "flowing_lava", .viscosity = 7, .range = 3, .renews = false});
        // A source under its own name that shares water's settings, so what flows from it is
        // water. It copies them from the registered node, so water has to be added first.
        add_form("spring", Liquid::Kind::source, items.kind("water").liquid);
        // A source that names itself as its flowing form and has range 0, so it must not spread at
        // all.
        add_form("web", Liquid::Kind::source, {.source = "web", .flowing = "web", .range = 0});
    }

    void add_form(const std::string& name, Liquid::Kind kind, Liquid liquid) {
        // The liquid is passed by value, so setting the kind here leaves the caller's copy alone
        // for its second form.
        liquid.kind = kind;
        items.register_node(name, {.light_passes = true, .walkable = false, .liquid = liquid});
    }
    void add_liquid(const Liquid& liquid) {
        add_form(liquid.source, Liquid::Kind::source, liquid);
        add_form(liquid.flowing, Liquid::Kind::flowing, liquid);
    }

    void pass(double seconds) {
        for (long i = std::lround(seconds / step_seconds); i > 0; --i) liquids.step(step_seconds);
    }

    /// Nine cells along x: a flowing cell's level, "." for air, else the first letter of the name.
    std::string row(Pos first) const {
        std::string text;
        for (const Pos pos : Area{first, first + Pos{8, 0, 0}}) {
            const Node node = map.node(pos);
            if (node.kind().liquid.kind == Liquid::Kind::flowing)
                text += std::to_string(node.param2);
            else
                text += node.name() == "air" ? '.' : node.name().front();
        }
        return text;
    }

    std::size_t flowing_cells() const {
        return map.find_all(whole_world, {"flowing_water", "flowing_lava"}).size();
    }

    Liquids liquids{items, map};
};

// In one second water gets four cells far and the thicker lava one. Range limits the number of
// cells, not the starting level: lava with range 3 ends at 7, 6, 5.
TEST_F(Flowing, SpreadsAtItsPaceUpToItsRangeAndRecedes) {
    const struct {
        std::string_view source, after_a_second, at_rest;
    } cases[] = {{"water", "w7654....", "w7654321."},
                 {"spring", "s7654....", "s7654321."},
                 {"lava", "l7.......", "l765....."},
                 {"web", "w........", "w........"}};
    for (const auto& [source, after_a_second, at_rest] : cases) {
        SCOPED_TRACE(source);
        map.set({-3, 0, 0}, source, 3);
        pass(1);
        EXPECT_EQ(row({-3, 0, 0}), after_a_second);
        pass(10);
        EXPECT_EQ(row({-3, 0, 0}), at_rest);
        // The source keeps its name and param2 while it feeds the flow.
        EXPECT_EQ(map.node({-3, 0, 0}), map.make_node(source, 3));
        map.remove({-3, 0, 0});
        pass(10);
        EXPECT_EQ(flowing_cells(), 0U);
    }
}

TEST_F(Flowing, FallsBeforeItSpreadsAndOnlyIntoAir) {
    map.set({0, 3, 0}, "water");
    map.set({4, 0, 0}, "torch");
    map.set({20, 3, 0}, "web");
    pass(10);
    // The flowing cell beside the source has air below it, so it falls instead of spreading on.
    EXPECT_EQ(row({0, 3, 0}), "w7.......");
    EXPECT_EQ(row({0, 1, 0}), "88.......");
    // The torch is not washed away. Straight on, x 5 would have level 4; the way around the torch
    // is two cells longer, which leaves 2.
    EXPECT_EQ(row({0, 0, 0}), "8876t21..");
    EXPECT_EQ(map.name({20, 2, 0}), "air");

    // With stone under it, the cell at x 1 no longer falls and spreads one further, to where there
    // is air below again.
    map.set({1, 2, 0}, "stone");
    pass(10);
    EXPECT_EQ(row({0, 3, 0}), "w76......");
}

TEST_F(Flowing, RenewsBetweenTwoSourcesWhereItIsCarried) {
    const struct {
        std::string_view source, ground, between;
    } cases[] = {{"water", "stone", "water"},
                 {"water", "water", "water"},
                 {"spring", "stone", "water"},
                 {"water", "air", "flowing_water"},
                 {"lava", "stone", "flowing_lava"}};
    for (const auto& [source, ground, between] : cases) {
        // Refilling with stone wipes out the flow of the previous case.
        fill(Area::around({0, -5, 0}, 3), "stone");
        map.set({0, -6, 0}, ground);
        map.remove({0, -5, 0});
        map.set({-1, -5, 0}, source);
        map.set({1, -5, 0}, source);
        pass(5);
        // A cell between two sources becomes a source if solid ground or a source lies below it
        // and the liquid renews. Over air it stays flowing, and so does lava. Beside springs it
        // turns into water, the source named in their liquid.
        EXPECT_EQ(map.name({0, -5, 0}), between) << source << " over " << ground;
    }
}

TEST_F(Flowing, StopsAtUnloadedCellsAndGoesOnWhenWoken) {
    map.set({29, 0, 5}, "water");
    pass(5);
    // The loaded cells end at x 31, and the unloaded ones beyond print as "i".
    EXPECT_EQ(row({29, 0, 5}), "w76iiiiii");

    load_blocks({{2, -1, 0}, {2, 0, 0}});
    // Loading alone is not enough here: wake makes the flow waiting at the edge go on into the new
    // block.
    liquids.wake({2, 0, 0});
    pass(5);
    EXPECT_EQ(row({29, 0, 5}), "w7654321.");

    // Unloaded and loaded again, the block comes back as it was stored, without the flow.
    map.erase_block({2, 0, 0});
    liquids.forget({2, 0, 0});
    load_blocks({{2, 0, 0}, {2, 0, 0}});
    liquids.wake({2, 0, 0});
    pass(5);
    EXPECT_EQ(row({29, 0, 5}), "w7654321.");
}

TEST_F(Flowing, FollowsBulkWritesWithBoundedWork) {
    int changed_cells = 0;
    map.watch([&](const Map::Change& change) { changed_cells += change.what == Map::Change::What::cell; });
    const Area sea{{-32, 16, -32}, {31, 31, 31}};
    fill(sea, "water");
    pass(0.25);
    EXPECT_GT(changed_cells, 0);
    // One layer of the sea is 64 * 64 = 4096 cells. Staying below that in a quarter of a second
    // shows that the work per step is limited. It also means that fill does not report its 65536
    // writes as single cell changes.
    EXPECT_LT(changed_cells, 64 * 64);
    pass(10);
    // The sea covers the loaded area from y 16 up, so its water falls through the 16 layers from y
    // 15 to 0.
    EXPECT_EQ(flowing_cells(), 64U * 64 * 16);

    fill(sea, "air");
    pass(20);
    EXPECT_EQ(flowing_cells(), 0U);
}

}  // namespace
}  // namespace ostwyn
