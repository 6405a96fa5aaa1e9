/*
 * Exercises the creature framework with throwaway mobs whose numbers are known in advance. The
 * tests register definitions and spawn rules on the Zoo instance that the fixture loads, building
 * the definitions from plain() and altering a field where needed. They then step simulated time
 * and read the chat, entity state and hit points. Settings are configured before the spawn or step
 * they are meant to influence.
 */
#include "mods/drosk/creatures/framework.h"

#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

using namespace creatures;

struct Zoo : Framework {
    explicit Zoo(Engine& engine) : Framework(engine, {}) {}
};

// A directly spawned mob of this kind starts with 15 hit points and takes one from a player per
// punch, which later expectations count on. Drops must be a present but empty vector: bare braces
// would leave the optional unset, and registration refuses that.
MobDef plain(MobType type = MobType::animal) {
    return {.type = type,
            .hp_min = 15,
            .hp_max = 20,
            .armor = 100,
            .view_range = 10,
            .walk_velocity = 1,
            .run_velocity = 2,
            .walk_chance = 0,
            .attack_type = AttackType::dogfight,
            .damage = 1,
            .drops = std::vector<MobDrop>{}};
}

struct CreatureFramework : GameTest {
    CreatureFramework() : GameTest(only({"default", "duck"})) { packages.push_back(package<Zoo>("zoo")); }

    Zoo& zoo() { return loaded<Zoo>(); }
};

TEST_F(CreatureFramework, RefusesAnUnsoundDefinitionByName) {
    const std::pair<const char*, void (*)(MobDef&)> faults[] = {
        {"hp_max", [](MobDef& def) { def.hp_max.reset(); }},
        {"walk_velocity", [](MobDef& def) { def.walk_velocity.reset(); }},
        {"run_velocity", [](MobDef& def) { def.run_velocity.reset(); }},
        {"view_range", [](MobDef& def) { def.view_range.reset(); }},
        {"drops", [](MobDef& def) { def.drops.reset(); }},
        {"a chance", [](MobDef& def) { def.drops->push_back({.chance = 0}); }},
        {"a min", [](MobDef& def) { def.drops->push_back({.min = 2}); }},
    };
    for (const auto& [field, spoil] : faults) {
        // A fresh definition per round keeps one fault from hiding the next.
        MobDef def = plain(MobType::npc);
        spoil(def);
        EXPECT_THAT(
            [&] { zoo().register_mob("zoo:odd", def); },
            testing::ThrowsMessage<std::invalid_argument>(HasSubstr(concat("zoo:odd needs ", field))));
    }
}

TEST_F(CreatureFramework, ASpawnRuleKeepsToItsBounds) {
    constexpr Pos ground{750, 1, -4};
    struct Case {
        const char* what;
        bool spawns;
        void (*change)(SpawnRule&);
        // Goes into the node two above the ground; glass there fills the place where the mob would
        // appear.
        const char* two_above = "air";
    };
    // clang-format off
    const Case cases[] = {
        {"at every bound", true,  [](SpawnRule&) {}},
        {"crowded",        false, [](SpawnRule& rule) { rule.active_object_count = 0; }},
        {"too bright",     false, [](SpawnRule& rule) { rule.max_light = 14; }},
        {"too dark",       false, [](SpawnRule& rule) { rule.max_light = rule.min_light = 16; }},
        {"too high",       false, [](SpawnRule& rule) { rule.max_height = 1; }},
        {"too near",       false, [](SpawnRule& rule) { rule.min_dist.z = 5; }},
        {"too far",        false, [](SpawnRule& rule) { rule.max_dist.x = 749; }},
        {"own test",       false, [](SpawnRule& rule) { rule.spawn_func = [](Pos, const Node&) { return false; }; }},
        {"no headroom",    false, [](SpawnRule&) {}, "default:glass"},
    };
    // clang-format on
    configure("display_mob_spawn", "true");
    auto ann = join("ann");
    ann.stand_by(ground);
    set_node(ground, "default:brick");

    int number = 0;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        const std::string name = concat("zoo:kind", ++number);
        // The rule sits exactly on its limits: light is 15 on both sides, the height limit is 2,
        // and x 750, z -4 lies at distance 750, 4 for minimum and maximum alike. Moving one limit
        // by one, such as max_dist.x to 749, must therefore stop the spawn.
        SpawnRule rule{{"default:brick"}, 15, 15, 1, 1, 2, {750, 4}, {750, 4}};
        one.change(rule);
        set_node(ground.above(2), one.two_above);
        // Without this, entries of earlier cases would still be present while this one is judged.
        zoo().spawning_mobs.clear();
        zoo().register_spawn(name, rule);
        zoo().register_mob(name, plain());
        step(10.1);

        // Counting catches a second spawn as well as a missing one. The mob appears two nodes
        // above the ground, so y 1 becomes 3.
        EXPECT_EQ(std::ranges::count(ann.heard(), "[mobs] Add " + name + " at (750,3,-4)"),
                  one.spawns ? 1 : 0);
        // Mobs spawned by the rule are expected at 16, one above hp_min, while the direct spawn
        // after the loop has exactly 15.
        for (const Object& mob : entities(name)) EXPECT_EQ(mob.hp(), 16);
        for (const Object& object : engine().objects.entities()) object.remove();
    }
    EXPECT_EQ(engine().objects.spawn("zoo:kind1", ground.centre()).hp(), 15);
}

TEST_F(CreatureFramework, APeacefulWorldStillAnnouncesASpawnedMonsterThatItTurnsAway) {
    configure("display_mob_spawn", "true");
    configure("only_peaceful_mobs", "true");
    auto ann = join("ann");
    set_node({10, 1, -4}, "default:brick");
    // Light from -1 to 18 and a height limit of 31000 leave the rule wide open, so the mob's type
    // is what turns it away.
    zoo().register_spawn("zoo:monster", {{"default:brick"}, 18, -1, 1, 5, 31000});
    zoo().register_mob("zoo:monster", plain(MobType::monster));
    step(10.1);

    EXPECT_THAT(ann.heard(), Contains("[mobs] Add zoo:monster at (10,3,-4)"));
    EXPECT_THAT(entities("zoo:monster"), IsEmpty());
}

TEST_F(CreatureFramework, MonstersOfAnyPackageHuntPreyByType) {
    configure("enable_damage", "true");
    join("ann").stand_at({0, 0.5, -40});
    MobDef hunter = plain(MobType::monster);
    hunter.attacks_monsters = true;
    zoo().register_mob("zoo:hunter", hunter);
    zoo().register_mob("zoo:badp", plain(MobType::badp));
    zoo().register_mob("zoo:barbarian", plain(MobType::barbarian));

    // A duck goes for a badp but not for a barbarian. With attacks_monsters set, the hunter takes
    // on a barbarian, yet it spares its own kind.
    for (const auto& [attacker, prey, attacks] : {std::tuple{"duck:duck", "zoo:badp", true},
                                                  {"duck:duck", "zoo:barbarian", false},
                                                  {"zoo:hunter", "zoo:barbarian", true},
                                                  {"zoo:hunter", "zoo:hunter", false}}) {
        const Object first = engine().objects.spawn(attacker, {0, 1, 0});
        const Object second = engine().objects.spawn(prey, {0, 1, 3});
        step(4);
        EXPECT_EQ(second.hp() < 15, attacks) << attacker << " and " << prey;
        first.remove();
        second.remove();
    }
}

TEST_F(CreatureFramework, SightStopsShortOfItsRangeAndAPunchReachesTwoNodes) {
    configure("enable_damage", "true");
    auto ann = join("ann");
    ann.stand_at({0, 0.5, 0});
    zoo().register_mob("zoo:monster", plain(MobType::monster));
    // Exactly 10 nodes away equals the view range and is already too far; exactly 2 nodes away is
    // still close enough to punch without a step forward.
    const Object far = engine().objects.spawn("zoo:monster", {0, 0.5, 10});
    const Object near = engine().objects.spawn("zoo:monster", {0, 0.5, -2});

    step(2.1);
    EXPECT_EQ(far.entity<Mob>()->state, Mob::State::stand);
    EXPECT_EQ(near.entity<Mob>()->state, Mob::State::attack);
    EXPECT_EQ(near.position(), (Vec3{0, 0.5, -2}));
    EXPECT_EQ(ann.hp(), max_health - 1);
}

TEST_F(CreatureFramework, ATargetHoldingItsFollowItemIsFollowedAndSpared) {
    configure("enable_damage", "true");
    auto ann = join("ann");
    ann.stand_at({0, 0.5, 0});
    ann.hold("default:dirt");
    MobDef def = plain(MobType::monster);
    def.follow = "default:dirt";
    zoo().register_mob("zoo:lured", def);
    const Object mob = engine().objects.spawn("zoo:lured", {0, 0.5, 1.5});

    step(3);
    EXPECT_EQ(mob.entity<Mob>()->state, Mob::State::attack);
    EXPECT_EQ(mob.entity<Mob>()->following, ann);
    EXPECT_EQ(ann.hp(), max_health);

    // Once the lure is gone the punch lands within a single step, with no new delay.
    ann.hold("");
    step();
    EXPECT_EQ(ann.hp(), max_health - 1);
}

TEST_F(CreatureFramework, AnNpcOutlastsItsLifetimeAndWithoutADogfightOnlyStares) {
    configure("enable_damage", "true");
    configure("only_peaceful_mobs", "true");
    auto ann = join("ann");
    MobDef def = plain(MobType::npc);
    def.attack_type = AttackType::stare;
    zoo().register_mob("zoo:npc", def);
    // The third argument is saved state as JSON, here with a lifetime that has already run out.
    const Object npc = engine().objects.spawn("zoo:npc", {1, 1, -2}, R"({"lifetimer":-5})");

    step(5);
    ASSERT_TRUE(npc);
    EXPECT_NEAR(yaw_direction(npc.yaw()).x, -1, 1e-9);
    EXPECT_EQ(ann.hp(), max_health);
}

}  // namespace
}  // namespace ostwyn
