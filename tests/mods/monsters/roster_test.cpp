/*
 * Takes a creature from the table through its life: it spawns by its own rule on the given ground
 * at the given hour, wanders, punches the player or leaves her alone, and dies for its loot. The
 * fixture loads the default package and the creature's own. The scenario is the same for all rows,
 * so covering another creature takes just another row in roster.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

constexpr double noon = 0.5, midnight = 0;

struct Loot {
    std::string item;
    int least, most;
};

struct Creature {
    std::string name, ground;
    double time_of_day;
    /// What one of its punches costs a player.
    int harm;
    std::vector<Loot> loot;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Creature's namespace.
void PrintTo(const Creature& creature, std::ostream* out) {
    *out << creature.name;
}

// These strings must stay above roster, which copies them when it is initialised, in order of
// definition.
const std::string grass = "default:dirt_with_grass", sand = "default:sand", desert = "default:desert_sand",
                  water = "default:water_source";
const std::string energy = "drosk_materials:life_energy", legs = "drosk_materials:duck_legs",
                  claw = "drosk_materials:mantis_claw", flesh = "drosk_materials:worm_flesh",
                  meat = "morvash:meat_raw";

// clang-format off
const Creature roster[] = {
    {"crocodile:crocodile",         sand,   noon,     3, {{energy, 2, 3}}},
    {"dahaka:dahaka",               desert, noon,     4, {{energy, 8, 10}}},
    {"duck:duck",                   grass,  noon,     2, {{energy, 1, 1}, {legs, 1, 1}}},
    {"enderduck:enderduck",         grass,  midnight, 2, {{energy, 2, 3}, {legs, 2, 2}}},
    {"mantis:mantis",               grass,  noon,     2, {{energy, 1, 2}, {claw, 0, 1}}},
    {"mantis2:mantis2",             grass,  noon,     2, {{energy, 1, 2}, {claw, 0, 1}}},
    {"pumpking:pumpking",           grass,  midnight, 4, {{energy, 7, 9}}},
    {"sandworm:sandworm",           sand,   noon,     3, {{energy, 2, 3}, {flesh, 0, 3}}},
    {"swimming_duck:swimming_duck", water,  noon,     3, {{energy, 2, 3}, {legs, 1, 2}}},
    {"morvash:sheep",               grass,  noon,     0, {{meat, 2, 3}}},
    {"morvash:rat",                 grass,  midnight, 0, {}},
    {"morvash:bee",                 grass,  midnight, 0, {{"morvash:med_cooked", 1, 2}}},
    {"morvash:deer",                grass,  noon,     0, {{meat, 2, 3}}},
    {"morvash:horse",               grass,  noon,     0, {{meat, 2, 3}}},
    {"morvash:wolf",                desert, midnight, 2, {{meat, 2, 3}}},
    {"morvash:pumba",               desert, noon,     0, {{meat, 2, 3}}},
    {"morvash:horse3",              desert, noon,     0, {{meat, 2, 3}}},
    {"morvash:horse2",              grass,  noon,     0, {{meat, 2, 3}}},
    {"morvash:jeraf",               desert, noon,     0, {{meat, 2, 3}}},
    {"morvash:medved",              desert, midnight, 0, {{meat, 5, 10}}},
    {"morvash:cow",                 desert, midnight, 0, {{meat, 5, 10}}},
};
// clang-format on

struct Roster : GameTest, testing::WithParamInterface<Creature> {
    // GetParam() is static, so it can be used before the parameter base is constructed. For
    // morvash:wolf the package loaded is morvash.
    Roster() : GameTest(only({"default", split(GetParam().name, ":").front()})) {}

    /// Clears away everything else, which would count against the spawn rule.
    Object wait_for_spawn() {
        Object found;
        const auto has_spawned = [&] {
            // Set anew on each check, or the clock would run on past the hour that the row asks
            // for.
            engine().clock.set_time_of_day(GetParam().time_of_day);
            for (const Object& object : engine().objects.entities()) {
                if (!found && object.kind() == GetParam().name) found = object;
                // While nothing is found this removes whatever is there; afterwards it spares the
                // first match and removes later ones, even of the same kind.
                if (object != found) object.remove();
            }
            return static_cast<bool>(found);
        };
        EXPECT_TRUE(step_until(has_spawned, 10000));
        return found;
    }
};

TEST_P(Roster, SpawnsMovesFightsAndYieldsItsDrops) {
    const Creature& creature = GetParam();
    auto ann = join("ann");
    fill({{-48, 0, -64}, {63, 0, 47}}, creature.ground);
    const Object mob = wait_for_spawn();
    ASSERT_TRUE(mob);

    const Vec3 birthplace = mob.position();
    ann.stand_at(birthplace.with_y(0.5));
    EXPECT_TRUE(step_until([&] { return (mob.position() - birthplace).horizontal_length() > 1; }, 30));

    // Damage comes on this late so that she is unharmed while the mob wanders.
    configure("enable_damage", "true");
    ann.stand_at(mob.position().with_y(0.5) + Vec3{4, 0, 0});
    // The wait ends with the first punch, so the loss is that of one blow; a harmless creature
    // lets the 10 seconds run out.
    EXPECT_EQ(step_until([&] { return ann.hp() < max_health; }, 10), creature.harm > 0);
    EXPECT_EQ(ann.hp(), max_health - creature.harm);

    mob.set_hp(1);
    ann.stand_at(mob.position() + Vec3{1, 0, 0});
    ann.hold("default:sword_steel");
    ann.left_click(mob);
    EXPECT_FALSE(mob);
    Counts lying = dropped();
    for (const auto& [item, least, most] : creature.loot) {
        EXPECT_THAT(lying[item], testing::AllOf(testing::Ge(least), testing::Le(most))) << item;
    }
    // Looking up a missing item above added it with a count of 0, so the size matches unless
    // something unlisted was dropped.
    EXPECT_THAT(lying, SizeIs(creature.loot.size()));
}

INSTANTIATE_TEST_SUITE_P(Each, Roster, testing::ValuesIn(roster));

}  // namespace
}  // namespace ostwyn
