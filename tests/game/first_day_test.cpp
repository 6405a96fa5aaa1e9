/*
 * Plays on generated land, first as a player who has to find and make all she needs, then as one
 * who watches the land change. The helpers turn an aim such as crafting a pattern into transfers,
 * clicks and steps of time, and look up slots anew because each transfer may move or use up a
 * stack. The steps of the first test feed one another, so the amounts gathered must cover what is
 * crafted later. The second test arranges its own plot, since terrain could disturb what it
 * measures.
 */
#include <algorithm>

#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

/// Ann's way from bare hands to steel on generated terrain. She is given nothing, and only ever acts through
/// requests.
struct FirstDay : DrivenGame {
    FirstDay() { options.flat = false; }

    /// The first slot that holds the item, or for "" the first empty one.
    int slot_of(const std::string& item) {
        // Read again at each call, because a slot found earlier may hold something else by now.
        const Value::List slots = as("ann", "player")["lists"]["main"].list();
        const auto found =
            std::ranges::find(slots, item, [](const Value& stack) { return stack_from(stack).name; });
        if (found == slots.end()) throw std::runtime_error("ann has no " + item);
        // Requests count slots from 1, so the stack at index 0 is in slot 1.
        return static_cast<int>(found - slots.begin()) + 1;
    }
    void transfer(const Value& from, const Value& to, std::optional<int> count = std::nullopt) {
        as("ann", "transfer", {{"from", from}, {"to", to}, {"count", count}});
    }
    // Ann never selects another slot in these tests, so what lies in slot 1 is what she holds.
    void wield(const std::string& item) { transfer(own("main", slot_of(item)), own("main", 1)); }

    void craft(std::string_view pattern, const std::map<char, std::string>& key, int times = 1) {
        for (int cell = 0; cell < std::ssize(pattern); ++cell)
            if (pattern[cell] != '.')
                transfer(own("main", slot_of(key.at(pattern[cell]))), own("craft", cell + 1), times);
        // Chosen once, after the grid is laid, so that the results of all rounds pile up in one
        // slot.
        const Value into = own("main", slot_of(""));
        for (int time = 0; time < times; ++time) transfer(own("craft_result", 1), into);
    }

    /// Goes to each of the nearest nodes of the kind, digs it and picks up what it drops.
    void gather(const std::string& kind, int count) {
        for (int dug = 0; dug < count; ++dug) {
            const Pos pos =
                engine().map.find_near(cell_of(engine().players.find("ann").position()), 48, {kind}).value();
            // She stands in the node's own cell, with her feet at its bottom, so that the drop
            // lies within her reach during the step below.
            as("ann", "pose", {{"pos", pos.centre().raised(-0.5)}});
            as("ann", "dig", {{"under", pos}});
            ask("step", {{"seconds", 0.25}});
            // A node that is still there would be found as the nearest again, so the digging stops
            // here.
            ASSERT_NE(name_at(pos), kind);
        }
    }

    // The first click, on the node below, places the item into `pos`, and the second, on the item
    // itself, opens its screen for `shown`.
    void place_and_open(const std::string& item, Pos pos) {
        wield(item);
        as("ann", "right", {{"under", pos.below()}, {"above", pos}});
        as("ann", "right", {{"under", pos}, {"above", pos.above()}});
    }
};

TEST_F(FirstDay, FromBareHandsToSteelInALockedChest) {
    as("ann", "join");
    const Vec3 home = as("ann", "player")["pos"].point().value();
    const Pos furnace = cell_of(home), chest = furnace.above();
    EXPECT_TRUE(node_at(furnace.below()).kind().walkable);
    EXPECT_EQ(ask("node", {{"pos", chest}})["light"], Value(15));

    const std::map<char, std::string> key{{'T', "default:tree"},
                                          {'W', "default:wood"},
                                          {'K', "default:stick"},
                                          {'C', "default:cobble"},
                                          {'S', "default:steel_ingot"}};
    // The planks of four trunks must cover 12: one for sticks, three for the first pick and eight
    // for the chest. That one plank has to give the four sticks of both picks.
    gather("default:tree", 4);
    craft("T", key, 4);
    craft("W", key);
    craft("WWW.K..K.", key);
    wield("default:pick_wood");
    // Eleven cobbles are needed, three for the stone pick and eight for the furnace.
    gather("default:stone", 11);
    gather("default:stone_with_coal", 1);
    craft("CCC.K..K.", key);
    wield("default:pick_stone");
    gather("default:stone_with_iron", 2);

    // Back within reach of home, but beside the two cells that the furnace and the chest are to
    // fill.
    as("ann", "pose", {{"pos", home + Vec3{1, 1, 0}}});
    craft("CCCC.CCCC", key);
    place_and_open("default:furnace", furnace);
    transfer(own("main", slot_of("default:iron_lump")), shown("src"));
    transfer(own("main", slot_of("default:coal_lump")), shown("fuel"));
    // Long enough to smelt both lumps: one ingot goes into making the chest, the other is locked
    // up in it.
    ask("step", {{"seconds", 8}});
    transfer(shown("dst"), own("main", slot_of("")));
    as("ann", "close");

    craft("WWWWSWWWW", key);
    // Sneaking makes the click on the furnace place the chest instead of opening the furnace. It
    // also affects the second click of the helper, so the chest is clicked again once the key is
    // released.
    as("ann", "pose", {{"keys", Value::List{"sneak"}}});
    place_and_open("default:chest_locked", chest);
    as("ann", "pose", {{"keys", Value::List{}}});
    as("ann", "right", {{"under", chest}, {"above", chest.above()}});
    transfer(own("main", slot_of("default:steel_ingot")), shown("main"));

    restart();
    as("bob", "join", {{"pos", home + Vec3{1, 1, 0}}});
    as("bob", "right", {{"under", chest}, {"above", chest.above()}});
    EXPECT_TRUE(as("bob", "player")["screen"].is_nil());
    // The request itself succeeds, and the ingot found in the chest below shows that bob got
    // nothing.
    as("bob", "transfer", {{"from", shown("main")}, {"to", own("main", 1)}});

    const Value kept = ask("node", {{"pos", chest}});
    EXPECT_EQ(kept["meta"]["owner"], Value("ann"));
    EXPECT_EQ(stack_from(kept["lists"]["main"].list().at(0)).stack_text(), "default:steel_ingot");
    EXPECT_EQ(ask("node", {{"pos", furnace}})["name"], Value("default:furnace_active"));
    as("ann", "join");
    // Her own list has to outlast the restart too; `slot_of` throws if the pick is gone.
    EXPECT_GT(slot_of("default:pick_stone"), 0);
}

TEST_F(FirstDay, NewLandIsDecoratedAndChangesByItself) {
    // A box of 560 by 80 by 560 cells, large enough to expect even the rarer decorations in it.
    const Value land = ask("count", {{"min", Pos{-272, -32, -272}}, {"max", Pos{287, 47, 287}}});
    const auto found = [&](std::initializer_list<std::string> kinds) {
        double cells = 0;
        // A kind that does not occur has no entry in the reply and counts as 0.
        for (const std::string& kind : kinds) cells += land[kind].number().value_or(0);
        return cells;
    };
    EXPECT_GT(found({"default:stone_with_coal"}), 0);
    EXPECT_GT(found({"default:stone_with_iron"}), 0);
    EXPECT_GT(found({"default:papyrus"}), 0);
    EXPECT_GT(found({"default:cactus"}), 0);
    EXPECT_GT(found({"default:grass_1", "default:grass_2", "default:grass_3", "default:grass_4",
                     "default:grass_5"}),
              0);
    EXPECT_GT(found({"flowers:tulip", "flowers:rose", "flowers:dandelion_yellow", "flowers:dandelion_white",
                     "flowers:geranium", "flowers:viola"}),
              0);

    // A plot of dirt, cleared wide enough that no tree of the land holds the leaves of Ann's.
    as("ann", "join");
    const Pos plot = cell_of(as("ann", "player")["pos"].point().value()).below();
    ask("fill", {{"min", plot + Pos{-8, 1, -8}}, {"max", plot + Pos{8, 16, 8}}, {"name", "air"}});
    ask("fill", {{"min", plot + Pos{-8, 0, -8}}, {"max", plot + Pos{8, 0, 8}}, {"name", "default:dirt"}});
    carry("ann", {"default:sapling"});
    // Two cells to the side, so that she does not stand where the sapling goes.
    as("ann", "pose", {{"pos", plot.above().centre().raised(-0.5) + Vec3{2, 0, 0}}});
    click("ann", "right", plot);
    ASSERT_EQ(name_at(plot.above()), "default:sapling");
    // Growth comes at no fixed time, so up to 6000 seconds pass, in steps that end as soon as the
    // sapling has changed.
    for (int waited = 0; waited < 60 && name_at(plot.above()) == "default:sapling"; ++waited)
        ask("step", {{"seconds", 100}});
    ASSERT_EQ(name_at(plot.above()), "default:tree");

    const Area crown = Area::around(plot.above(5), 3);
    const auto foliage = [&] {
        return count_nodes(crown, "default:leaves") + count_nodes(crown, "default:apple");
    };
    EXPECT_GT(foliage(), 20);
    // Digs upwards from the ground and ends at the first cell that is not trunk, which leaves the
    // leaves with nothing to hold them.
    for (Pos trunk = plot.above(); name_at(trunk) == "default:tree"; trunk = trunk.above()) {
        as("ann", "pose", {{"pos", trunk.centre().raised(-0.5)}});
        as("ann", "dig", {{"under", trunk}});
    }
    for (int waited = 0; waited < 30 && foliage() > 0; ++waited) ask("step", {{"seconds", 10}});
    EXPECT_EQ(foliage(), 0);

    // Lava that meets water: a source becomes obsidian and a flow stone.
    const Pos pool = plot + Pos{-5, 0, -5};
    ask("fill", {{"min", pool}, {"max", pool}, {"name", "default:lava_source"}});
    ask("fill",
        {{"min", pool + Pos{2, 0, 0}}, {"max", pool + Pos{2, 0, 0}}, {"name", "default:lava_flowing"}});
    // The water comes last, into the cell between the two lavas, so that it touches both at once.
    ask("fill",
        {{"min", pool + Pos{1, 0, 0}}, {"max", pool + Pos{1, 0, 0}}, {"name", "default:water_source"}});
    ask("step", {{"seconds", 2}});
    EXPECT_EQ(name_at(pool), "default:obsidian");
    EXPECT_EQ(name_at(pool + Pos{2, 0, 0}), "default:stone");
}

}  // namespace
}  // namespace ostwyn
