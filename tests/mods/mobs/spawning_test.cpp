/*
 * Plays a small world with mob packages loaded and checks where, when and in what numbers
 * creatures appear, and what becomes of them. A typical test picks packages and settings first,
 * then lays flat land around a joining player and steps the engine until a creature shows up. The
 * land chosen then stays in the fixture, because the wait for a creature and the placing of the
 * king read hour and height from it.
 */
#include "tests/mods/mobs/mobs_test.h"

namespace ostwyn {
namespace {

using mob_framework::MobFramework;

constexpr double midnight = 0.01, noon = 0.5;

/// A level stretch of land, with a player in the middle of it.
struct Land {
    const char* surface;
    int height;
    double time_of_day;
};

constexpr Land cave{"default:stone", -60, noon};
constexpr Land meadow_by_day{"default:dirt_with_grass", 8, noon};
constexpr Land meadow_by_night{"default:dirt_with_grass", 8, midnight};

struct Spawning : Mobs {
    /// Leaves only the spawner of this package's creature.
    void keep_only(const std::string& package_name) {
        packages = only({"default", "mob_framework", "drosk_materials", "darts", package_name});
        // A king who stands still.
        add_package("court", [](Engine& engine) { engine.objects.register_entity("pumpking:pumpking", {}); });
    }

    /// The player comes once the land is there, so what its chunks brought has gone again.
    TestPlayer settle_on(const Land& land) {
        land_ = land;
        const TestPlayer ann = join("ann");
        fill({{-44, land.height, -44}, {44, land.height, 44}}, land.surface);
        fill({{-44, land.height + 1, -44}, {44, land.height + 6, 44}}, "air");
        // Nodes are centred on whole coordinates, so the top face of a surface at height 8 lies at
        // 8.5.
        ann.stand_at({0, land.height + 0.5, 0});
        return ann;
    }

    /// The first of the kind to appear, with the sun standing still.
    Object await(const std::string& kind, double most_seconds) {
        // The hour is set again at every check, because the clock runs on while the engine steps
        // and a long wait could drift from night into day.
        const auto has_come = [&] {
            engine().clock.set_time_of_day(land_.time_of_day);
            return !entities(kind).empty();
        };
        return step_until(has_come, most_seconds) ? entities(kind).front() : Object();
    }

    void crown_king() { engine().objects.spawn("pumpking:pumpking", {28, land_.height + 0.5, 0}); }

private:
    Land land_{};
};

struct Life {
    const char *package, *kind;
    Land land;
    bool hostile;
    Counts kill_result;
};

// GoogleTest finds this overload through the namespace of Life and names the package in a failure
// instead of dumping the bytes of the struct.
void PrintTo(const Life& life, std::ostream* out) {
    *out << life.package;
}

struct EachCreature : Spawning, testing::WithParamInterface<Life> {};

TEST_P(EachCreature, SpawnsMovesFightsAndYieldsItsKillResult) {
    const auto& [package_name, kind, land, hostile, kill_result] = GetParam();
    keep_only(package_name);
    // Creatures keep a truce around the spawn point by day, as the manticore test at the end
    // shows. With that point 1000 units off, hostile rows can attack on this land.
    configure("static_spawnpoint", "1000,0,0");
    const TestPlayer ann = settle_on(land);
    crown_king();

    const Object creature = await(kind, 1000);
    ASSERT_TRUE(creature);
    const Vec3 birthplace = creature.position();
    EXPECT_GE(distance(birthplace, ann.position()), 20);
    EXPECT_TRUE(step_until([&] { return (creature.position() - birthplace).horizontal_length() > 2; }, 120));

    // The lower edge of the box is relative to the creature's position. With an edge at -0.5 and
    // the creature at 9, the player's feet go to 8.5, level with its own.
    const double feet = creature.body().box.min.y;
    ann.stand_at(creature.position() + Vec3{2, feet, 0});
    // Checks both ways: a hostile creature must wound within 4 seconds, and the dragon, the
    // peaceful row, must let all 4 pass.
    EXPECT_EQ(step_until([&] { return ann.hp() < max_health; }, 4), hostile);

    slay(ann, creature);
    EXPECT_FALSE(creature);
    EXPECT_EQ(dropped(), kill_result);
}

const std::string energy = "drosk_materials:life_energy", legs = "drosk_materials:duck_legs";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Mobs, EachCreature, testing::Values(
    Life{"bacteriofage", "bacteriofage:bacteriofage", cave,            true,  {{energy, 2}}},
    Life{"dragon",       "dragon:dragon",             meadow_by_day,   false, {{energy, 9}}},
    Life{"flying_duck",  "flying_duck:skarnel",       meadow_by_day,   true,  {{energy, 2}, {legs, 1}}},
    Life{"manticore",    "manticore:manticore",       meadow_by_day,   true,  {{energy, 7}}},
    Life{"pumpboom",     "pumpboom:pumpboom",         meadow_by_night, true,  {{energy, 2}}},
    Life{"spiderduck",   "spiderduck:spiderduck",     cave,            true,  {{energy, 5}, {legs, 8}}},
    Life{"werewolf",     "werewolf:werewolf",         meadow_by_night, true,  {{energy, 4}}}));
// clang-format on

TEST_F(Spawning, EveryConditionOfADefinitionCanForbidIt) {
    using Definition = mob_framework::SpawnerDefinition;
    using enum mob_framework::ConditionType;
    // The meadow's surface lies at 8, above the 5 that too_high allows and below the 12 that
    // too_low demands.
    const std::pair<const char*, Definition> forbidding[] = {
        {"too_high", {.absolute_height = {.max = 5}}},
        {"too_low", {.absolute_height = {.min = 12}}},
        {"wrong_hour", {.daytimes = {0, 0.25}}},
        {"wrong_ground", {.surfaces = {"default:sand"}}},
        {"too_bright", {.light_around = {{CURRENT_MAX, 2, 6}}, .absolute_height = {.min = 8}}},
        {"near_grass",
         {.nodes_around = {{MAX, {"default:dirt_with_grass"}, 2, 0}}, .absolute_height = {.min = 8}}},
        {"not_flat", {.flat_area = {50}, .surfaces = {"default:dirt_with_grass"}}},
        {"no_company",
         {.entities_around = {{.type = MIN, .name = "test:king", .distance = 5, .threshold = 1}}}},
        {"no_privacy", {.entities_around = {{.type = MAX, .distance = 200, .threshold = 0}}}},
        {"no_room", {.absolute_height = {.max = 5}, .collisionbox = Box{{0, 0, 0}, {1, 9, 1}}}},
    };
    packages = only({"default", "mob_framework"});
    // Takes the definition by value, so the shared settings filled in here leave the table
    // untouched. Spawner and entity get the same name, which lets entities(name) tell whose
    // spawner worked.
    const auto add_spawner = [&](const std::string& name, Definition definition) {
        definition.spawn_interval = 1;
        definition.spawn_inside = {"air"};
        engine().objects.register_entity(name, {});
        loaded<MobFramework>().spawner_register(name, name, definition);
    };
    settle_on(meadow_by_day);
    fill({{-44, 1, -44}, {44, 7, 44}}, "default:stone");
    dummy({0, 20, 0});
    // The control: with no condition of its own it must spawn, or the empty results of the others
    // would prove nothing.
    add_spawner("free", {});
    for (const auto& [name, definition] : forbidding) add_spawner(name, definition);

    step(10);
    EXPECT_THAT(entities("free"), Not(IsEmpty()));
    for (const auto& [name, definition] : forbidding) EXPECT_THAT(entities(name), IsEmpty()) << name;
}

TEST_F(Spawning, PumpboomNeedsAKing) {
    keep_only("pumpboom");
    settle_on(meadow_by_night);
    // Both waits last 410 seconds, so the second shows that the first was long enough for a
    // pumpboom to come.
    EXPECT_FALSE(await("pumpboom:pumpboom", 410));
    crown_king();
    EXPECT_TRUE(await("pumpboom:pumpboom", 410));
}

TEST_F(Spawning, LoneCrocodileGetsOneMateAndNoMore) {
    configure("enable_damage", "false");
    join("ann");
    step(10);
    EXPECT_THAT(entities("crocodile:crocodile"), IsEmpty());

    const Object first = summon("crocodile:crocodile", 28);
    ASSERT_TRUE(step_until([&] { return entities("crocodile:crocodile").size() == 2; }, 10));
    EXPECT_LE(distance(entities("crocodile:crocodile")[1].position(), first.position()), 5);
    step(20);
    EXPECT_THAT(entities("crocodile:crocodile"), SizeIs(2));
}

TEST_F(Spawning, FlyersKeepTheirOwnHeightsWhicheverLoadsLast) {
    configure("enable_damage", "false");
    settle_on(meadow_by_day);
    // Dragons are accepted from 25 - 11 = 14 up, so one held under this limit of 13 would fail the
    // check below.
    EXPECT_EQ(loaded<MobFramework>().environment_by_name("flight_2").max_height_above_ground, 13);

    const auto height_of = [](const Object& flyer) { return flyer.position().y - meadow_by_day.height; };
    EXPECT_NEAR(height_of(await("dragon:dragon", 250)), 25, 11);
    EXPECT_NEAR(height_of(await("flying_duck:skarnel", 250)), 8, 6);

    const Object low_dragon = engine().objects.spawn("dragon:dragon", {0, 12, 0});
    EXPECT_TRUE(step_until([&] { return height_of(low_dragon) >= 15; }, 20));
}

TEST_F(Spawning, ACrowdOfPlayersBringsNoFlood) {
    keep_only("bacteriofage");
    configure("enable_damage", "false");
    const TestPlayer ann = settle_on(cave);
    // Thirty-one players now share one spot. The lower bound of 2 shows that the spawner works,
    // the upper bound of 10 that creatures do not come per head.
    for (int i = 0; i < 30; ++i) join(concat("miner", i)).stand_at(ann.position());
    step(150);
    EXPECT_THAT(entities("bacteriofage:bacteriofage"),
                SizeIs(testing::AllOf(testing::Ge(2), testing::Le(10))));
}

TEST_F(Spawning, WildCreaturesLeftBehindAreKeptOnlyIfAPlayerHurtThem) {
    keep_only("bacteriofage");
    const TestPlayer ann = settle_on(cave);
    const Vec3 home = ann.position();
    const auto health_after_a_trip = [&] {
        step(3);
        ann.stand_at({0, 100, 0});
        step();
        ann.stand_at(home);
        const auto left = entities("bacteriofage:bacteriofage");
        return left.empty() ? 0 : left.front().hp();
    };

    ASSERT_TRUE(await("bacteriofage:bacteriofage", 300));
    EXPECT_EQ(health_after_a_trip(), 0);

    // The first trip emptied the cave, so this is a new creature. Coming back to 13 shows that the
    // wound is kept along with it.
    await("bacteriofage:bacteriofage", 300).punch({.puncher = ann, .damage = {{"fleshy", 10}}});
    EXPECT_EQ(health_after_a_trip(), 13);
}

TEST_F(Spawning, NewChunksBringCreaturesThatWaitForAVisitor) {
    // The cave package has to sit between default and the creatures: its callback is registered
    // first and carves the cavern before the spawner looks for room in the new chunk.
    packages = only({"default"});
    add_package("caves", [](Engine& engine) {
        engine.terrain.on_generated.add([&engine](const NewChunk& chunk) {
            const Area cavern{{208, -60, -32}, {287, -55, 47}};
            engine.map.fill(cavern.overlap(chunk.area), engine.map.make_node("air"));
        });
    });
    for (PackageEntry& entry : only({"mob_framework", "bacteriofage"})) packages.push_back(std::move(entry));
    const TestPlayer ann = join("ann");
    node_at({248, -60, 0});
    // Counted before any step, because the next step puts the creatures away while no player is
    // near.
    const auto born = entities("bacteriofage:bacteriofage").size();
    EXPECT_THAT(born, testing::AnyOf(1, 2));

    step();
    EXPECT_THAT(entities("bacteriofage:bacteriofage"), IsEmpty());
    ann.stand_at({248, -60.5, 8});
    EXPECT_THAT(entities("bacteriofage:bacteriofage"), SizeIs(born));
}

TEST_F(Spawning, WildCreaturesKeepTheTruceAtTheSpawnPointByDayAndAfterARespawn) {
    keep_only("manticore");
    const TestPlayer ann = settle_on(meadow_by_day);
    const Object manticore = await("manticore:manticore", 1000);
    // Both are put back at every check, so neither can walk or be knocked out of reach. The player
    // must be at full health when this is called, or it returns true at once.
    const auto attacks_within = [&](double seconds) {
        const auto is_hurt = [&] {
            ann.set_position({0, 8.5, 0});
            manticore.set_position({0, 9.4, 3});
            return ann.hp() < max_health;
        };
        return step_until(is_hurt, seconds);
    };

    EXPECT_FALSE(attacks_within(10));
    engine().clock.set_time_of_day(midnight);
    EXPECT_TRUE(attacks_within(5));

    ann.die();
    ann.respawn();
    // It is still night, so what holds the manticore back is the respawn. That truce ends between
    // 55 and 65 seconds after it.
    EXPECT_FALSE(attacks_within(55));
    EXPECT_TRUE(attacks_within(10));
}

}  // namespace
}  // namespace ostwyn
