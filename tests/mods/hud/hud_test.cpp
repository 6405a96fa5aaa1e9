/*
 * Checks the status bars, the saturation rules behind them and the effects of eating. The `Status`
 * fixture runs a game with few packages and writes a player's saturation straight into the state
 * of the loaded `hud::Hud`. Tests then let time pass or click with food in hand, and compare
 * health, saturation, inventory and the values of the bars. Settings and extra packages are put in
 * place before the game starts, which is why they come ahead of the first join or after `stop()`.
 */
#include "mods/hud/hud.h"

#include <set>

#include "mods/hud/foods.h"

#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

/// The player's bar of that image; one with the value -1 when there is none.
ui::HudElement bar(const Player& player, std::string_view name) {
    // The element is returned by value and shows the bar at the moment of the call, so tests ask
    // again after each step. An empty bar has the value 0, which -1 keeps apart from a missing
    // one.
    for (const auto& [id, element] : player.hud().elements())
        if (element.image == concat("hud_", name, ".png")) return element;
    return {.value = -1};
}

struct Status : GameTest {
    Status() : GameTest(only({"default", "hud"})) { configure("enable_damage", "true"); }

    hud::Hud& hud() { return loaded<hud::Hud>(); }
    int saturation(const Player& player) { return hud().get_hunger(player).value(); }
    void set_saturation(const Player& player, int value) {
        // Nothing limits the value here, so tests can set a saturation above the 20 that the bar
        // shows.
        hud().status[player.name()].hunger = value;
        hud().set_hunger(player);
    }

    /// Once the bars are built and the status ticks run.
    TestPlayer join_and_wait() {
        auto ann = join("ann");
        step(3);
        return ann;
    }

    /// A package that loads before `hud` and has these items.
    void add_food_package(std::string name, Lines items) {
        // The factory runs only when the game starts, after this function has returned, so it
        // needs its own copy of `items`. The items get an empty definition: whatever eating them
        // does comes from `hud`.
        packages.insert(packages.begin(), {std::move(name), [items](Engine& engine) {
                                               for (const std::string& item : items)
                                                   engine.items.register_craft_item(item, {});
                                               return std::make_unique<Package>();
                                           }});
    }
};

TEST_F(Status, BarsTakeThePlaceOfTheBuiltInOnesAndFollowThePlayer) {
    auto ann = join_and_wait();
    EXPECT_EQ(ann.hud().built_in,
              (ui::BuiltInHud{false, false, "hud_hotbar.png", "hud_hotbar_selected.png"}));
    EXPECT_THAT(ann.hud().elements(), SizeIs(5));
    EXPECT_EQ(bar(ann, "air_fg").value, 0);

    ann.set_hp(13);
    set_saturation(ann, 7);
    // The water surrounds her start position, so that her breath does not simply refill. It may
    // still change during the step, so the check below compares with her breath at that time and
    // not with 6.
    fill({{-1, 1, -3}, {1, 3, -1}}, "default:water_source");
    ann.set_breath(6);
    step(0.2);
    EXPECT_EQ(bar(ann, "heart_fg").value, 13);
    EXPECT_EQ(bar(ann, "hunger_fg").value, 7);
    EXPECT_EQ(bar(ann, "air_fg").value, 2 * ann.breath());

    // Saturation may exceed what the bar can show: 25 is drawn as a full bar of 20.
    set_saturation(ann, 25);
    step(0.2);
    EXPECT_EQ(bar(ann, "hunger_fg").value, 20);
}

TEST_F(Status, HighSaturationHealsAndLowStarves) {
    auto ann = join_and_wait();
    // The pairs sit on both sides of the two limits: 16 heals and 15 does not, 1 starves and 2
    // does not. A wait of 4.05 seconds leaves time for one change of a point. Spelling out the
    // first pair gives the other braces their type.
    for (const auto& [fed, health] : {std::pair{16, 11}, {15, 10}, {2, 10}, {1, 9}, {0, 9}}) {
        ann.set_hp(10);
        set_saturation(ann, fed);
        step(4.05);
        EXPECT_EQ(ann.hp(), health) << "at saturation " << fed;
    }
}

TEST_F(Status, StarvingKillsAndRespawningFeeds) {
    auto ann = join_and_wait();
    ann.set_hp(1);
    set_saturation(ann, 0);
    ASSERT_TRUE(step_until([&] { return ann.is_dead(); }, 5));

    // With the breath at 0, the 11 below can only come from respawning. Leaving and rejoining then
    // shows that the restored saturation was stored as well.
    ann.set_breath(0);
    ann.respawn();
    EXPECT_EQ(ann.breath(), 11);
    ann.leave();
    EXPECT_EQ(saturation(rejoin("ann")), 20);
}

TEST_F(Status, WorkCostsSaturationEvenWithoutDamageAndThatIsSaved) {
    configure("enable_damage", "false");
    configure("hud_hunger_enable", "true");
    auto ann = join_and_wait();
    EXPECT_THAT(ann.hud().elements(), IsEmpty());

    // A round of placing and digging adds 4, so 40 rounds reach 160. The limit has to be exceeded,
    // which the next placing does: it takes one point and sets the exhaustion back to 0.
    for (int round = 0; round < 40; ++round) {
        ann.place("default:dirt", on_floor);
        ann.dig(on_floor);
    }
    EXPECT_EQ(saturation(ann), 20) << "exactly 160 costs nothing";
    ann.place("default:dirt", on_floor);
    EXPECT_EQ(hud().status["ann"].exhaustion, 0);

    restart();
    EXPECT_EQ(saturation(rejoin("ann")), 19);
}

TEST_F(Status, TimeAndWalkingCostSaturationAsTheSettingsFileSays) {
    write_package_file(
        "hud/hud.conf",
        "HUD_HUNGER_TICK = 10\nHUD_HUNGER_EXHAUST_MOVE = 100\nHUD_AIR_OFFSET = { x = 1, y = 2 }");
    auto ann = join_and_wait();
    EXPECT_EQ(bar(ann, "air_fg").offset, (Vec2{1, 2}));
    step(10);
    EXPECT_EQ(saturation(ann), 19);

    ann.report_keys({.left = true});
    // Moving adds 100 at a time here, so one count stays below the limit of 160 and a second one
    // passes it. Only about 13 seconds have gone by, too few for a second hunger tick of 10.
    step(0.3);
    EXPECT_EQ(saturation(ann), 18);
}

TEST_F(Status, ABrokenSettingsFileIsLoggedAndTheGameStarts) {
    write_package_file("hud/hud.conf", "HUD_TICK = = 3");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("hud.conf")));
    // A file that cannot be read leaves the defaults in force. With a tick of 0.1 seconds, the 0.2
    // that other tests wait is enough for a bar to follow.
    EXPECT_EQ(hud().settings.HUD_TICK, 0.1);
}

TEST_F(Status, WithoutHungerFoodHealsAndTheAirBarMovesDown) {
    configure("hud_hunger_enable", "false");
    auto ann = join_and_wait();
    EXPECT_EQ(bar(ann, "hunger_fg").value, -1);
    EXPECT_EQ(bar(ann, "air_fg").offset, (Vec2{15, -87}));

    ann.set_hp(10);
    ann.hold("default:apple");
    ann.left_click();
    EXPECT_GT(ann.hp(), 10);
}

struct TestArmor : hud::Armor {
    explicit TestArmor(Engine&) {}
    int pieces_worn(const Player&) const override { return pieces; }
    int level(const Player&) const override { return protection; }

    // Tests change these while the game runs, and the overrides above read them afresh at each
    // call.
    int pieces = 2, protection = 8;
};

TEST_F(Status, ArmourShowsWhileAnyIsWorn) {
    packages.insert(packages.begin(), package<TestArmor>("armor"));
    step(3);
    auto ann = join("ann");
    auto& armor = loaded<TestArmor>();
    // The second case has a piece without protection: the level is 0, but the background stays
    // because something is worn.
    for (const auto& [pieces, level, background] : {std::tuple{2, 8, 20}, {1, 0, 20}, {0, 0, 0}}) {
        armor.pieces = pieces;
        armor.protection = level;
        step(1);
        EXPECT_EQ(bar(ann, "armor_fg").value, level);
        EXPECT_EQ(bar(ann, "armor_bg").value, background);
    }
}

using Eating = Status;

TEST_F(Eating, FoodFeedsUpToThirtyAndIsAlwaysUsedUp) {
    auto ann = join("ann");
    ann.set_hp(10);
    set_saturation(ann, 27);
    ann.hold("default:apple 3");
    // An apple gives 2, so 27 becomes 29, and then 31 is cut to 30. The third apple adds nothing
    // and is still taken from the hand.
    for (const int expected : {29, 30, 30}) {
        ann.left_click();
        EXPECT_EQ(saturation(ann), expected);
    }
    EXPECT_TRUE(ann.wielded().empty());
    EXPECT_EQ(ann.hp(), 10);
}

TEST_F(Eating, PoisonTakesAPointEachSecondButNeverTheLast) {
    add_food_package("butchery", {"butchery:undead_meat"});
    auto ann = join("ann");
    // At 3 she is too well fed to starve and too hungry to heal, so the poison alone changes her
    // health.
    set_saturation(ann, 3);
    ann.hold("butchery:undead_meat 2");
    ann.left_click();
    // The first point goes with the bite and the next two after a second each. The repeated 17
    // shows that the poison has ended.
    for (const int expected : {19, 18, 17, 17}) {
        EXPECT_EQ(ann.hp(), expected);
        step(1);
    }
    ann.set_hp(2);
    ann.left_click();
    step(3);
    EXPECT_EQ(ann.hp(), 1);
}

TEST_F(Eating, TheBowlIsNeverLost) {
    add_food_package("wilds", {"wilds:mushroom_soup", "wilds:bowl"});
    auto ann = join("ann");
    ann.hold("wilds:mushroom_soup 3");
    ann.left_click();
    EXPECT_EQ(ann.count("wilds:bowl"), 1);

    ann.main().remove("wilds:bowl");
    // One soup has been eaten and two remain, so the hand is still occupied when the next bowl
    // comes back and finds no room. The last soup empties the hand, and its bowl goes there.
    ann.fill_up_with("default:dirt");
    ann.left_click();
    EXPECT_EQ(dropped(), (Counts{{"wilds:bowl", 1}}));
    ann.left_click();
    EXPECT_EQ(ann.wielded().stack_text(), "wilds:bowl");
}

TEST(FoodTable, HoldsEveryRowOnce) {
    int rows = 0;
    std::set<std::string> items;
    const std::vector<hud::FoodGroup> groups = hud::food_table();
    for (const hud::FoodGroup& group : groups)
        for (const hud::Food& food : group.foods) {
            // Rows are counted with their repeats while the set drops them: 185 rows less 4
            // repeats leaves 181 items.
            ++rows;
            items.insert(food.item);
        }
    EXPECT_EQ(groups.size(), 25);
    EXPECT_EQ(rows, 185);
    // Bread and pumpkin bread are rated again by a variant farming package, one berry by a second bush
    // package, and one salad stands twice.
    EXPECT_EQ(items.size(), 181);
}

struct TestVariant : hud::FarmingVariant {
    explicit TestVariant(Engine&) {}
    std::string mod() const override { return "redo"; }
};

TEST_F(Eating, RowsApplyInOrderAndOnlyWithTheirPackages) {
    add_food_package("farming",
                     {"farming:bread", "farming:carrot_gold", "farming:smoothie_raspberry", "fruit:pear"});
    const auto gain_from = [&](std::string_view food) {
        auto ann = join("ann");
        // Starting at 10 leaves room below the limit of 30, so the difference is the full gain. A
        // gain of 0 means that the food did nothing.
        set_saturation(ann, 10);
        ann.hold(food);
        ann.left_click();
        const int gain = saturation(ann) - 10;
        ann.leave();
        return gain;
    };
    EXPECT_EQ(gain_from("farming:bread"), 4);
    // The item exists, but it was registered by the package named "farming". No package "fruit" is
    // loaded, so its row does not apply.
    EXPECT_EQ(gain_from("fruit:pear"), 0);

    stop();
    packages.insert(packages.begin(), package<TestVariant>("variant"));
    // With the variant present a later row rates bread again, and 6 replaces the 4 from before.
    EXPECT_EQ(gain_from("farming:bread"), 6);
    EXPECT_EQ(gain_from("farming:smoothie_raspberry"), 0) << "there is no glass to hand back";

    auto bob = join("bob");
    bob.set_hp(5);
    bob.hold("farming:carrot_gold");
    bob.left_click();
    EXPECT_EQ(bob.hp(), 13);
}

}  // namespace
}  // namespace ostwyn
