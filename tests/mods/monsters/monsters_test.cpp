/*
 * Puts packaged creatures into a live world and checks how they move, fight, dig, take damage and
 * disappear. The fixture turns damage on first; a test then places players and nodes, spawns
 * creatures and steps time. Where a player would disturb the outcome, she stands far off merely to
 * keep the area active. Handles outlive their creature, and one that has turned false is how the
 * tests see a removal.
 */
#include "mods/drosk/creatures/mob.h"
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

using creatures::Mob;

struct Monsters : GameTest {
    Monsters()
        : GameTest(
              only({"default", "crocodile", "dahaka", "duck", "pumpking", "sandworm", "swimming_duck"})) {
        configure("enable_damage", "true");
    }

    Object spawn(const std::string& package, Vec3 position) {
        return engine().objects.spawn(package + ":" + package, position);
    }
    /// Keeps the area active from where no monster sees her.
    TestPlayer join_far_off() {
        auto ann = join("ann");
        ann.stand_at({0, 0.5, -35});
        return ann;
    }
};

TEST_F(Monsters, ADuckJumpsALowWallButNotOneOfTwoNodes) {
    auto ann = join("ann");
    ann.stand_at({0, 0.5, 0});
    fill({{-20, 1, 1}, {20, 2, 1}}, "default:stone");
    const Object duck = spawn("duck", {0, 0.5, 8});
    duck.entity<Mob>()->do_attack(ann, 8);

    step(20);
    // The wall fills z 1 and so ends at 1.5. The duck is held at 2.15, which puts its front 0.65
    // ahead of its centre.
    EXPECT_NEAR(duck.position().z, 2.15, 1e-6);
    EXPECT_EQ(ann.hp(), max_health);

    // Farther back she is out of punching reach from behind the wall, so losing health proves that
    // the duck got over the single row left.
    ann.stand_at({0, 0.5, -5});
    fill({{-20, 2, 1}, {20, 2, 1}}, "air");
    EXPECT_TRUE(step_until([&] { return ann.hp() < max_health; }, 10));
}

TEST_F(Monsters, EachChasesItsOwnTargetUntilThatIsGoneOrFar) {
    auto ann = join("ann"), bob = join("bob");
    ann.stand_at({-20, 0.5, 0});
    bob.stand_at({20, 0.5, 0});
    const Object first = spawn("duck", {-20, 0.5, 1}), second = spawn("duck", {20, 0.5, 15});

    step(4.5);
    EXPECT_EQ(ann.hp(), max_health - 3 * 2) << "one punch a second, from a second after it noticed her";
    EXPECT_EQ(first.animation(), (Animation{{40, 60}, 15}));
    EXPECT_NEAR(second.velocity().z, -2.5, 1e-9);
    EXPECT_EQ(second.animation(), (Animation{{20, 40}, 25}));

    bob.leave();
    ann.stand_at({-20, 0.5, 22});
    step();
    // The two ducks lose their targets in different ways, one because bob leaves and one by
    // distance, yet a single line is printed.
    EXPECT_THAT(printed(), ElementsAre("stop attacking"));
    EXPECT_EQ(first.entity<Mob>()->state, Mob::State::stand);
}

TEST_F(Monsters, ATargetStraightAboveLeavesTheYawAlone) {
    auto ann = join("ann");
    ann.stand_at({0, 5, 0});
    const Object duck = spawn("duck", {0, 0.5, 0});
    duck.set_yaw(1);
    // With no horizontal offset there is no direction to turn to, so the yaw must stay exactly as
    // set.
    duck.entity<Mob>()->do_attack(ann, 4.5);
    step();
    EXPECT_EQ(duck.yaw(), 1);
}

TEST_F(Monsters, APunchWearsTheToolKnocksBackAndPauses) {
    auto ann = join("ann");
    const Object duck = spawn("duck", {0, 0.5, 0});
    step(0.9);
    ann.hold("default:sword_steel");
    ann.left_click(duck);
    EXPECT_EQ(ann.wielded().wear, 699);
    EXPECT_EQ(duck.velocity(), (Vec3{0, 2, 3}));

    step(0.5);
    EXPECT_EQ(duck.entity<Mob>()->state, Mob::State::stand);
    // Half a second since the last punch gives half the knockback, 1.5 instead of 3.
    duck.punch({.direction = {1, 0, 0}, .seconds_since_last = 0.5});
    EXPECT_EQ(duck.velocity().x, 1.5);
    step(0.5);
    EXPECT_EQ(duck.entity<Mob>()->state, Mob::State::attack);

    const Object faller = spawn("duck", {5, 20, 0});
    step(0.5);
    faller.punch({.direction = {1, 0, 0}});
    // The fall so far is wiped out too, since the vertical speed is 0 and not negative.
    EXPECT_EQ(faller.velocity(), (Vec3{3, 0, 0})) << "no lift in the air";

    duck.punch({.puncher = spawn("duck", {1, 0.5, 0}), .damage = {{"fleshy", 100}}});
    EXPECT_FALSE(duck);
    EXPECT_THAT(dropped(), IsEmpty());
}

TEST_F(Monsters, AFallOfMoreThanFiveNodesHurts) {
    join_far_off();
    // Five nodes are free and each further one costs a point, so 8 nodes cost 3. At 30 the loss of
    // 25 equals the duck's health and removes it.
    for (const auto& [height, loss] : {std::pair{5, 0}, {8, 3}, {30, 25}}) {
        const Pos perch{0, height, 0};
        set_node(perch, "default:stone");
        const Object duck = spawn("duck", perch.centre().raised(0.5));
        step();
        set_node(perch, "air");
        // At an acceleration of 10, a fall of 30 nodes takes about 2.45 seconds, so 3 are enough
        // for the longest one.
        step(3);
        EXPECT_EQ(duck.hp(), 25 - loss);
        EXPECT_EQ(static_cast<bool>(duck), loss < 25);
        duck.remove();
    }
}

TEST_F(Monsters, WaterLavaAndDaylightActByKind) {
    // The loss is the health that goes in one second. A positive acceleration means that the
    // creature floats up, as the swimmers do in water; the crocodile still sinks in lava.
    struct Case {
        const char *package, *around;
        double time_of_day;
        int loss;
        double acceleration;
    };
    // clang-format off
    const Case cases[] = {
        {"crocodile",     "default:water_source", 0.5, 0,  1.5},
        {"swimming_duck", "default:water_source", 0.5, 0,  1.5},
        {"duck",          "default:water_source", 0.5, 2,  -10},
        {"dahaka",        "default:water_source", 0.5, 40, -10},
        {"crocodile",     "default:lava_source",  0.5, 10, -10},
        {"duck",          "air",                  0.5, 0,  -10},
        {"pumpking",      "air",                  0.5, 5,  -10},
        {"pumpking",      "air",                  0,   0,  -10},
    };
    // clang-format on
    join_far_off();
    int x = -40;
    for (const Case& one : cases) {
        SCOPED_TRACE(concat(one.package, " in ", one.around));
        x += 10;
        fill({{x - 1, 1, 9}, {x + 1, 3, 11}}, one.around);
        engine().clock.set_time_of_day(one.time_of_day);
        const Object mob = spawn(one.package, Pos{x, 1, 10}.centre());
        const int before = mob.hp();
        step(1);
        EXPECT_EQ(before - mob.hp(), one.loss);
        EXPECT_EQ(mob.acceleration().y, one.acceleration);
        mob.remove();
    }
}

TEST_F(Monsters, TheDahakaCarvesAllButWaterEvenOnProtectedLand) {
    join_far_off();
    engine().protection.wrap([](Pos, std::string_view, const auto&) { return true; });
    const Area hill{{-3, 0, -3}, {3, 7, 3}};
    fill(hill, "default:stone");
    set_node({1, 1, 1}, "default:water_source");
    spawn("dahaka", {0, 0.8, 0});
    step();
    // Three by three columns of five nodes make 45, less the five of the column that has water at
    // its foot. Both counts being 40 shows that nothing outside that block was dug.
    EXPECT_EQ(count_nodes(hill, "air"), 8 * 5);
    EXPECT_EQ(count_nodes({{-1, 1, -1}, {1, 5, 1}}, "air"), 8 * 5);
    EXPECT_THAT(dropped(), IsEmpty());
}

TEST_F(Monsters, TheSandwormClearsOnlyColumnsWithSandAtItsLevel) {
    join_far_off();
    const Area dune{{-3, 0, -3}, {3, 7, 3}};
    fill(dune, "default:sand");
    set_node({2, 1, 2}, "default:stone");
    set_node({1, 1, 1}, "default:desert_sand");
    set_node({1, 3, 1}, "default:stone");
    spawn("sandworm", {0, 0.7, 0});
    step();
    // Of 5 by 5 columns the one with stone at y 1 stays whole, which leaves 24. Stone at y 3 does
    // not save its column, since desert sand lies below it at the worm's level.
    EXPECT_EQ(count_nodes(dune, "air"), 24 * 5);
    EXPECT_EQ(name_at({2, 2, 2}), "default:sand");
}

TEST_F(Monsters, ThePeacefulSettingRemovesThem) {
    join("ann");
    const Object duck = spawn("duck", {0, 0.5, 5});
    configure("only_peaceful_mobs", "true");
    step();
    EXPECT_FALSE(duck);
    // With the setting on, a new one is already gone when spawn returns.
    EXPECT_FALSE(spawn("duck", {0, 0.5, 5}));
}

TEST_F(Monsters, AnExpiredOneStaysWhileWatchedOrAttacking) {
    auto ann = join("ann");
    const Object duck = spawn("duck", {0, 0.5, 5});
    duck.entity<Mob>()->lifetimer = 0;
    step(1.5);
    ann.stand_at({0, 0.5, -12});
    step();
    EXPECT_TRUE(duck);

    ann.stand_at({0, 0.5, -30});
    step(0.1);
    EXPECT_FALSE(duck);
    EXPECT_THAT(logged(), Contains("lifetimer expired, removed mob duck:duck"));
}

TEST_F(Monsters, TheLifetimeRunsOnInStorageAndWoundsHeal) {
    auto ann = join("ann");
    const auto add = [&](double lifetimer, bool tamed) {
        const Object duck = spawn("duck", {0, 0.5, 30});
        duck.set_hp(3);
        duck.entity<Mob>()->lifetimer = lifetimer;
        duck.entity<Mob>()->tamed = tamed;
    };
    add(100, false);
    add(5.5, false);
    add(-1, true);
    ann.leave();
    restart();
    step(5);
    join("ann");

    std::vector<long> lifetimes;
    for (const Object& duck : entities("duck:duck")) {
        lifetimes.push_back(std::lround(duck.entity<Mob>()->lifetimer));
        EXPECT_EQ(duck.hp(), 25);
    }
    // Five seconds pass in storage: 100 becomes 95 and -1 becomes -6. The untamed duck that had
    // 5.5 is gone, while being tamed keeps the other despite its spent lifetime.
    EXPECT_THAT(lifetimes, UnorderedElementsAre(95, -6));
}

TEST_F(Monsters, AllButTheSwimmersLogThatTheyLoaded) {
    // The text false does not silence them: the four lines are expected all the same.
    configure("log_mods", "false");
    EXPECT_THAT(logged(), ElementsAre("dahaka loaded", "duck loaded", "pumpking loaded", "sandworm loaded"));
}

}  // namespace
}  // namespace ostwyn
