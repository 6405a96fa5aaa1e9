// The twelve animals, each as it differs from a plain grazer, and where they appear.

#include "mods/morvash/livestock.h"
#include "mods/morvash/modules.h"

namespace ostwyn::morvash {
namespace {

using creatures::AttackType;
using creatures::Framework;
using creatures::MobAnimation;
using creatures::MobDef;
using creatures::MobDrop;
using creatures::MobType;

constexpr double frames_per_second = 15;

// Run and punch keep the defaults of MobAnimation.
MobAnimation stand_and_walk(FrameRange stand, FrameRange walk) {
    return {.speed_normal = frames_per_second, .stand = stand, .walk = walk};
}

// The values are given by position: two speeds, then stand, walk, run and punch. The four ranges
// have one type, so a swapped pair would still compile.
MobAnimation all_moves(FrameRange stand, FrameRange walk, FrameRange run, FrameRange punch) {
    return {frames_per_second, frames_per_second, stand, walk, run, punch};
}

std::vector<MobDrop> meat(int min, int max) {
    return {{.name = "morvash:meat_raw", .min = min, .max = max}};
}

// The base of every animal here. Model and skin are separate because one mesh can wear several
// skins: the three horses share mobs_horse.x.
MobDef animal(std::string_view model, std::string_view skin, MobAnimation animation) {
    return {.armor = 200,
            .visual = Visual::mesh,
            .mesh = concat("mobs_", model, ".x"),
            .textures = {concat("mobs_", skin, ".png")},
            .walk_velocity = 1,
            .animation = animation};
}

/// A large animal that follows wheat and yields meat.
MobDef grazer(std::string_view model, std::string_view skin, MobAnimation animation,
              double walk_velocity = 1) {
    // The builders work in layers: each takes a finished definition and overwrites some fields, so
    // the outermost one has the last word.
    MobDef def = animal(model, skin, animation);
    def.hp_max = 5;
    def.collisionbox = large_animal_box;
    def.makes_footstep_sound = true;
    def.view_range = 5;
    def.walk_velocity = walk_velocity;
    def.follow = wheat;
    def.water_damage = 1;
    def.lava_damage = 5;
    def.drops = meat(2, 3);
    return def;
}

/// A small, silent animal that water does not harm.
MobDef critter(std::string_view model, MobAnimation animation, std::vector<MobDrop> drops) {
    // The one name serves for both mesh and texture, so a critter's two files must be named alike.
    MobDef def = animal(model, model, animation);
    def.hp_max = 1;
    def.collisionbox = {{-0.2, -0.01, -0.2}, {0.2, 0.2, 0.2}};
    def.lava_damage = 1;
    def.drops = std::move(drops);
    return def;
}

/// Sees farther and cares nothing for wheat.
MobDef predator(MobDef def) {
    def.view_range = 7;
    // Undoes the wheat set by grazer, so this must be applied outside it. Speeds, damage and drops
    // stay as the inner definition has them.
    def.follow.clear();
    def.attack_type = AttackType::dogfight;
    return def;
}

// The base of the cow and the medved. Run comes before punch in the arguments, although its
// frames, 105 to 135, lie after the punch frames, 70 to 100. No attack type is set here, so the
// cow keeps the default and still follows wheat.
MobDef heavy(std::string_view model) {
    MobDef def = grazer(model, model, all_moves({0, 30}, {35, 65}, {105, 135}, {70, 100}));
    def.run_velocity = 2;
    def.damage = 10;
    // Replaces the 2 to 3 pieces that grazer gave.
    def.drops = meat(5, 10);
    return def;
}

MobDef sheep() {
    MobDef def = grazer("sheep", "sheep", stand_and_walk({0, 80}, {81, 100}));
    def.sounds.random = "mobs_sheep";
    return def;
}

MobDef wolf() {
    // From the inside out: grazer gives 5 hit points, a view range of 5 and a walking speed of 2,
    // then predator raises the view range to 7 and drops the wheat.
    MobDef def = predator(grazer("wolf", "wolf", all_moves({10, 20}, {75, 100}, {100, 130}, {135, 155}), 2));
    // The wolf is the only animal here with a type of its own choosing; the medved fights too but
    // keeps the default type.
    def.type = MobType::monster;
    def.run_velocity = 3;
    def.damage = 2;
    def.light_damage = 2;
    return def;
}

void register_kinds(Framework& framework) {
    // Shared by the deer and the three horses. Frame 75 both ends the stand and begins the walk.
    const MobAnimation hoofed = stand_and_walk({25, 75}, {75, 100});
    const MobDrop honey{.name = "morvash:med_cooked", .min = 1, .max = 2};

    // clang-format off
    framework.register_mob<Sheep>    ("morvash:sheep",  sheep());
    // The template argument picks the behaviour class. The rat has neither animation ranges nor
    // drops, hence the two empty braces.
    framework.register_mob<Catchable>("morvash:rat",    critter("rat", {}, {}),                                     "morvash:rat");
    framework.register_mob<Catchable>("morvash:bee",    critter("bee", stand_and_walk({0, 30}, {35, 65}), {honey}), "morvash:bee");
    framework.register_mob           ("morvash:deer",   grazer("deer2", "deer", hoofed));
    // The last name must match a breed in horses.cpp, where an item and a rideable entity are
    // registered under it. The same goes for horse2 and horse3, whose names there end in h1 as
    // well.
    framework.register_mob<Catchable>("morvash:horse",  grazer("horse", "horse", hoofed),    "morvash:horseh1");
    framework.register_mob           ("morvash:wolf",   wolf());
    framework.register_mob           ("morvash:pumba",  grazer("pumba", "pumba", stand_and_walk({25, 55}, {70, 100}), 2));
    framework.register_mob<Catchable>("morvash:horse3", grazer("horse", "horseara", hoofed), "morvash:horsearah1");
    framework.register_mob<Catchable>("morvash:horse2", grazer("horse", "horsepeg", hoofed), "morvash:horsepegh1");
    framework.register_mob           ("morvash:jeraf",  grazer("jeraf", "jeraf", stand_and_walk({0, 30}, {70, 100}), 2));
    // Predator goes around heavy, so the medved keeps the damage of 10, the running speed of 2 and
    // the 5 to 10 pieces of meat, yet sees 7 far and ignores wheat.
    framework.register_mob           ("morvash:medved", predator(heavy("medved")));
    framework.register_mob<Cow>      ("morvash:cow",    heavy("cow"));
    // clang-format on
}

// Each kind registered above has one row, matched by name, so a renamed animal must be changed in
// both places. The columns go by position, and the greatest light stands before the least: the
// wolf's 10, -1 means at most 10.
void register_spawn_rules(Framework& framework) {
    const std::string grass = "default:dirt_with_grass", dirt = "default:dirt", stone = "default:stone",
                      desert = "default:desert_sand";

    // clang-format off
    const std::pair<const char*, creatures::SpawnRule> rules[] = {
        //                  ground                 light: max  min  chance  objects  height
        {"morvash:sheep",  {{grass},                      20,   8,   9000,  1,       31000}},
        {"morvash:rat",    {{grass, stone},               20,  -1,   7000,  1,       31000}},
        {"morvash:bee",    {{grass},                      20,  -1,   7000,  1,       31000}},
        {"morvash:deer",   {{grass},                      20,   8,   9000,  1,       31000}},
        {"morvash:horse",  {{grass},                      20,   8,   9000,  1,       31000}},
        {"morvash:wolf",   {{grass, dirt, desert},        10,  -1,  11000,  3,       31000}},
        {"morvash:pumba",  {{desert},                     20,   8,   9000,  1,       31000}},
        {"morvash:horse3", {{desert},                     20,   8,   9000,  1,       31000}},
        {"morvash:horse2", {{grass},                      20,   8,  10000,  1,       31000}},
        {"morvash:jeraf",  {{desert},                     20,   8,   9000,  1,       31000}},
        {"morvash:medved", {{grass, dirt, desert},        20,   0,  11000,  3,       31000}},
        {"morvash:cow",    {{grass, dirt, desert},        20,   0,  11000,  3,       31000}},
    };
    // clang-format on
    for (const auto& [name, rule] : rules) framework.register_spawn(name, rule);
}

}  // namespace

// Kinds come first, so that every spawn rule names a mob that is already registered.
void register_animals(Framework& framework) {
    register_kinds(framework);
    register_spawn_rules(framework);
}

}  // namespace ostwyn::morvash
