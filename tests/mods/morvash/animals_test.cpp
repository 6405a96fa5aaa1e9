/*
 * Plays through what a player can do with the morvash animals and their products: shear, tame,
 * feed, milk, catch and release them, and eat. The steps are largely clicks with a chosen item in
 * hand, judged by the inventory, the animal's looks and what lies on the ground. Some tests
 * restart the world in between to show that an animal or a hive keeps its state; players and
 * objects are then fetched anew.
 */
#include "mods/drosk/creatures/mob.h"
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Animals : GameTest {
    Animals() : GameTest(only({"default", "wool", "morvash"})) {}

    Object spawn(std::string_view kind) { return engine().objects.spawn(kind, on_floor.centre()); }
};

TEST_F(Animals, ASheepIsShornTamedAndFedAcrossARestart) {
    {
        auto ann = join("ann");
        const Object sheep = spawn("morvash:sheep");
        ann.right_click(sheep);
        const int wool = ann.count("wool:white");
        EXPECT_THAT(wool, testing::AnyOf(1, 2, 3));
        ann.right_click(sheep);
        EXPECT_EQ(ann.count("wool:white"), wool);

        ann.hold("farming:wheat 20");
        // The first wheat tames, and the seven after it count towards the eight that bring the
        // wool back.
        for (int wheat = 0; wheat < 1 + 7; ++wheat) ann.right_click(sheep);
    }
    restart();
    auto ann = join("ann");
    const Object sheep = entities("morvash:sheep").at(0);
    EXPECT_TRUE(sheep.entity<creatures::Mob>()->tamed);
    EXPECT_EQ(sheep.appearance().mesh, "mobs_sheep_shaved.x");
    EXPECT_THAT(sheep.appearance().textures, ElementsAre("mobs_sheep_shaved.png"));

    ann.right_click(sheep);
    EXPECT_EQ(sheep.appearance().mesh, "mobs_sheep.x");
    ann.right_click(sheep);
    // Eight wheat before the restart and one after it make nine; the last click falls on a sheep
    // with its wool back and takes none.
    EXPECT_EQ(ann.count("farming:wheat"), 20 - 9);
}

TEST_F(Animals, EveryShearingStartsTheWheatCountAfresh) {
    auto ann = join("ann");
    const Object sheep = spawn("morvash:sheep");
    ann.hold("farming:wheat");
    ann.right_click(sheep);
    // The second round would regrow the wool too early if wheat from the first still counted.
    for (int shearing = 1; shearing <= 2; ++shearing) {
        SCOPED_TRACE(shearing);
        ann.hold("");
        ann.right_click(sheep);
        ann.hold("farming:wheat 8");
        for (int wheat = 0; wheat < 7; ++wheat) ann.right_click(sheep);
        EXPECT_EQ(sheep.appearance().mesh, "mobs_sheep_shaved.x");
        ann.right_click(sheep);
        EXPECT_EQ(sheep.appearance().mesh, "mobs_sheep.x");
        EXPECT_THAT(sheep.appearance().textures, ElementsAre("mobs_sheep.png"));
    }
}

TEST_F(Animals, CreativeModeSparesTheWheatButNotACaughtAnimal) {
    configure("creative_mode", "true");
    auto ann = join("ann");
    const Object sheep = spawn("morvash:sheep");
    ann.hold("farming:wheat");
    ann.right_click(sheep);
    EXPECT_TRUE(sheep.entity<creatures::Mob>()->tamed);
    EXPECT_EQ(ann.count("farming:wheat"), 1);

    // Creative mode saves the wheat, but a placed rat must leave the inventory, or one rat could
    // be released again and again.
    ann.place("morvash:rat", on_floor);
    EXPECT_EQ(ann.count("morvash:rat"), 0);
    EXPECT_EQ(entities("morvash:rat").at(0).position(), on_floor.centre());
}

TEST_F(Animals, ASheepFollowsWheatUpAStep) {
    auto ann = join("ann");
    // Makes a ledge one node high, so the sheep has to climb to reach ann.
    fill({{-9, 1, -9}, {9, 1, -2}}, "default:stone");
    ann.stand_at({0, 1.5, -4.5});
    ann.hold("farming:wheat");
    const Object sheep = spawn("morvash:sheep");
    step(10);
    EXPECT_LE(distance(sheep.position(), ann.position()), 2);
    EXPECT_EQ(sheep.velocity(), Vec3{});

    ann.hold("");
    step(1);
    EXPECT_FALSE(sheep.entity<creatures::Mob>()->following);
}

TEST_F(Animals, ACowGivesMilkUntilItIsDryForGood) {
    {
        auto ann = join("ann");
        const Object cow = spawn("morvash:cow");
        ann.right_click(cow);
        EXPECT_TRUE(ann.main().is_empty());
        // Thirty tries are meant to outlast the cow's milk. The last bucket has to stay empty,
        // since it is what ann still holds after the restart.
        for (int tries = 0; tries < 30; ++tries) {
            ann.hold("bucket:bucket_empty");
            ann.right_click(cow);
            if (tries == 0) {
                EXPECT_EQ(ann.wielded().stack_text(), "morvash:bucket_milk");
            }
        }
    }
    restart();
    auto ann = join("ann");
    ann.right_click(entities("morvash:cow").at(0));
    EXPECT_EQ(ann.wielded().stack_text(), "bucket:bucket_empty");
    EXPECT_THAT(sounds(), ElementsAre("cow"));
}

TEST_F(Animals, ARightClickCatchesSmallOnesAndHorses) {
    auto ann = join("ann");
    for (const auto& [kind, item] : {std::pair{"morvash:rat", "morvash:rat"},
                                     {"morvash:bee", "morvash:bee"},
                                     {"morvash:horse", "morvash:horseh1"},
                                     {"morvash:horse2", "morvash:horsepegh1"},
                                     {"morvash:horse3", "morvash:horsearah1"}}) {
        const Object animal = spawn(kind);
        ann.right_click(animal);
        EXPECT_FALSE(animal);
        EXPECT_EQ(ann.count(item), 1) << kind;
    }
}

TEST_F(Animals, WhatDoesNotFitDropsAtTheFeet) {
    auto ann = join("ann");
    ann.fill_up_with("default:dirt 99");
    ann.right_click(spawn("morvash:rat"));
    ann.right_click(spawn("morvash:sheep"));
    ann.left_click(spawn("morvash:horseh1"));
    // Two buckets in the stack leave one in hand after milking, so the milk finds no free slot.
    // The same holds for drinking one of two milks.
    ann.hold("bucket:bucket_empty 2");
    ann.right_click(spawn("morvash:cow"));
    ann.hold("morvash:bucket_milk 2");
    ann.left_click();

    using testing::Key;
    // Matching the keys alone leaves the amounts open, as shearing gives one to three wool.
    EXPECT_THAT(dropped(), UnorderedElementsAre(Key("morvash:rat"), Key("wool:white"), Key("morvash:horseh1"),
                                                Key("morvash:bucket_milk"), Key("bucket:bucket_empty")));
}

TEST_F(Animals, APlacedBeehiveLetsOutABee) {
    auto ann = join("ann");
    EXPECT_EQ(crafted_from({{"morvash:bee", "morvash:bee", "morvash:bee"}}), "morvash:uley");
    ann.place("morvash:uley", on_floor);
    EXPECT_EQ(node_at(on_floor).param2, 1);
    EXPECT_EQ(entities("morvash:bee").at(0).position(), on_floor.centre());
}

TEST_F(Animals, ABeehiveLetsOutItsBeeOnlyOnce) {
    auto ann = join("ann");
    ann.hold("morvash:uley");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The hive dug up in the round before may lie in another slot.
        ann.select_slot(ann.slot_of("morvash:uley"));
        ann.right_click(on_floor.below(), on_floor);
        ASSERT_EQ(name_at(on_floor), "morvash:uley");
        EXPECT_EQ(node_at(on_floor).param2, 1);
        for (const Object& bee : entities("morvash:bee")) ann.right_click(bee);
        // The bee caught in round 1 stays the only one; a second release would make this 2.
        EXPECT_EQ(ann.count("morvash:bee"), 1);
        EXPECT_TRUE(ann.dig(on_floor));
        EXPECT_EQ(ann.count("morvash:uley"), 1);
        // Round 3 then shows that a hive item still knows after a restart that its bee is out.
        if (round == 2) {
            restart();
            ann = rejoin("ann");
        }
    }
}

TEST_F(Animals, AHiveThatNoPlayerPlacedKeepsItsBee) {
    auto ann = join("ann");
    // Set directly, the node skips the placing by a player that releases the bee, so the hive
    // still has it when ann digs it up and places it herself.
    set_node(on_floor, "morvash:uley");
    step();
    EXPECT_THAT(entities("morvash:bee"), IsEmpty());
    ann.dig(on_floor);
    ann.select_slot(ann.slot_of("morvash:uley"));
    ann.right_click(on_floor.below(), on_floor);
    EXPECT_THAT(entities("morvash:bee"), SizeIs(1));
}

TEST_F(Animals, MeatHealsOnlyOnceItIsCooked) {
    auto ann = join("ann");
    ann.force_hp(1);
    ann.hold("morvash:meat_raw");
    ann.left_click();
    EXPECT_EQ(ann.hp(), 1);

    // The raw piece is still in hand after the click, so it was not used up. Cooked, it heals 8
    // points, from 1 to 9.
    ann.set_wielded(engine().recipes.cook(ann.wielded()).output);
    ann.left_click();
    EXPECT_EQ(ann.hp(), 9);
}

}  // namespace
}  // namespace ostwyn
