/*
 * Shoots arrows down a short range and checks what they hurt, set, dig or leave behind, and then
 * the recipes for bows and arrows. archer() gives ann a bow with arrows in the next slot, and
 * shoot() clicks and lets a second pass for the flight. Arrows that hit a wall and are not used up
 * lie there as dropped items, so dropped() tells them from the spent ones.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Archery : GameTest {
    /// Where a level shot from the start meets a wall at z 5, and the cell in front of that.
    static constexpr Pos in_wall{0, 1, 5}, before_wall{0, 1, 4};
    static constexpr Area range{{0, 1, -3}, {0, 3, 12}};

    Archery() : GameTest(only({"default", "fire", "throwing", "extra_arrows"})) {
        configure("enable_damage", "true");
    }

    /// With the bow in the second slot, which leaves the first for what a build arrow sets.
    TestPlayer archer(std::string_view arrows) {
        auto ann = join("ann");
        ann.select_slot(1);
        ann.hold("throwing:bow_wood");
        ann.main().set(2, ItemStack::parse(arrows));
        return ann;
    }

    void build_wall(int z = in_wall.z) { fill({{-1, 1, z}, {1, 3, z}}, "default:stone"); }

    void shoot(const TestPlayer& player) {
        player.left_click();
        step(1);
    }

    // Closes the whole world to ann, whatever the position, and leaves it open to others. The
    // tests do not take it back, so shots that are to succeed come before it.
    void protect_from_ann() {
        engine().protection.wrap([](Pos, std::string_view name, const auto&) { return name == "ann"; });
    }
};

TEST_F(Archery, AShotNeedsArrowsBesideTheBowAndCostsNothingInCreativeMode) {
    auto ann = archer("");
    // Slot 8 is not beside the bow in slot 1, so the click does nothing; next to a bow in slot 7
    // the same arrows fly.
    ann.main().set(8, {"throwing:arrow", 5});
    ann.left_click();
    EXPECT_EQ(ann.wielded().wear, 0);
    EXPECT_THAT(sounds(), IsEmpty());

    ann.select_slot(7);
    ann.hold("throwing:bow_stone");
    ann.left_click();
    EXPECT_THAT(sounds(), ElementsAre("throwing_sound"));
    // The click after this is free: two arrows are in flight, yet 4 of 5 remain and the wear is
    // that of one shot.
    configure("creative_mode", "true");
    ann.left_click();
    EXPECT_THAT(entities("throwing:arrow_entity"), SizeIs(2));
    EXPECT_EQ(ann.count("throwing:arrow"), 4);
    EXPECT_EQ(ann.wielded().wear, 655);
}

TEST_F(Archery, AnArrowHurtsAllThatItPassesButNotItsShooter) {
    auto ann = archer("throwing:arrow"), bob = join("bob"), cy = join("cy");
    // Half a node to either side of the arrow's line, so that one arrow reaches both and takes 3
    // from each.
    bob.stand_at({0.5, 0.5, 6});
    cy.stand_at({-0.5, 0.5, 6});
    shoot(ann);
    EXPECT_THAT((std::vector{ann.hp(), bob.hp(), cy.hp()}), ElementsAre(20, 17, 17));
    EXPECT_THAT(engine().objects.entities(), IsEmpty());
}

TEST_F(Archery, AWallStopsAnArrowEvenAtPointBlank) {
    auto ann = archer("throwing:arrow 2");
    // The second wall stands close before ann, and its item has to lie at z -2, on her side of it
    // and not inside or behind.
    for (const int wall : {5, -1}) {
        build_wall(wall);
        shoot(ann);
        EXPECT_EQ(cell_of(entities("dropped_item").back().position()).z, wall - 1);
    }
    EXPECT_EQ(dropped(), (Counts{{"throwing:arrow", 2}}));
}

TEST_F(Archery, APlainArrowStopsInAPlantOrALight) {
    auto ann = archer("throwing:arrow 2");
    for (const char* node : {"default:grass_1", "throwing:light"}) {
        SCOPED_TRACE(node);
        fill({{-1, 1, in_wall.z}, {1, 3, in_wall.z}}, node);
        shoot(ann);
        ASSERT_THAT(entities("dropped_item"), SizeIs(1));
        EXPECT_EQ(cell_of(entities("dropped_item")[0].position()).z, before_wall.z);
        entities("dropped_item")[0].remove();
        fill({{-1, 1, in_wall.z}, {1, 3, in_wall.z}}, "air");
    }
}

TEST_F(Archery, AFireArrowCarriesOneLightAndEndsInAFlame) {
    auto ann = archer("throwing:arrow_fire");
    build_wall();
    ann.left_click();
    step(0.2);
    // The light moves along with the arrow, so there is one, however many cells the arrow has
    // crossed.
    EXPECT_EQ(count_nodes(range, "throwing:light"), 1);
    EXPECT_TRUE(step_until([&] { return name_at(before_wall) == "fire:basic_flame"; }, 1));
    EXPECT_EQ(count_nodes(range, "throwing:light"), 0);
    EXPECT_THAT(engine().objects.entities(), IsEmpty());
}

TEST_F(Archery, TheLightOfAFireArrowThatHitGoesOut) {
    auto ann = archer("throwing:arrow_fire"), bob = join("bob");
    bob.stand_at({0, 0.5, 6});
    shoot(ann);
    EXPECT_EQ(bob.hp(), 15);
    step(10);
    EXPECT_EQ(count_nodes(range, "throwing:light"), 0);
}

TEST_F(Archery, AFlameNeverTakesThePlaceOfAChest) {
    auto ann = archer("throwing:arrow_fire");
    build_wall();
    ann.left_click();
    // Light in the last cell means that the arrow is about to hit, so the chest takes its place
    // just before the flame would be set. Without that moment the last check would prove nothing,
    // hence ASSERT.
    ASSERT_TRUE(step_until([&] { return name_at(before_wall) == "throwing:light"; }, 1));
    set_node(before_wall, "default:chest");
    step(0.2);
    EXPECT_EQ(name_at(before_wall), "default:chest");
}

TEST_F(Archery, ATeleportArrowTakesItsShooterAlong) {
    auto ann = archer(crafted_from({{"default:stick", "default:stick", "default:mese_crystal"}}));
    build_wall();
    shoot(ann);
    // The feet go to the bottom of the cell: a centre at y 1 gives 0.5.
    EXPECT_EQ(ann.position(), before_wall.centre().raised(-0.5));
}

TEST_F(Archery, ADigArrowDigsOnlyWhereItsShooterMay) {
    auto ann = archer("throwing:arrow_dig 3");
    build_wall();
    shoot(ann);
    EXPECT_EQ(name_at(in_wall), "air");
    EXPECT_EQ(ann.count("default:cobble"), 1);

    build_wall();
    protect_from_ann();
    shoot(ann);
    // bob keeps a player in the game while the arrow of ann, who leaves, flies on.
    join("bob");
    ann.left_click();
    ann.leave();
    step(1);
    EXPECT_EQ(name_at(in_wall), "default:stone");
    // These are the refused arrow and the one whose shooter left; the first was used up in
    // digging.
    EXPECT_EQ(dropped(), (Counts{{"throwing:arrow_dig", 2}}));
}

TEST_F(Archery, ABuildArrowUsesUpTheNodeThatItSetsAndOnlyWhereItsShooterMay) {
    auto ann = archer("throwing:arrow_build 3");
    build_wall();
    ann.main().set(0, {"default:brick"});
    // Two arrows for one brick: one sets it and the other finds none left, so it drops, as does
    // the third, which protection stops.
    ann.left_click();
    shoot(ann);
    EXPECT_EQ(name_at(before_wall), "default:brick");
    EXPECT_EQ(ann.count("default:brick"), 0);

    ann.main().set(0, {"default:brick"});
    protect_from_ann();
    shoot(ann);
    EXPECT_EQ(count_nodes(range, "default:brick"), 1);
    EXPECT_EQ(ann.count("default:brick"), 1);
    EXPECT_EQ(dropped(), (Counts{{"throwing:arrow_build", 2}}));
}

struct Fletching : GameTest {
    Fletching() : GameTest(only({"default", "bucket", "farming", "fire", "throwing", "extra_arrows"})) {}
};

TEST_F(Fletching, EveryBowAndArrowHasItsRecipe) {
    constexpr std::string_view string = "farming:string", stick = "default:stick";
    for (const auto& [material, bow] : {std::pair{"default:wood", "throwing:bow_wood"},
                                        {"default:cobble", "throwing:bow_stone"},
                                        {"default:steel_ingot", "throwing:bow_steel"}})
        EXPECT_EQ(crafted_from({{string, material, ""}, {string, "", material}, {string, material, ""}}),
                  bow);
    for (const auto& [point, arrows] : {std::pair{"default:steel_ingot", "throwing:arrow 16"},
                                        {"default:mese_crystal", "throwing:arrow_teleport 4"},
                                        {"default:obsidian_shard", "throwing:arrow_dig 4"},
                                        {"default:clay_brick", "throwing:arrow_build 4"}})
        EXPECT_EQ(crafted_from({{stick, stick, point}}), arrows);

    auto ann = join("ann");
    for (const char* item : {"default:stick", "default:stick", "bucket:bucket_lava"}) ann.give(item);
    // A craft by a player, since the result alone would not show that the empty bucket stays in
    // the grid.
    ann.craft({{stick, stick, "bucket:bucket_lava"}});
    EXPECT_EQ(ann.count("throwing:arrow_fire"), 4);
    EXPECT_EQ(ann.inventory()["craft"].count("bucket:bucket_empty"), 1);
}

TEST_F(Fletching, SaysThatItHasLoadedOnlyWhenAsked) {
    engine();
    EXPECT_THAT(logged(), Not(Contains("throwing loaded")));
    stop();
    // Even "no" brings the message, so it is leaving the setting out that keeps the log quiet.
    configure("log_mods", "no");
    engine();
    EXPECT_THAT(logged(), Contains("throwing loaded"));
}

}  // namespace
}  // namespace ostwyn
