/*
 * Checks the item registry: how names, aliases and groups lead to kinds, and how definitions
 * decide digging, drops, wear and shapes. A name gets its kind on first use and registering fills
 * in that same kind, so references and ids taken early stay valid. Digging compares a node's
 * groups with a tool's ratings and levels, where the tool named ":" is the hand. Answers must
 * follow later registrations and amendments, so some tests ask, change a definition and ask again.
 */
#include "engine/items/items.h"

#include <gmock/gmock.h>

#include "engine/core/facing.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;

TEST(Items, ReplacingAKindKeepsItsAddressAndId) {
    Items items;
    // Asking for the id already creates the kind, though find gives nothing until the name is
    // registered.
    const KindId id = items.id_of("t:lamp");
    const ItemDef& lamp = items.kind(id);
    EXPECT_FALSE(items.find("t:lamp"));

    items.register_node("t:lamp", {.light = 3});
    EXPECT_THROW(items.register_node("t:lamp", {}), std::invalid_argument);
    // The leading colon allows an existing definition to be replaced; without it the call throws,
    // as above.
    items.register_node(":t:lamp", {.light = 9});

    EXPECT_EQ(items.find("t:lamp"), &lamp);
    EXPECT_EQ(lamp.id, id);
    EXPECT_EQ(items.traits()[id].light, 9);
    EXPECT_EQ(std::ranges::count(items.all(), &lamp), 1);
}

TEST(Items, AliasesResolveButNeverHideARegisteredItem) {
    Items items;
    items.register_alias("t:stone", "air");
    // A registered node wins over an alias of the same name, whether the alias was set before it
    // or is set after it.
    items.register_node("t:stone", {});
    items.register_alias("t:stone", "air");
    // The chain is set up back to front: old leads nowhere until the next line, yet oldest must
    // end at t:stone.
    items.register_alias("oldest", "old");
    items.register_alias("old", "t:stone");
    // An alias of itself must not loop; it ends at an unregistered kind.
    items.register_alias("circle", "circle");

    EXPECT_EQ(items.resolve("oldest"), "t:stone");
    EXPECT_EQ(items.id_of("old"), items.find("t:stone")->id);
    EXPECT_FALSE(items.kind("circle").is_registered());
}

TEST(Items, GroupEntriesNeedEveryGroupAndFollowChanges) {
    Items items;
    // A rating of 0 counts as not being in the group, so the plank is not flammable until it is
    // amended to 2.
    items.register_node("t:plank", {.groups = {{"wood", 1}, {"flammable", 0}}});
    const auto is_member = [&](const char* entry) {
        return items.kinds({entry}).contains(items.id_of("t:plank"));
    };
    EXPECT_TRUE(is_member("group:wood"));
    EXPECT_FALSE(is_member("group:wood,flammable"));

    items.amend("t:plank", [](ItemDef& plank) { plank.groups["flammable"] = 2; });
    EXPECT_TRUE(is_member("group:wood,flammable"));
    items.register_node("t:log", {.groups = {{"wood", 1}, {"flammable", 1}}});
    EXPECT_TRUE(items.matches("t:log", "group:wood,flammable"));
}

TEST(Items, AnUnknownKindCanBeDugByHandAndDropsItself) {
    Items items;
    Random random(1);
    const ItemDef& relic = items.kind(items.id_of("gone:relic"));
    EXPECT_EQ(items.dig_cost("", relic).value().seconds, 0.5);
    EXPECT_THAT(items.drops(relic, random), ElementsAre(ItemStack{"gone:relic"}));
}

TEST(Items, DiggingTakesTheToolsQuickestWayOrElseTheHand) {
    Items items;
    items.register_tool(
        ":", {.tool = ToolCapabilities{.digs = {{"crumbly", {.seconds = {{3, 0.7}}, .uses = 5}}}}});
    items.register_tool(
        "t:pick", {.tool = ToolCapabilities{
                       .digs = {{"cracky", {{{2, 2.0}, {3, 1.0}}, 15, 1}}, {"snappy", {{{1, 1.5}}, 0, 1}}}}});
    // In the first case cracky 3 takes 1.0 against snappy's 1.5, and one of 15 uses costs 65535 /
    // 15 = 4369. In the second cracky 2 takes 2.0, so snappy wins, and 0 uses means no wear.
    // dig_immediate 3 needs no time and costs no wear. The pick cannot dig crumbly, so the hand
    // does, without wear despite its 5 uses.
    const struct {
        Groups node;
        double seconds, wear;
    } cases[] = {
        {{{"cracky", 3}, {"snappy", 1}, {"level", 1}}, 1.0, 4369},
        {{{"cracky", 2}, {"snappy", 1}}, 1.5, 0},
        {{{"cracky", 3}, {"dig_immediate", 3}}, 0, 0},
        {{{"crumbly", 3}}, 0.7, 0},
    };
    for (const auto& [node, seconds, wear] : cases) {
        const DigCost cost = items.dig_cost("t:pick", {.groups = node}).value();
        EXPECT_EQ(std::pair(cost.seconds, cost.wear), std::pair(seconds, wear));
    }
    // The pick lists no time for cracky 1, and level 2 is above its highest level, 1.
    EXPECT_FALSE(items.dig_cost("t:pick", {.groups = {{"cracky", 1}}}));
    EXPECT_FALSE(items.dig_cost("t:pick", {.groups = {{"cracky", 3}, {"level", 2}}}));
}

TEST(Items, AKindCanBeDugWhereTheHandOrSomeToolFinishesTheDig) {
    Items items;
    items.register_tool(":", {.tool = ToolCapabilities{.digs = {{"crumbly", {.seconds = {{3, 0.7}}}}}}});
    items.register_tool("t:pick", {.tool = ToolCapabilities{.digs = {{"cracky", {{{3, 1.0}}, 10, 1}}}}});
    items.register_craft_item("t:stick", {});
    // Cobble's level 1 is just within the pick's reach and obsidian's level 2 is not. Granite's
    // rating 1 has no time listed, and water is refused by its own flag although the hand digs
    // crumbly 3.
    const struct {
        const char* name;
        ItemDef node;
        bool dug;
    } cases[] = {
        {"t:dirt", {.groups = {{"crumbly", 3}}}, true},
        {"t:cobble", {.groups = {{"cracky", 3}, {"level", 1}}}, true},
        {"t:twig", {.groups = {{"dig_immediate", 2}}}, true},
        {"t:obsidian", {.groups = {{"cracky", 3}, {"level", 2}}}, false},
        {"t:granite", {.groups = {{"cracky", 1}}}, false},
        {"t:flag", {.groups = {{"immortal", 1}}}, false},
        {"t:water", {.groups = {{"crumbly", 3}}, .diggable = false}, false},
    };
    for (const auto& [name, node, dug] : cases) {
        items.register_node(name, node);
        EXPECT_EQ(items.can_be_dug(items.find(name)->id), dug) << name;
    }
    EXPECT_TRUE(items.can_be_dug(items.id_of("gone:relic")));
    EXPECT_FALSE(items.can_be_dug(items.find("air")->id));

    // What was answered follows tools registered later and definitions changed since.
    items.register_tool("t:drill",
                        {.tool = ToolCapabilities{.digs = {{"cracky", {{{1, 4.0}, {3, 1.0}}, 0, 3}}}}});
    // The drill goes up to level 3 and lists a time for cracky 1, the two things the pick lacked.
    EXPECT_TRUE(items.can_be_dug(items.find("t:obsidian")->id));
    EXPECT_TRUE(items.can_be_dug(items.find("t:granite")->id));
    items.amend("t:dirt", [](ItemDef& dirt) { dirt.groups = {{"immortal", 1}}; });
    EXPECT_FALSE(items.can_be_dug(items.find("t:dirt")->id));
}

TEST(Items, AKindCanBeChangedWhereItCanBeDugOrPlacedOver) {
    Items items;
    items.register_tool(":", {.tool = ToolCapabilities{.digs = {{"crumbly", {.seconds = {{3, 0.7}}}}}}});
    // One of the two ways is enough: water cannot be dug but can be placed over. The spawner is
    // not replaceable, and its group gives the hand nothing to dig by.
    const struct {
        const char* name;
        ItemDef node;
        bool changed;
    } cases[] = {
        {"t:dirt", {.groups = {{"crumbly", 3}}}, true},
        {"t:water", {.diggable = false, .replaceable = true}, true},
        {"t:grass", {.groups = {{"crumbly", 3}}, .replaceable = true}, true},
        {"t:flag", {.groups = {{"immortal", 1}}}, false},
        {"t:spawner", {.groups = {{"falling_node", 1}}}, false},
    };
    for (const auto& [name, node, changed] : cases) {
        items.register_node(name, node);
        EXPECT_EQ(items.can_be_changed(items.find(name)->id), changed) << name;
    }
    // Air cannot be dug but can be placed over, while ignore allows neither.
    EXPECT_TRUE(items.can_be_changed(items.find("air")->id));
    EXPECT_FALSE(items.can_be_changed(items.find("ignore")->id));
    EXPECT_TRUE(items.can_be_changed(items.id_of("gone:relic")));
}

TEST(Items, OnlyToolsWearAndTheyBreakPastTheLimit) {
    Items items;
    items.register_tool("t:pick", {});
    items.register_craft_item("t:stick", {});
    ItemStack pick{"t:pick"}, stick{"t:stick"};

    items.add_wear(stick, 1e30);
    EXPECT_EQ(stick, ItemStack{"t:stick"});
    // The fraction is cut off, so the pick stays whole at exactly max_wear; one more point breaks
    // it and leaves the empty stack.
    items.add_wear(pick, max_wear + 0.9);
    EXPECT_EQ(pick.wear, max_wear);
    items.add_wear(pick, 1);
    EXPECT_EQ(pick, ItemStack());
}

TEST(Items, DropListsGiveTheFirstWinnerOrEveryWinner) {
    const Items items;
    Random random(1);
    // The sapling wins one time in four, the leaves every time. one_of stops at the first winner,
    // so it gives leaves only when the sapling loses, while each_of gives both in about 250 of
    // 1000 rounds.
    const std::vector<Drop::Entry> entries = {{"t:sapling", 4}, {"t:leaves 2"}};
    int saplings = 0, pairs = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto one = items.drops({.drop = Drop::one_of(entries)}, random);
        ASSERT_EQ(one.size(), 1U);
        saplings += one[0].name == "t:sapling";
        pairs += items.drops({.drop = Drop::each_of(entries)}, random).size() == 2;
    }
    EXPECT_NEAR(saplings, 250, 50);
    EXPECT_NEAR(pairs, 250, 50);
}

TEST(Shapes, BoxesFollowFacingAndLevel) {
    const Box back_half{{-0.5, -0.5, 0}, {0.5, 0.5, 0.5}}, east_half{{0, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    ItemDef step{.form = Form::boxes, .boxes = {back_half}};
    // Without an orientation the 1 is ignored; as a facing it turns the half at +z round to +x.
    EXPECT_THAT(collision_boxes(step, 1), ElementsAre(back_half));
    step.orientation = Orientation::facing;
    EXPECT_THAT(collision_boxes(step, 1), ElementsAre(east_half));
    // This takes away the collision boxes only; the node can still be pointed at.
    step.walkable = false;
    EXPECT_TRUE(collision_boxes(step, 1).empty());
    EXPECT_THAT(selection_boxes(step, 1), ElementsAre(east_half));

    // The top lies at -0.5 + 16/64 = -0.25, a quarter of a cell above the floor.
    EXPECT_EQ(collision_boxes({.form = Form::levelled}, 16).at(0).max.y, -0.25);
}

TEST(Shapes, AMountedNodeIsPointedAtOnTheSideOfItsSupport) {
    for (const Pos support : face_directions) {
        const Box box =
            selection_boxes({.orientation = Orientation::wall_mounted}, mounting_of(support)).at(0);
        // min + max is twice the box's centre, which rounds to the neighbouring cell on the side
        // the box lies against: a slab from -0.5 to -0.4 in y sums to -0.9 and gives (0,-1,0).
        EXPECT_EQ(cell_of(box.min + box.max), support);
    }
}

TEST(Items, DefinitionsAsDataLeaveOutWhatIsAbsent) {
    Items items;
    items.register_node("t:snow", {.form = Form::levelled,
                                   .boxes = {full_cell},
                                   .sounds = {.dug = Sound{"crunch"}},
                                   .on_right_click = [](Pos, const Player&) {}});
    // A callback cannot be written as data, so right_clickable only tells that there is one. What
    // is absent, like the tool, gets no key at all instead of a null.
    const Value value = to_value(items.kind("t:snow"));
    EXPECT_EQ(value["form"].text(), "levelled");
    EXPECT_EQ(serialize(value["boxes"]), "[[-0.5,-0.5,-0.5,0.5,0.5,0.5]]");
    EXPECT_EQ(serialize(value["sounds"]), R"({"dug":{"gain":1,"name":"crunch"}})");
    EXPECT_EQ(value["right_clickable"].flag(), true);
    EXPECT_FALSE(value.table().contains("tool"));
}

}  // namespace
}  // namespace ostwyn
