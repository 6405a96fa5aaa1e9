/*
 * Tests what sets players apart from entities: health and death, harm from nodes, breath, reported
 * movement, riding and storage. The fixture adds one harmful and one drowning liquid and counts
 * deaths, and pass() runs the object steps for a span of time. The player stands on the ground at
 * y -0.5, with the feet in cell y 0 and the eyes in cell y 1.
 */
#include "tests/engine/objects/test_objects.h"

namespace ostwyn {
namespace {

struct APlayer : testing::Test, TestObjects {
    APlayer() {
        items.register_node("lava", {.walkable = false, .damage_per_second = 8});
        items.register_node("water", {.walkable = false, .drowns = true});
        objects.on_death.add([this](const Player& player) {
            ++deaths;
            // Setting a dead player's hp to 0 from inside the death callback must not report
            // another death, or this would recurse.
            player.set_hp(0);
        });
    }

    void pass(double seconds) {
        // Rounding keeps a quotient such as 39.999 from losing a step.
        for (long i = std::lround(seconds / step_seconds); i > 0; --i) objects.step(step_seconds);
    }

    Player ann = join("ann");
    int deaths = 0;
};

TEST_F(APlayer, DiesOnceAndStaysDeadUntilForced) {
    ann.set_hp(99);
    EXPECT_EQ(ann.hp(), max_health);
    ann.punch({.damage = {{"fleshy", 25}}});
    ann.force_hp(0);
    // Ordinary healing does not revive. force_hp with a positive value does, and after that the
    // player can die again.
    ann.set_hp(5);
    EXPECT_TRUE(ann && ann.is_dead());
    EXPECT_EQ(deaths, 1);

    ann.force_hp(5);
    ann.set_hp(0);
    EXPECT_EQ(deaths, 2);
}

TEST_F(APlayer, OnlyHealsWithoutDamageEnabled) {
    config.set("enable_damage", "false");
    ann.force_hp(10);
    ann.set_hp(3);
    ann.punch({.damage = {{"fleshy", 5}}});
    EXPECT_EQ(ann.hp(), 10);
    // With damage off, set_hp refuses to lower the value but still raises it.
    ann.set_hp(12);
    EXPECT_EQ(ann.hp(), 12);
}

TEST_F(APlayer, IsHurtOnceASecondByNodesAtFeetOrHead) {
    for (const Area lava :
         {Area{{0, 0, 0}, {0, 0, 0}}, Area{{0, 1, 0}, {0, 1, 0}}, Area{{0, 0, 0}, {0, 1, 0}}}) {
        ann.force_hp(max_health);
        fill(lava, "lava");
        pass(2);
        // 8 a second for 2 seconds takes 16 of 20. The third area covers both feet and head and
        // must not hurt twice.
        EXPECT_EQ(ann.hp(), 4);
        fill(lava, "air");
    }
}

TEST_F(APlayer, DrownsWithTheEyesUnderWater) {
    map.set({0, 0, 0}, "water");
    pass(4);
    EXPECT_EQ(ann.breath(), max_breath);

    map.set({0, 1, 0}, "water");
    // Breath reaches 0 within these 22 seconds without costing health. The 4 seconds after them
    // cost 2.
    pass(22);
    EXPECT_EQ(ann.breath(), 0);
    EXPECT_EQ(ann.hp(), max_health);
    pass(4);
    EXPECT_EQ(ann.hp(), max_health - 2);

    map.remove({0, 1, 0});
    pass(3);
    EXPECT_EQ(ann.breath(), max_breath);
}

TEST_F(APlayer, MovesByReportOrByPlacementButNotByStep) {
    // The reported velocity of 3 must not carry the player on during the second that follows. A
    // report leaves the placement revision alone, and set_position raises it.
    ann.report_motion({1, 5, 1}, {3, 0, 0});
    pass(1);
    EXPECT_THAT(ann.position(), at(1, 5, 1));
    EXPECT_EQ(ann.placement_revision(), 0);
    ann.set_position({2, 5, 2});
    EXPECT_EQ(ann.placement_revision(), 1);
}

TEST_F(APlayer, RidesAndIsSetDownWhereTheMountWas) {
    const Object horse = spawn({5, 0, 0});
    ann.attach_to(horse, {0, 5, 0});
    // Placing a rider takes them off the mount.
    ann.set_position({1, 0, 0});
    EXPECT_FALSE(ann.parent());
    EXPECT_THAT(ann.position(), at(1, 0, 0));

    ann.attach_to(horse, {0, 5, 0});
    horse.set_position({20, 0, 0});
    // A report made while riding is ignored; otherwise the player would end at the origin instead
    // of at the horse's last place.
    ann.report_motion({}, {});
    const auto revision = ann.placement_revision();
    horse.remove();
    EXPECT_THAT(ann.position(), at(20, 0, 0));
    EXPECT_GT(ann.placement_revision(), revision);
}

TEST_F(APlayer, KeepsTheHeadingWhenLookingStraightDown) {
    ann.report_look({-3, 0, 4});
    // Straight down has no horizontal part to take a heading from, so the one from (-3, 0, 4)
    // stays: divided by its length 5, it is (-0.6, 0, 0.8). The zero vector after it has no
    // direction and changes nothing.
    ann.report_look({0, -2, 0});
    ann.report_look({});
    EXPECT_THAT(ann.look(), at(0, -1, 0));
    EXPECT_THAT((Vec3{std::cos(ann.look_heading()), 0, std::sin(ann.look_heading())}), at(-0.6, 0, 0.8));
}

TEST_F(APlayer, ComesBackWithAllButTheCraftingResult) {
    ann.set_wielded({"stone", 5});
    ann.inventory()["craft_result"].set(0, {"glass"});
    // A list that was added or resized at run time has to return with its size.
    ann.inventory()["hunger"].resize(1);
    ann.report_look({1, 0, 0});
    ann.set_hp(7);
    ann.set_breath(3);
    const StoredPlayer record = objects.record_of(ann);
    objects.remove_player(ann);
    EXPECT_FALSE(objects.player("ann"));

    const Player back = objects.add_player(record);
    // The old handle stays empty even though a player of the same name is back.
    EXPECT_FALSE(ann);
    EXPECT_EQ(objects.player("ann"), back);
    EXPECT_EQ(back.wielded(), (ItemStack{"stone", 5}));
    EXPECT_TRUE(back.inventory()["craft_result"].is_empty());
    EXPECT_EQ(back.inventory()["hunger"].size(), 1);
    EXPECT_THAT(back.look(), at(1, 0, 0));
    EXPECT_EQ(back.hp(), 7);
    EXPECT_EQ(back.breath(), 3);
}

}  // namespace
}  // namespace ostwyn
