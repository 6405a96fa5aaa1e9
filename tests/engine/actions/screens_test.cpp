/*
 * Moves stacks between a player's lists and the screens shown to them, and submits forms, then
 * checks what the server let happen. Transferring adds a detached inventory with a shelf to
 * Workshop's game; the tests reach it through the slots on the open screen, and look at the list
 * itself for the outcome.
 */
#include "tests/engine/actions/workshop.h"

namespace ostwyn {
namespace {

ui::Screen showing(const std::string& detached) {
    return {.elements = {ui::Slots{.inventory = ui::InventoryRef::detached(detached), .list = "shelf"}}};
}

struct Transferring : Workshop {
    // Makes the shop's shelf of two slots and shows it to the player. The list returned is the
    // server's own, so tests can fill it and read it past the rules.
    InventoryList& open_shelf(const TestPlayer& player, InventoryRules rules = {}) {
        InventoryList& shelf = engine().detached.create("shop", std::move(rules))["shelf"];
        shelf.resize(2);
        engine().screens.show(player, "shop", showing("shop"));
        return shelf;
    }
};

TEST_F(Transferring, StacksSplitMergeAndChangePlaces) {
    auto ann = join("ann");
    ann.main().set(0, {"test:pebble", 60});
    ann.main().set(1, {"test:pebble", 60});
    ann.main().set(2, {"test:cup", 2});

    // Slot 1 has room for 39 up to 99, so 21 pebbles stay in slot 0. One cup of two cannot change
    // places with them, but both cups can with the 99. A count below zero and a slot past the
    // list's end move nothing.
    ann.transfer(ann.own("main", 0), ann.own("main", 1));
    ann.transfer(ann.own("main", 2), ann.own("main", 0), 1);
    ann.transfer(ann.own("main", 2), ann.own("main", 1));
    ann.transfer(ann.own("main", 0), ann.own("main", 3), -5);
    ann.transfer(ann.own("main", 0), ann.own("main", 32));

    EXPECT_EQ(ann.main().get(0).stack_text(), "test:pebble 21");
    EXPECT_EQ(ann.main().get(1).stack_text(), "test:cup 2");
    EXPECT_EQ(ann.main().get(2).stack_text(), "test:pebble 99");
}

TEST_F(Transferring, OnlyOwnListsAndThoseOnTheScreenCanBeTouched) {
    auto ann = join("ann");
    ann.inventory()["hidden"].resize(1);
    ann.inventory()["hidden"].set(0, {"test:cup"});
    open_shelf(ann).set(0, {"test:cup"});
    // Taken while the screen is open, so that the same reference can be tried again once it is
    // closed.
    const SlotRef shelf = ann.shown("shelf");

    ann.transfer(ann.own("hidden", 0), ann.own("main", 0));
    ann.close_screen();
    ann.transfer(shelf, ann.own("main", 0));

    EXPECT_TRUE(ann.main().is_empty());
}

TEST_F(Transferring, RulesLimitWhatGoesAndAnExchangeNeedsBothWaysWhole) {
    auto ann = join("ann");
    Lines notices;
    // Three may go onto the shelf and none may leave it. Of ten pebbles 7 therefore stay with ann,
    // and the cup cannot be exchanged for the 3 laid down, as those would have to come out.
    InventoryList& shelf =
        open_shelf(ann, {.allow = [](const Transfer& asked) { return asked.to.empty() ? 0 : 3; },
                         .after = [&](const Transfer& done) { notices.push_back(done.stack.stack_text()); }});

    ann.put("test:pebble 10", "shelf");
    EXPECT_EQ(ann.count("test:pebble"), 7);
    ann.put("test:cup", "shelf");
    EXPECT_EQ(shelf.get(0).stack_text(), "test:pebble 3");
    EXPECT_THAT(notices, ElementsAre("test:pebble 3"));
}

TEST_F(Transferring, AnEndlessSourceKeepsItsStack) {
    auto ann = join("ann");
    InventoryList& shelf = open_shelf(ann, {.endless = true});
    shelf.set(0, {"test:cup"});
    ann.take("shelf");
    ann.take("shelf");
    // Within the shelf the endless source must not make a second cup, so its count is still 1
    // afterwards.
    ann.transfer(ann.shown("shelf", 0), ann.shown("shelf", 1));

    EXPECT_EQ(ann.count("test:cup"), 2);
    EXPECT_EQ(shelf.count("test:cup"), 1);
}

TEST_F(Transferring, TakingTheResultCraftsOnceAndOnlyWhole) {
    auto ann = join("ann");
    engine().recipes.add_shaped("test:pebble 4", {{"test:block"}}, {{"test:block", "test:cup"}});
    ann.hold("test:block 3");
    ann.transfer(ann.own("main", 0), ann.own("craft", 4));
    const SlotRef result = ann.own("craft_result", 0);
    EXPECT_EQ(ann.sees_in(result).stack_text(), "test:pebble 4");

    // Four more pebbles would make 101, over the 99 of a stack, so nothing is crafted; nor can
    // anything be laid into the result. The three blocks stay.
    ann.main().set(5, {"test:pebble", 97});
    ann.transfer(result, ann.own("main", 5));
    ann.transfer(ann.own("main", 5), result);
    EXPECT_EQ(ann.sees_in(ann.own("craft", 4)).count, 3);

    // One is asked for, but the result goes whole: 4 pebbles, with a cup in return for the block
    // used up.
    ann.transfer(result, ann.own("main", 6), 1);
    EXPECT_EQ(ann.main().get(6).count, 4);
    EXPECT_EQ(ann.count("test:cup"), 1);
    EXPECT_EQ(ann.sees_in(ann.own("craft", 4)).count, 2);

    // The pebbles now lie in the grid beside the last block, which no longer fits the recipe, so
    // the result is empty.
    ann.transfer(result, ann.own("craft", 0));
    EXPECT_EQ(ann.sees_in(ann.own("craft", 0)).stack_text(), "test:pebble 4");
    EXPECT_TRUE(ann.sees_in(result).empty());
}

TEST_F(Transferring, WhatAPlayerLaidOutComesBackEvenAfterACrash) {
    auto ann = join("ann"), bob = join("bob");
    for (const TestPlayer& player : {ann, bob}) {
        engine().detached.create_for(player, "counter", {}, {"shelf"})["shelf"].resize(1);
        engine().screens.show(player, "counter", showing("counter"));
        player.put("test:cup 2", "shelf");
    }
    // Bob leaves in good order while ann is still there at the crash; both must get their cups
    // back. The restart further down shows that ann's are not handed out a second time.
    bob.leave();
    step(3);
    crash();

    EXPECT_EQ(rejoin("ann").count("test:cup"), 2);
    EXPECT_EQ(rejoin("bob").count("test:cup"), 2);
    restart();
    EXPECT_EQ(rejoin("ann").count("test:cup"), 2);
}

TEST_F(Transferring, ANodesScreenDoesNotWorkFromAfar) {
    int submissions = 0;
    add_node("test:box", {.on_submit = [&](auto&&...) { ++submissions; }});
    auto ann = join("ann");
    set_node(on_floor, "test:box");
    const ui::Screen screen{
        .elements = {ui::Slots{.inventory = ui::InventoryRef::node(on_floor), .list = "shelf"}}};
    meta_at(on_floor).set_node_screen(screen);
    meta_at(on_floor).list("shelf").resize(1);
    meta_at(on_floor).list("shelf").set(0, {"test:cup", 5});
    const Vec3 afar{0, 0.5, -20};

    ann.right_click(on_floor);
    // Near enough for the node's screen to work still: the one cup taken here is the one counted
    // at the end.
    ann.stand_at({0, 0.5, -5});
    ann.take("shelf", 0, 1);
    ann.stand_at(afar);
    ann.submit({});
    EXPECT_EQ(submissions, 0);
    EXPECT_FALSE(ann.has_screen_open());

    // The same slots on a screen shown by name, not opened from the node: the node's inventory is
    // still out of reach from afar, so the count stays at 1.
    engine().screens.show(ann, "named", screen);
    ann.take("shelf");
    EXPECT_EQ(ann.count("test:cup"), 1);
}

using Submitting = Workshop;

TEST_F(Submitting, GoesToTheScreenThatIsOpen) {
    auto ann = join("ann");
    Lines seen;
    engine().screens.on_submit.add([&](const Submission& got) {
        seen.push_back(concat(got.screen_name, got.closed ? " closed" : " sent ", got.fields.text("word")));
    });
    const ui::Screen form{.elements = {ui::Button{.name = "stay"}, ui::Button{.name = "go", .exit = true}}};

    engine().screens.show(ann, "form", form);
    ann.press("stay", {{"word", "one"}});
    // A byte that is not UTF-8, and then a field one character over the limit: neither submission
    // reaches the hook.
    ann.submit({{"word", "\xff"}});
    ann.submit({{"word", std::string(max_field_length + 1, 'x')}});
    // The exit button closes the form with the submission itself, without a separate "closed".
    // What is sent next finds no screen open and so carries an empty name.
    ann.press("go", {{"word", "two"}});
    ann.submit({{"word", "three"}});
    engine().screens.show(ann, "form", form);
    ann.close_screen();

    EXPECT_THAT(seen, ElementsAre("form sent one", "form sent two", " sent three", "form closed"));
}

}  // namespace
}  // namespace ostwyn
