/*
 * Rides horses over a dirt floor and reads their speed, heading and height after counted steps.
 * mount() places a horse and seats the player on it; reported keys then act as the game steps. The
 * expected numbers fit 20 steps to the second: backing gains 0.08 a step, coasting loses 0.02, and
 * 4.5 is the limit.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Horses : GameTest {
    Horses() : GameTest(only({"default", "morvash"})) { fill({{-9, 0, -9}, {9, 0, 9}}, "default:dirt"); }

    /// The player looks along +z, and so will the horse.
    Object mount(const TestPlayer& rider, const std::string& kind = "morvash:horseh1") {
        rider.stand_by(on_floor);
        rider.place(kind, on_floor);
        const Object horse = entities(kind).back();
        step(0.5);
        rider.right_click(horse);
        EXPECT_EQ(rider.parent(), horse);
        return horse;
    }
};

TEST_F(Horses, EachBreedGathersSpeedAtItsOwnRate) {
    auto ann = join("ann");
    // Speeds after one, two and three steps: 1.98 a step until 5.94 is cut to 4.5, while the
    // second breed is cut at its second step already.
    for (const auto& [kind, speeds] : {std::pair{"morvash:horseh1", std::array{1.98, 3.96, 4.5}},
                                       {"morvash:horsearah1", {2.98, 4.5, 4.5}}}) {
        const Object horse = mount(ann, kind);
        ann.report_keys({.forward = true});
        for (const double speed : speeds) {
            step();
            EXPECT_NEAR(horse.velocity().z, speed, 1e-9) << kind;
        }
        ann.left_click(horse);
        EXPECT_FALSE(horse);
        EXPECT_FALSE(ann.parent());
        EXPECT_EQ(ann.count(kind), 1);
    }
}

TEST_F(Horses, OnlyItsRiderSteersItAndItCoastsWithoutOne) {
    auto ann = join("ann"), bob = join("bob");
    const Object horse = mount(ann);
    bob.right_click(horse);
    EXPECT_FALSE(bob.parent());

    ann.report_keys({.backward = true, .left = true});
    step(1);
    // A second of turning is 21 * pi / 120, or 31.5 degrees, past the pi / 2 that faces +z.
    // Backing for 20 steps at 0.08 gives 1.6, of which the sine leaves about -1.36 along z.
    EXPECT_NEAR(horse.yaw(), pi / 2 + 20 * 1.05 * pi / 120, 1e-9);
    EXPECT_NEAR(horse.velocity().z, -1.6 * std::sin(horse.yaw()), 1e-9);

    ann.right_click(horse);
    EXPECT_FALSE(ann.parent());
    step(1);
    EXPECT_NEAR(horse.velocity().length(), 1.2, 1e-9);
    // 1.2 lost at 0.02 a step is gone after 60 steps, or 3 s, and must not swing the other way
    // after that.
    step(3.1);
    EXPECT_EQ(horse.velocity(), Vec3{});
}

TEST_F(Horses, ItBacksUpToTheSameTopSpeed) {
    fill({{-2, 0, -40}, {2, 0, -9}}, "default:dirt");
    auto ann = join("ann");
    const Object horse = mount(ann);
    ann.report_keys({.backward = true});
    step();
    EXPECT_NEAR(horse.velocity().z, -0.08, 1e-9);
    step(4);
    EXPECT_NEAR(horse.velocity().z, -4.5, 1e-9);
}

TEST_F(Horses, ItClimbsALedgeOfEarthAndStopsOnStone) {
    auto ann = join("ann");
    fill({{-2, 1, 4}, {2, 1, 7}}, "default:dirt");
    // Level with the dirt before it, so it is no step up: the ground itself halts the horse, while
    // the key is still held.
    fill({{-2, 1, 8}, {2, 1, 20}}, "default:stone");
    const Object horse = mount(ann);
    ann.report_keys({.forward = true});
    step(4);
    EXPECT_EQ(cell_of(ann.position()), (Pos{0, 2, 8}));
    EXPECT_EQ(horse.velocity().z, 0);
}

TEST_F(Horses, AJumpLiftsItAsFarAsThereIsRoom) {
    auto ann = join("ann");
    const Object horse = mount(ann);
    // A free jump lifts it by 3.5, from 0.5 to 4. Under a ceiling it stays 1 below the underside:
    // 3.5 - 1 = 2.5 for the node at 4, and 1.5 - 1 = 0.5 for the one at 2. Earlier ceilings stay
    // in place, so the rows must go downwards.
    for (const auto& [ceiling, height] : {std::pair{9, 4.0}, {4, 2.5}, {2, 0.5}}) {
        set_node({0, ceiling, 0}, "default:stone");
        ann.report_keys({.jump = true});
        step();
        EXPECT_NEAR(horse.position().y, height, 1e-9);
        ann.report_keys({});
        step(2);
        EXPECT_EQ(horse.position().y, 0.5);
    }
}

TEST_F(Horses, ItLosesARiderWhoLeavesDiesOrMountsAnother) {
    const std::function<void(const TestPlayer&)> partings[] = {
        [](const TestPlayer& rider) { rider.leave(); },
        [](const TestPlayer& rider) { rider.die(); },
        [&](const TestPlayer& rider) {
            rider.right_click(engine().objects.spawn("morvash:horsepegh1", {2, 0.5, 0}));
        },
    };
    auto bob = join("bob");
    int number = 0;
    for (const auto& part : partings) {
        auto rider = join(concat("rider", ++number));
        const Object horse = mount(rider);
        rider.report_keys({.forward = true});
        part(rider);
        step();
        EXPECT_NE(rider.parent(), horse);
        EXPECT_EQ(horse.velocity(), Vec3{});

        bob.right_click(horse);
        EXPECT_EQ(bob.parent(), horse);
        horse.remove();
    }
}

TEST_F(Horses, APunchByAnythingElseLeavesItsItem) {
    const Object horse = mount(join("ann"));
    horse.punch({.puncher = engine().objects.spawn("morvash:wolf", {1, 1, 0})});
    EXPECT_FALSE(horse);
    EXPECT_EQ(dropped(), (Counts{{"morvash:horseh1", 1}}));
}

TEST_F(Horses, ItsSpeedOutlastsARestart) {
    {
        auto ann = join("ann");
        const Object horse = mount(ann);
        ann.report_keys({.backward = true});
        step(0.5);
        EXPECT_EQ(horse.entity()->saved_state(), "-0.8");
    }
    restart();
    join("ann");
    step();
    // One step of coasting takes 0.02 from the saved 0.8, and the sign along z shows that the
    // heading came back too.
    EXPECT_NEAR(entities("morvash:horseh1").at(0).velocity().z, -0.78, 1e-9);
}

}  // namespace
}  // namespace ostwyn
