/*
 * Puts simulated players to work on chests, furnaces and signs, and compares the items moved, the
 * node names, the metadata and the log lines with exact expectations. A test acts through a
 * player's screen or writes straight into the metadata of the cell on_floor. The furnace tests
 * share helpers tied to that one cell and move time on with step(). Reading logged() also empties
 * it, so a check sees just the lines added since the read before.
 */
#include "mods/default/furnace.h"
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Containers : GameTest {
    Containers() : GameTest(only({"default"})) {}
};

using Chests = Containers;

TEST_F(Chests, AnyoneUsesAChestAndItIsDugOnlyWhenEmpty) {
    auto ann = join("ann"), bob = join("bob");
    ann.place("default:chest", on_floor);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Chest");

    bob.right_click(on_floor);
    bob.put("default:dirt 5", "main");
    bob.transfer(bob.shown("main", 0), bob.shown("main", 31));
    // The five dirt lie in slot 31 now, so the test for emptiness has to look beyond the first
    // slot.
    EXPECT_FALSE(ann.dig(on_floor));
    bob.take("main", 31);

    EXPECT_EQ(bob.count("default:dirt"), 5);
    EXPECT_THAT(logged(),
                ElementsAre("bob moves stuff to chest at (0,1,0)", "bob moves stuff in chest at (0,1,0)",
                            "bob takes stuff from chest at (0,1,0)"));
    EXPECT_TRUE(ann.dig(on_floor));
    EXPECT_EQ(ann.count("default:chest"), 1);
    // Bob did not close the chest's screen himself; digging the chest closes it.
    EXPECT_FALSE(bob.has_screen_open());
}

TEST_F(Chests, LockedChestIsItsOwnersAlone) {
    auto ann = join("ann"), bob = join("bob");
    ann.place("default:chest_locked", on_floor);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Locked Chest (owned by ann)");

    bob.right_click(on_floor);
    EXPECT_FALSE(bob.has_screen_open());
    EXPECT_FALSE(bob.dig(on_floor));

    ann.right_click(on_floor);
    EXPECT_EQ(ann.screen_name(), "default:chest_locked");
    ann.put("default:diamond", "main");
    EXPECT_FALSE(ann.dig(on_floor));
    ann.take("main");
    EXPECT_THAT(logged(), ElementsAre("ann moves stuff to locked chest at (0,1,0)",
                                      "ann takes stuff from locked chest at (0,1,0)"));
    EXPECT_TRUE(ann.dig(on_floor));
}

TEST_F(Chests, AScreenLeftOpenGivesNoWayIntoTheNextOwnersChest) {
    auto ann = join("ann"), bob = join("bob");
    bob.place("default:chest_locked", on_floor);
    bob.right_click(on_floor);
    ASSERT_TRUE(bob.dig(on_floor));
    ann.place("default:chest_locked", on_floor);
    // Filled directly, so no line about ann moving stuff gets into the log.
    meta_at(on_floor).list("main").set(0, {"default:diamond"});

    // Bob's screen was opened on his own chest. The take is judged by the chest that stands there
    // now, so it is refused and logged with ann as the owner.
    bob.take("main");

    EXPECT_EQ(bob.count("default:diamond"), 0);
    EXPECT_THAT(logged(), ElementsAre("bob tried to access a locked chest belonging to ann at (0,1,0)"));
}

struct Furnace : Containers {
    TestPlayer open_furnace() {
        auto ann = join("ann");
        ann.place("default:furnace", on_floor);
        ann.right_click(on_floor);
        return ann;
    }
    std::string in(std::string_view list) { return meta_at(on_floor).list(list).get(0).stack_text(); }
    std::string hover_text() { return meta_at(on_floor).hover_text(); }
};

TEST_F(Furnace, BurnsOneCoalForFortySecondsAndCooksMeanwhile) {
    auto ann = open_furnace();
    EXPECT_EQ(hover_text(), "Furnace");
    step(1);
    EXPECT_EQ(hover_text(), "Furnace out of fuel");
    EXPECT_EQ(meta_at(on_floor).text("fuel_totaltime"), "0");

    ann.put("default:iron_lump 20", "src");
    ann.put("default:coal_lump", "fuel");
    // This run lights the coal: the lump leaves the slot, but the text is still that of the run
    // before, and none of the 40 seconds is counted yet.
    step(1);
    EXPECT_EQ(in("fuel"), "");
    EXPECT_EQ(hover_text(), "Furnace out of fuel");

    // One second has burnt: 1 / 40 * 100 = 2.5, cut to 2. After 38 more it is 39 / 40 * 100 =
    // 97.5, cut to 97.
    step(1);
    EXPECT_EQ(hover_text(), "Furnace active: 2%");
    EXPECT_EQ(meta_at(on_floor).text("perc"), "1");
    EXPECT_EQ(name_at(on_floor), "default:furnace_active");
    EXPECT_EQ(ann.screen(), default_::get_furnace_active_formspec(2));

    step(38);
    EXPECT_EQ(hover_text(), "Furnace active: 97%");
    EXPECT_EQ(meta_at(on_floor).text("perc"), "20");

    // The fortieth second ends the fuel. Of the 20 lumps 13 have become ingots and 7 wait, and
    // ann's open screen follows the node back to its inactive form.
    step(1);
    EXPECT_EQ(hover_text(), "Furnace out of fuel");
    EXPECT_EQ(name_at(on_floor), "default:furnace");
    EXPECT_EQ(ann.screen(), default_::furnace_inactive_formspec());
    EXPECT_EQ(in("dst"), "default:steel_ingot 13");
    EXPECT_EQ(in("src"), "default:iron_lump 7");
}

TEST_F(Furnace, TakesOnlyFuelAsFuelAndNothingIntoItsOutput) {
    auto ann = open_furnace();
    ann.put("default:stick", "fuel");
    ann.put("default:wood", "dst");
    EXPECT_TRUE(meta_at(on_floor).inventory().is_empty());

    ann.put("default:wood", "fuel");
    EXPECT_EQ(hover_text(), "Furnace is empty");
    ann.put("default:stick", "src");
    // Both slots are taken by different items, so the move would be an exchange. As one half of it
    // is not allowed, neither half happens.
    ann.transfer(ann.shown("fuel"), ann.shown("src"));
    step(5);
    EXPECT_EQ(in("fuel"), "default:wood")
        << "the stick is no fuel to change places with, and nothing to cook";
}

TEST_F(Furnace, KeepsItsFuelOnceNothingIsLeftToCook) {
    auto ann = open_furnace();
    ann.put("default:sand", "src");
    ann.put("default:apple 2", "fuel");
    step(10);

    EXPECT_EQ(in("dst"), "default:glass");
    EXPECT_EQ(in("fuel"), "default:apple");
    EXPECT_EQ(hover_text(), "Furnace is empty");
    // Even with a stone pick in hand the dig is refused, as the glass and an apple are still
    // inside.
    ann.hold("default:pick_stone");
    EXPECT_FALSE(ann.dig(on_floor));
}

TEST_F(Furnace, AFullOutputHoldsTheSourceBackAndAFuelLeavesItsReplacement) {
    add_package("lamps",
                [](Engine& engine) { engine.recipes.add_fuel("default:diamond", 50, "default:stick"); });
    auto ann = open_furnace();
    // Four slots of dirt leave no room for glass, so the sand stays where it is while the fuel
    // burns on.
    for (int slot = 0; slot < 4; ++slot) meta_at(on_floor).list("dst").set(slot, {"default:dirt"});
    ann.put("default:sand", "src");
    ann.put("default:diamond", "fuel");
    // The first run lights the diamond and 29 follow. As a double, 29 / 50 * 100 falls just under
    // 58 and is cut to 57, whereas 29 * 100 / 50 would give 58.
    step(30);

    EXPECT_EQ(in("src"), "default:sand");
    EXPECT_EQ(in("fuel"), "default:stick");
    EXPECT_EQ(hover_text(), "Furnace active: 57%") << "29 / 50 * 100, the division first";
}

TEST_F(Furnace, ShowsTheShareOfItsFuelThatHasBurnt) {
    add_package("lamps", [](Engine& engine) {
        engine.recipes.add_fuel("default:diamond", 1);
        engine.recipes.add_fuel("default:mese", 2);
    });
    // The hover text after each of five runs. With two mese of 2 seconds, run 1 lights the first,
    // run 2 shows 1 / 2 = 50%, run 3 uses it up and lights the second without changing the text,
    // run 4 shows 50% again and run 5 finds no fuel. The coal block reads 0% after 3 seconds and
    // 1% after 4, so it lasts over 300 seconds and at most 400.
    const struct {
        const char* fuel;
        Lines shown;
    } cases[] = {
        {"default:coalblock",
         {"Furnace", "Furnace active: 0%", "Furnace active: 0%", "Furnace active: 0%", "Furnace active: 1%"}},
        {"default:mese 2",
         {"Furnace", "Furnace active: 50%", "Furnace active: 50%", "Furnace active: 50%",
          "Furnace out of fuel"}},
        {"default:diamond 5", {"Furnace", "Furnace", "Furnace", "Furnace", "Furnace"}},
    };
    auto ann = open_furnace();
    for (const auto& [fuel, shown] : cases) {
        SCOPED_TRACE(fuel);
        // A fresh node starts with empty lists and its first text, so nothing of the previous case
        // carries over.
        set_node(on_floor, "default:furnace");
        ann.right_click(on_floor);
        ann.put("default:iron_lump 9", "src");
        ann.put(fuel, "fuel");
        Lines seen;
        for (std::size_t run = 0; run < shown.size(); ++run) {
            step(1);
            seen.push_back(hover_text());
            if (hover_text() == "Furnace active: 0%") {
                EXPECT_EQ(meta_at(on_floor).text("perc"), "0");
            }
        }
        EXPECT_EQ(seen, shown);
    }
    EXPECT_EQ(name_at(on_floor), "default:furnace") << "a fuel of one second burns out in the run it is lit";
    EXPECT_EQ(in("dst"), "default:steel_ingot") << "though it cooks all the same";
}

TEST_F(Furnace, FinishingTheLastItemAsTheFuelEndsKeepsTheRestOfTheFuel) {
    add_package("lamps", [](Engine& engine) { engine.recipes.add_fuel("default:diamond", 3); });
    auto ann = open_furnace();
    ann.put("default:sand", "src");
    ann.put("default:diamond 2", "fuel");
    // Run 1 lights a diamond, and run 4 brings its third second, in which the glass is finished
    // too. The source has to be looked at after that glass is made, or the second diamond would be
    // lit for nothing.
    step(4);

    EXPECT_EQ(in("dst"), "default:glass");
    EXPECT_EQ(in("fuel"), "default:diamond");
    EXPECT_EQ(hover_text(), "Furnace is empty");
    EXPECT_EQ(meta_at(on_floor).text("perc"), "0");
    EXPECT_EQ(name_at(on_floor), "default:furnace");
}

TEST_F(Furnace, OneWithoutListsJustStandsThere) {
    join("ann");
    // swap() changes the node without giving it the lists a placed furnace has. The furnace's run
    // has to cope with that and still put the fire out.
    engine().map.swap(on_floor, "default:furnace_active");
    step(2);
    EXPECT_EQ(name_at(on_floor), "default:furnace");
}

using Signs = Containers;

TEST_F(Signs, KeepWhatWasLastSubmitted) {
    auto ann = join("ann");
    ann.place("default:sign_wall", on_floor);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "\"\"");

    ann.right_click(on_floor);
    ann.submit({{"text", "Keep out"}}, true);
    EXPECT_THAT(logged(), ElementsAre("ann wrote \"Keep out\" to sign at (0,1,0)"));

    ann.right_click(on_floor);
    EXPECT_EQ(ann.screen().all<ui::TextField>().at(0).text, "Keep out");
    ann.close_screen();
    EXPECT_EQ(meta_at(on_floor).hover_text(), "\"Keep out\"");

    const Pos beside = on_floor + Pos{1, 0, 0};
    ann.place("default:sign_wall", beside);
    ann.right_click(beside);
    ann.submit({{"text", "Gone"}});
    // The screen is still open and takes a second submission. One without a text field empties the
    // sign instead of being ignored.
    ann.submit({});
    EXPECT_EQ(meta_at(beside).text("text"), "");
    EXPECT_EQ(meta_at(beside).hover_text(), "\"\"");
    ann.close_screen();
    EXPECT_THAT(logged(),
                ElementsAre("ann wrote \"Gone\" to sign at (1,1,0)", "ann wrote \"\" to sign at (1,1,0)"));

    ann.right_click(on_floor);
    // Protection comes in after the screen was opened, so the refusal has to come from a check
    // made when the text is submitted.
    engine().protection.wrap([](Pos, std::string_view, const auto&) { return true; });
    ann.submit({{"text", "Welcome"}});
    EXPECT_EQ(meta_at(on_floor).text("text"), "Keep out");
    EXPECT_THAT(logged(), IsEmpty());
}

}  // namespace
}  // namespace ostwyn
