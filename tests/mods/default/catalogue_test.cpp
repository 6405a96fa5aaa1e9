/*
 * The default item catalogue is checked by using it: nodes are dug with different tools, recipes
 * are crafted, old names are looked up and a player's figure is watched. The tables in the tests
 * hold the expected behaviour, and the totals for recipes and aliases are exact, so adding or
 * removing an entry in the loaded packages means changing the sums here.
 */
#include <algorithm>
#include <set>

#include "mods/default/default.h"
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Catalogue : GameTest {
    Catalogue() : GameTest(only({"default", "legacy", "external_legacy", "give_initial_stuff"})) {}
};

TEST_F(Catalogue, SoundBuildersFillOnlyWhatWasLeftOut) {
    const Sound crunch{"crunch", 0.1};
    EXPECT_EQ(default_::node_sound_wood_defaults({.footstep = crunch}),
              (NodeSounds{.footstep = crunch,
                          .dug = Sound{"default_wood_footstep", 1},
                          .place = Sound{"default_place_node_hard", 1}}));

    NodeSounds stone = default_::node_sound_stone_defaults();
    const NodeSounds leafy = default_::node_sound_leaves_defaults(stone);
    // Stone sounds leave dig open, and the leaves builder fills just that gap. With this one value
    // set by hand the two must be equal, so nothing given by stone was overwritten.
    stone.dig = Sound{"default_dig_crumbly", 0.4};
    EXPECT_EQ(leafy, stone);
}

TEST_F(Catalogue, EachNodeYieldsToItsToolAndNotToAWeakerOne) {
    const struct {
        const char *node, *too_weak, *tool, *yield;
    } cases[] = {
        {"default:stone", "", "default:pick_wood", "default:cobble"},
        {"default:stone_with_iron", "default:pick_wood", "default:pick_stone", "default:iron_lump"},
        {"default:stone_with_diamond", "default:pick_stone", "default:pick_steel", "default:diamond"},
        {"default:diamondblock", "default:pick_bronze", "default:pick_mese", "default:diamondblock"},
        {"default:cactus", "", "default:axe_wood", "default:cactus"},
        {"default:clay", nullptr, "", "default:clay_lump 4"},
        {"default:dirt_with_snow", nullptr, "", "default:dirt"},
        {"default:grass_4", nullptr, "", "default:grass_1"},
        {"default:cloud", "default:pick_diamond"},
        {"default:water_source", "default:shovel_diamond"},
    };
    auto ann = join("ann");
    // A null too_weak skips the first attempt, and && keeps null from reaching digs_with. Rows
    // that stop after too_weak have a null tool: nothing is expected to dig those nodes, so the
    // round ends there.
    for (const auto& [node, too_weak, tool, yield] : cases) {
        SCOPED_TRACE(node);
        const auto digs_with = [&](const char* item) {
            // The inventory is emptied first, so a yield found afterwards comes from this dig.
            ann.main().take_all();
            ann.hold(item);
            return ann.dig(on_floor);
        };
        set_node(on_floor, node);
        EXPECT_FALSE(too_weak != nullptr && digs_with(too_weak));
        if (tool == nullptr) continue;
        EXPECT_TRUE(digs_with(tool));
        EXPECT_THAT(ann.main().stacks(), Contains(ItemStack::parse(yield)));
    }
}

TEST_F(Catalogue, RecipesTakeAnyMemberOfAGroup) {
    EXPECT_THAT(engine().recipes.all(), SizeIs(65 + 1 + 7 + 22 + 2));
    EXPECT_EQ(crafted_from({{"default:sand", "default:desert_sand"}, {"default:sand", "default:sand"}}),
              "default:sandstone");
    EXPECT_EQ(crafted_from({{"", "default:cobble", "default:stonebrick"},
                            {"", "default:stone", "default:stick"},
                            {"", "", "default:stick"}}),
              "default:axe_stone");
    EXPECT_EQ(crafted_from({{"default:copper_ingot"}, {"", "", "default:steel_ingot"}}),
              "default:bronze_ingot");
    EXPECT_EQ(crafted_from({{"default:mese"}}), "default:mese_crystal 9");

    // Each pick has max_wear - 50000 left. Together they leave a wear of 2 * 50000 - max_wear,
    // less a bonus of 2% of max_wear. The slots lie apart because the place in the grid must not
    // matter; the margin of 2 allows for rounding.
    std::vector<ItemStack> grid(9);
    grid[0] = grid[5] = {"default:pick_wood", 1, 50000};
    EXPECT_NEAR(engine().recipes.craft(grid).output.wear, 2 * 50000 - max_wear * 1.02, 2);
}

TEST_F(Catalogue, GrassIsPlacedInAnySizeAndSnowCoversGrass) {
    auto ann = join("ann");
    std::set<std::string> sizes;
    // The size is chosen at random. If all five are equally likely, the chance that 50 placements
    // miss one is about 5 * 0.8^50, or 1 in 14000.
    for (int tries = 0; tries < 50; ++tries) {
        ann.place("default:grass_1 2", on_floor);
        sizes.insert(name_at(on_floor));
    }
    EXPECT_THAT(sizes, SizeIs(5));
    // Whatever size was placed, the stack keeps its name and loses one of its two.
    EXPECT_EQ(ann.wielded().stack_text(), "default:grass_1");

    set_node(on_floor.below(), "default:dirt_with_grass");
    ann.place("snow", on_floor);
    EXPECT_EQ(node_at(on_floor).param2, 7);
    EXPECT_EQ(name_at(on_floor.below()), "default:dirt_with_snow");
}

TEST_F(Catalogue, OldIdentifiersLeadToCurrentItems) {
    const Items& items = engine().items;
    EXPECT_THAT(items.aliases(), SizeIs(63 + 18 + 22 + 2));
    // An alias must end at a registered item; the one exception leads to an item that the packages
    // loaded here do not register.
    for (const auto& alias : items.aliases())
        EXPECT_TRUE(items.kind(alias.first).is_registered() || alias.first == "mapgen_stair_cobble")
            << alias.first;
    EXPECT_EQ(engine().recipes.cook({"cooked_rat"}).output.name, "default:scorched_stuff");
}

TEST_F(Catalogue, StartingItemsAreForNewPlayersWhenConfigured) {
    // Ann is known to the game before the setting is switched on, so her second join counts as a
    // return and gives her nothing.
    join("ann").leave();
    configure("give_initial_stuff", "true");
    EXPECT_TRUE(join("ann").main().is_empty());

    const auto bob = join("bob");
    EXPECT_EQ(bob.main().get(0).name, "default:sword_steel");
    EXPECT_EQ(bob.main().get(5).stack_text(), "default:cobble 99");
    EXPECT_THAT(logged(), ElementsAre("Giving initial stuff to player bob"));
}

TEST_F(Catalogue, TheOldFallingNodeCallsWarnAndStillWork) {
    join("ann");
    auto& base = loaded<default_::Default>();
    base.register_falling_node("default:wood");
    // The warning names the calling source file, which is this one.
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("catalogue_test.cpp"),
                                      "WARNING: default.register_falling_node is deprecated"));
    EXPECT_EQ(engine().items.kind("default:wood").group("falling_node"), 1);

    base.spawn_falling_node(on_floor.above(5), "default:brick");
    step(2);
    EXPECT_EQ(name_at(on_floor), "default:brick");
}

// The rows depend on the order and must run on one player. Sneaking alone keeps the speed of 30
// when she already stood still, but shows 15 when she comes from digging. Walking drops to 15 as
// soon as sneak is pressed, while digging stays at 30.
TEST_F(Catalogue, ThePlayersFigureFollowsTheKeys) {
    const struct {
        Keys keys;
        Animation shown;
    } sequence[] = {
        {{}, {{0, 79}, 30}},
        {{.sneak = true}, {{0, 79}, 30}},
        {{.left = true}, {{168, 187}, 30}},
        {{.left = true, .sneak = true}, {{168, 187}, 15}},
        {{.forward = true, .dig = true}, {{200, 219}, 30}},
        {{.sneak = true, .dig = true}, {{189, 198}, 30}},
        {{.sneak = true}, {{0, 79}, 15}},
    };
    auto ann = join("ann");
    EXPECT_EQ(ann.appearance().mesh, "character.x");
    for (const auto& [keys, shown] : sequence) {
        ann.report_keys(keys);
        step();
        EXPECT_TRUE(ann.animation() == shown) << "frames from " << shown.frames.first;
    }
    ann.die();
    step();

    auto& base = loaded<default_::Default>();
    base.player_set_animation(ann, "fly");
    // An animation name the model does not have is ignored, so the pose of the dead stays.
    EXPECT_EQ(base.player_get_animation(ann).animation, "lay");
    // Textures set by hand outlast a change of model: the unknown model shows the two fallback
    // pictures, and own.png is back with character.x.
    base.player_set_textures(ann, Lines{"own.png"});
    base.player_set_model(ann, "unknown.x");
    EXPECT_THAT(ann.appearance().textures, ElementsAre("player.png", "player_back.png"));
    base.player_set_model(ann, "character.x");
    EXPECT_THAT(ann.appearance().textures, ElementsAre("own.png"));
}

}  // namespace
}  // namespace ostwyn
