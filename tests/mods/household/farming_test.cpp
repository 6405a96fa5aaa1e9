/*
 * Follows farming from the first seed to the eaten bread, then tries its rules one by one:
 * tilling, sowing, drying, growing and dropping. Soil mostly lies at field, with the crop above it
 * in on_floor. wait_at() lets game time pass at a fixed hour, while yield_of() asks for drops
 * without touching the world. Where chance plays a part, the tests use loops with a limit, loose
 * bounds or many samples.
 */
#include <set>

#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

struct Farming : HouseholdTest {
    static constexpr Pos field = on_floor.below();

    Farming() : HouseholdTest({"default", "farming"}) {}

    /// Lets time pass without the sun moving.
    void wait_at(double time_of_day, int minutes) {
        // The clock is set back before each minute, so that a long wait keeps the light of its
        // hour. One long step would let the sun move on.
        for (int minute = 0; minute < minutes; ++minute) {
            engine().clock.set_time_of_day(time_of_day);
            step(60);
        }
    }
    /// What so many of a node yield when they are dug.
    Counts yield_of(std::string_view node, int times) {
        Counts counts;
        for (int i = 0; i < times; ++i)
            for (const ItemStack& stack : engine().items.drops(engine().items.kind(node), engine().random))
                counts[stack.name] += stack.count;
        return counts;
    }
};

auto about(const char* item, int count) {
    // Both bounds are exclusive: for a count of 800 the result has to lie between 680 and 920.
    return testing::Pair(item, testing::AllOf(testing::Gt(count * 0.85), testing::Lt(count * 1.15)));
}

TEST_F(Farming, FromGrassToBread) {
    configure("enable_damage", "true");
    auto ann = join("ann");
    // A seed turns up only by chance, so fresh grass is dug until there is one, with 100 tries as
    // the limit.
    for (int tries = 0; tries < 100 && ann.count("farming:seed_wheat") == 0; ++tries) {
        set_node(on_floor, "default:grass_4");
        ann.dig(on_floor);
    }
    const ItemStack seed = ann.main().get(ann.slot_of("farming:seed_wheat"));

    set_node(field, "default:dirt_with_grass");
    // Three cells away along both axes is still near enough to wet the soil, and the wheat needs
    // wet soil to grow.
    set_node(field + Pos{3, 0, 3}, "default:water_source");
    ann.hold("farming:hoe_wood");
    ann.left_click(field);
    ann.place(seed.stack_text(), on_floor);
    EXPECT_TRUE(ann.wielded().empty());
    for (int minute = 0; minute < 90 && name_at(on_floor) != "farming:wheat_8"; ++minute) wait_at(0.5, 1);
    // The loop above stops as soon as the eighth stage is reached; six more minutes show that the
    // plant does not grow beyond it.
    wait_at(0.5, 6);
    ASSERT_EQ(name_at(on_floor), "farming:wheat_8");
    ann.dig(on_floor);

    // The recipe takes four wheat, three in the top row and one below, so at least one has to come
    // from the harvest.
    ann.give("farming:wheat 3");
    ann.craft({{"farming:wheat", "farming:wheat", "farming:wheat"}, {"farming:wheat"}});
    set_node(on_floor, "default:furnace");
    ann.right_click(on_floor);
    ann.transfer(ann.own("main", ann.slot_of("farming:flour")), ann.shown("src"));
    ann.put("default:coal_lump", "fuel");
    step(17);
    // The bread goes into the wielded slot because a left click without a target uses what is in
    // hand. Eating it lifts the health from 10 to 14.
    ann.transfer(ann.shown("dst"), ann.own("main", ann.wielded_slot()));
    ann.set_hp(10);
    ann.left_click();
    EXPECT_EQ(ann.hp(), 14);
}

TEST_F(Farming, AHoeTillsOnlyBareSoilAndLastsItsUses) {
    auto ann = join("ann");
    ann.hold("farming:hoe_wood");
    // Each row fails for its own reason: dirt under a cover, ground that is farmland already, and
    // ground that cannot be tilled.
    for (const auto& [ground, cover] : {std::pair{"default:dirt", "default:grass_1"},
                                        {"farming:soil_wet", "air"},
                                        {"default:sand", "air"}}) {
        set_node(field, ground);
        set_node(on_floor, cover);
        ann.left_click(field);
        EXPECT_EQ(name_at(field), ground);
    }

    int tilled = 0;
    for (; tilled < 100 && !ann.wielded().empty(); ++tilled) {
        set_node(field, "default:dirt");
        // The click lands on the side of the dirt, which tills it as well as one on the top.
        ann.left_click({.node = PointedNode{field, field + Pos{1, 0, 0}}});
        ASSERT_EQ(name_at(field), "farming:soil");
    }
    // The till that uses up the hoe still turns the dirt, so it is counted. The same hoe made the
    // three refused clicks above, so the 30 also relies on those costing nothing.
    EXPECT_EQ(tilled, 30);
}

TEST_F(Farming, SeedsGoOnTopOfFarmlandOnly) {
    configure("creative_mode", "true");
    auto ann = join("ann");
    set_node(field, "default:dirt");
    ann.place("farming:seed_cotton", on_floor);
    // Farmland now stands one cell higher and is clicked on its side. It also fills the cell above
    // field, so the later click on field finds no room for a seed.
    set_node(on_floor, "farming:soil");
    ann.right_click(on_floor, on_floor + Pos{1, 0, 0});
    set_node(field, "farming:soil");
    ann.right_click(field);
    EXPECT_EQ(count_nodes(Area::around(on_floor, 1), "group:cotton"), 0);

    ann.right_click(on_floor);
    EXPECT_EQ(name_at(on_floor.above()), "farming:cotton_1");
    EXPECT_EQ(ann.wielded().count, 1);
}

TEST_F(Farming, ProtectedLandIsNeitherTilledNorSown) {
    auto ann = join("ann");
    protect(field);
    protect(on_floor);
    set_node(field, "default:dirt");
    ann.hold("farming:hoe_steel");
    ann.left_click(field);
    EXPECT_EQ(name_at(field), "default:dirt");
    EXPECT_EQ(ann.wielded().wear, 0);

    set_node(field, "farming:soil");
    ann.place("farming:seed_wheat", on_floor);
    EXPECT_EQ(name_at(on_floor), "air");
    EXPECT_EQ(ann.wielded().count, 1);
    EXPECT_THAT(violations, ElementsAre(field, on_floor));
}

TEST_F(Farming, FarmlandFollowsItsWaterAndCover) {
    const struct {
        Pos pos;
        const char *soil, *cover, *becomes;
    } plots[] = {
        {{3, 0, 3}, "farming:soil", "air", "farming:soil_wet"},
        {{1, 0, 0}, "farming:soil_wet", "default:stone", "default:dirt"},
        {{4, 0, 0}, "farming:soil_wet", "air", "default:dirt"},
        {{-4, 0, 0}, "farming:soil_wet", "farming:wheat_1", "farming:soil"},
    };
    join("ann");
    // Water three cells down wets soil up to three cells away along x and z: {3, 0, 3} turns wet
    // while {4, 0, 0} dries to dirt. Stone on top ruins soil even within reach, and a crop keeps
    // soil out of reach from falling back further than dry farmland.
    set_node({0, -3, 0}, "default:water_source");
    for (const auto& plot : plots) {
        set_node(plot.pos, plot.soil);
        set_node(plot.pos.above(), plot.cover);
    }
    wait_at(0, 10);  // by night, so that no grass grows
    for (const auto& plot : plots) EXPECT_EQ(name_at(plot.pos), plot.becomes) << pos_text(plot.pos);
}

TEST_F(Farming, CropsNeedLightAndWetSoil) {
    join("ann");
    // Each plot has 3 * 4 = 12 cells. The second lies 10 further along x, beyond the reach of the
    // water.
    const Area watered{{1, 1, 0}, {3, 1, 3}}, parched = watered.shifted({10, 0, 0});
    set_node(field, "default:water_source");
    for (const Area& plot : {watered, parched}) {
        fill(plot.shifted({0, -1, 0}), plot == watered ? "farming:soil_wet" : "farming:soil");
        fill(plot, "farming:cotton_1");
    }
    wait_at(0, 3);
    EXPECT_EQ(count_nodes(watered, "farming:cotton_1"), 12);
    wait_at(0.5, 3);
    // Fewer than 9 left of 12 means that at least 4 plants grew in three minutes of noon. Chance
    // decides which, so no exact number is asked for.
    EXPECT_LT(count_nodes(watered, "farming:cotton_1"), 9);
    EXPECT_EQ(count_nodes(parched, "farming:cotton_1"), 12);
}

TEST_F(Farming, GrassIsPlacedInAnySizeAndUsesOneItem) {
    auto ann = join("ann");
    std::set<std::string> sizes;
    for (int blade = 0; blade < 40; ++blade) {
        set_node(on_floor, "air");
        ann.place("default:grass_1 5", on_floor);
        ASSERT_EQ(ann.wielded(), (ItemStack{"default:grass_1", 4}));
        sizes.insert(name_at(on_floor));
    }
    // The set sorts the names, so the order in which the sizes came does not matter. If all five
    // are equally likely, 40 tries miss a given one with a chance of 0.8 to the 40th, about 1 in
    // 7500.
    EXPECT_THAT(sizes, ElementsAre("default:grass_1", "default:grass_2", "default:grass_3", "default:grass_4",
                                   "default:grass_5"));
}

TEST_F(Farming, Yields) {
    EXPECT_THAT(yield_of("default:grass_5", 4000),
                ElementsAre(about("default:grass_1", 3200), about("farming:seed_wheat", 800)));
    EXPECT_THAT(yield_of("default:junglegrass", 4000),
                ElementsAre(about("default:junglegrass", 3500), about("farming:seed_cotton", 500)));
    EXPECT_THAT(yield_of("farming:wheat_1", 4000),
                ElementsAre(about("farming:seed_wheat", 750), about("farming:wheat", 750)));
    // About 1100 / 600 = 1.8 of both for each dig, against 750 / 4000 = 0.2 from the youngest
    // wheat.
    EXPECT_THAT(yield_of("farming:cotton_8", 600),
                ElementsAre(about("farming:seed_cotton", 1100), about("farming:string", 1100)));
}

}  // namespace
}  // namespace ostwyn
