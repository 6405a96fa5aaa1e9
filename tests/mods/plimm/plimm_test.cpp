/*
 * Opens the craft guide over a small made-up set of goods and reads what the screen shows.
 * register_goods() sets up the recipes, reader() joins and opens the guide, and recipe() turns the
 * drawn buttons into lines to compare. Where the screen has no button for a field, the tests send
 * it with submit() instead of press().
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

/// 48 items with recipes, and a few without.
void register_goods(Engine& engine) {
    Items& items = engine.items;
    Recipes& recipes = engine.recipes;
    for (const char* name : {"t:oak", "t:elm"}) items.register_craft_item(name, {.groups = {{"wood", 1}}});
    for (const char* name : {"t:slate", "t:flint", "t:chalk"})
        items.register_craft_item(name, {.groups = {{"stone", 1}}});
    for (const char* name : {"t:axe", "t:pegs", "t:soup", "t:coal", "t:myth"})
        items.register_craft_item(name, {});
    items.register_craft_item("t:secret", {.groups = {{"not_in_craft_guide", 1}}});

    recipes.add_shaped("t:axe", {{"group:wood", "group:stone"}, {"group:wood", ""}});
    recipes.add_shaped("t:pegs 4", {{"group:wood"}});
    recipes.add_shapeless("t:soup", {"t:pegs", "t:oak", "t:elm", "t:coal"});
    recipes.add_cooking("t:coal", "t:oak");
    recipes.add_shapeless("t:secret", {"t:oak"});
    recipes.add_shapeless("t:myth", {"group:nothing"});
    // With the four named goods that have views these make 48, which fills two pages of 24
    // exactly; the paging test needs that count.
    for (int number = 0; number < 44; ++number) {
        items.register_craft_item(concat("t:ware_", number), {});
        recipes.add_shapeless(concat("t:ware_", number), {"t:flint"});
    }
}

struct CraftGuide : GameTest {
    CraftGuide() : GameTest(only({"inventory_buttons", "plimm"})) { add_package("t", register_goods); }

    TestPlayer reader() {
        auto ann = join("ann");
        ann.press("plimm");
        return ann;
    }
};

/// The ingredients as "column,row item", and then the result.
Lines recipe(const TestPlayer& player) {
    Lines shown;
    // The button without a name is the result. The grid starts at column 3, so a button at 4,0
    // becomes "1,0", and named buttons from row 3 down are skipped. Callers that take back() need
    // a recipe on the screen, since an empty list has no last line.
    for (const ui::ItemButton& button : player.screen().all<ui::ItemButton>()) {
        if (button.name.empty())
            shown.push_back(button.item);
        else if (button.at.y < 3)
            shown.push_back(concat(button.at.x - 3, ",", button.at.y, " ", button.item));
    }
    return shown;
}

TEST_F(CraftGuide, CollectsOnceShowsARecipeAndLeadsBack) {
    auto ann = reader();
    ann.press("plimm:t:soup");
    EXPECT_THAT(recipe(ann), ElementsAre("0,0 t:pegs", "1,0 t:oak", "2,0 t:elm", "0,1 t:coal", "t:soup"));
    // One has no recipe, one is hidden by its group, and one needs a group without members: the
    // soup stays on the screen.
    for (const char* without_views : {"plimm:t:oak", "plimm:t:secret", "plimm:t:myth"})
        ann.submit({{without_views, ""}});
    EXPECT_EQ(recipe(ann).back(), "t:soup");
    ann.press("plimm:t:coal");
    EXPECT_THAT(ann.screen().all<ui::Image>(),
                Contains(testing::Field(&ui::Image::image, "plimm_method_cooking.png")));
    EXPECT_THAT(printed(),
                ElementsAre("Loading all crafts, this may take some time...", "All crafts loaded !"));

    ann.press("main");
    EXPECT_THAT(ann.buttons(), ElementsAre("plimm"));
    EXPECT_THAT(ann.screen().all<ui::Slots>(), SizeIs(3));
}

TEST_F(CraftGuide, GroupsAreMultipliedOutAndTheViewNumberCarriesOver) {
    auto ann = reader();
    ann.press("plimm:t:axe");
    // Both wood cells change together, so there are 2 * 3 = 6 views and not 12, and the last one
    // has the last wood and the last stone.
    for (int alt = 2; alt <= 6; ++alt) ann.press(concat("plimm_alt:", alt));
    EXPECT_THAT(recipe(ann), ElementsAre("0,0 t:elm", "1,0 t:chalk", "0,1 t:elm", "t:axe"));
    EXPECT_THAT(ann.buttons(), Not(Contains("plimm_alt:7")));

    ann.press("plimm:t:pegs");
    // Number 6 is past the two views of the pegs, which show their second and offer the first as
    // next.
    EXPECT_THAT(recipe(ann), ElementsAre("0,0 t:elm", "t:pegs"));
    EXPECT_THAT(ann.buttons(), Contains("plimm_alt:1"));
}

TEST_F(CraftGuide, HistoryKeepsEveryChoice) {
    auto ann = reader();
    for (const char* button :
         {"plimm:t:axe", "plimm:t:pegs", "plimm:t:soup", "plimm_previous", "plimm_previous"})
        ann.press(button);
    EXPECT_THAT(ann.buttons(), Not(Contains("plimm_previous")));
    ann.submit({{"plimm_previous", ""}});
    EXPECT_EQ(recipe(ann).back(), "t:axe");

    // Chosen after going back twice, the coal goes behind the soup and cuts nothing off: axe,
    // pegs, soup, coal.
    ann.press("plimm:t:coal");
    ann.submit({{"plimm_next", ""}});
    ann.press("plimm_previous");
    EXPECT_EQ(recipe(ann).back(), "t:soup");
    ann.press("plimm_next");
    EXPECT_EQ(recipe(ann).back(), "t:coal");
}

TEST_F(CraftGuide, AFullLastPageIsFollowedByAnEmptyOne) {
    auto ann = reader();
    ann.press("plimm_page:1");
    ann.press("plimm_page:2");
    EXPECT_THAT(ann.labels(), ElementsAre("Page 3/3"));
    EXPECT_THAT(ann.buttons(), ElementsAre("main", "plimm_page:1"));
}

TEST_F(CraftGuide, UnsoundNumbersAreIgnored) {
    auto ann = reader();
    ann.press("plimm:t:axe");
    const ui::Screen before = ann.screen();
    // Cut to whole numbers, 1.5 would turn to the second page and 2.5 would show the second view.
    // For the view 1.5 alone would not do, as the first is on the screen already.
    for (const char* field : {"plimm_page:", "plimm_alt:"})
        for (const char* number : {"-1", "1.5", "2.5", "1e9", "1e400", "nan", "two", ""}) {
            ann.submit({{concat(field, number), ""}});
            EXPECT_TRUE(ann.screen() == before) << field << number;
        }
}

}  // namespace
}  // namespace ostwyn
