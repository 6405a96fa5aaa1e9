/*
 * Draws the guide for one player from the state that Plimm::follow keeps. The history buttons and
 * the chosen item's recipe stand above a paged list of all items that have views. Buttons carry
 * their target in their field name, such as "plimm_page:2", and follow reads it back on the next
 * submission. Stored numbers may lie beyond the data, so they are limited here, where the sizes
 * are known.
 */
#include <algorithm>

#include "mods/plimm/plimm.h"

namespace ostwyn::plimm {
namespace {

constexpr int list_columns = 8;
constexpr int page_size = 3 * list_columns;

/// The button that chooses an item, in the `index`th cell of a grid that fills row by row.
ui::ItemButton item_button(const std::string& item, Vec2 grid, int columns, int index) {
    // With 8 columns, index 10 lands in column 2 of row 1.
    const int column = index % columns, row = index / columns;
    return {{grid.x + column, grid.y + row}, concat("plimm:", item), item};
}

ui::Element history_button(ui::Rect at, const std::string& name, bool active) {
    // At the end of the history the arrow is a mere picture, not a button.
    if (!active) return ui::Image{at, name + "_inactive.png"};
    return ui::ImageButton{at, name, name + ".png", name + "_press.png"};
}

void add_view(ui::Screen& page, const GuideRecipe& view) {
    for (int cell = 0; cell < std::ssize(view.items); ++cell)
        if (!view.items[cell].empty()) page.add(item_button(view.items[cell], {3, 0}, view.width, cell));

    if (view.type == "normal" || view.type == "cooking")
        page.add(ui::Image{{6, 2}, concat("plimm_method_", view.type, ".png")});
    else
        page.add(ui::Label{{0, 2.25}, concat("Method: ", view.type)});
}

void add_recipe_area(ui::Screen& page, const GuideUser& user, const std::vector<GuideRecipe>& views) {
    const int count = static_cast<int>(views.size());
    // The view number outlives a change of item, so 5 shows the second view of an item that has
    // two. A stored 0 shows no view, and "v" then leads to 1.
    const int alt = std::min(user.alt, count);
    if (alt > 1) page.add(ui::Button{{7, 0.2, 1, 0.7}, concat("plimm_alt:", alt - 1), "^"});
    if (alt < count) page.add(ui::Button{{7, 2.1, 1, 0.7}, concat("plimm_alt:", alt + 1), "v"});
    if (alt >= 1) add_view(page, views[alt - 1]);
    page.add(ui::Image{{6, 1}, "plimm_craft_arrow.png"});
    page.add(ui::ItemButton{.at = {7, 1}, .item = user.current_item});
}

void add_item_list(ui::Screen& page, const std::vector<std::string>& items, int number) {
    const int count = static_cast<int>(items.size());
    const int first = number * page_size;
    // A page past the end gives a negative difference and shows nothing: 50 items on page 2 leave
    // 50 - 48 = 2 cells, on page 3 none.
    const int shown = std::clamp(count - first, 0, page_size);
    for (int cell = 0; cell < shown; ++cell)
        page.add(item_button(items[first + cell], {0, 3.4}, list_columns, cell));

    if (number > 0) page.add(ui::Button{{0, 6.6, 1.2, 0.8}, concat("plimm_page:", number - 1), "<<"});
    if (shown == page_size)
        page.add(ui::Button{{6.8, 6.6, 1.2, 0.8}, concat("plimm_page:", number + 1), ">>"});
    page.add(ui::Label{{3.2, 6.75}, concat("Page ", number + 1, "/", count / page_size + 1)});
}

}  // namespace

ui::Screen Plimm::guide_page(const std::string& player_name) {
    // The views must exist before the lookup below, and the first player to open the guide waits
    // for them.
    if (need_load_all) load_all();
    const GuideUser& user = users[player_name];

    ui::Screen page{.size = {8, 7.5}};
    page.add(ui::Button{{0, 0, 2, 0.7}, "main", "Back"});
    page.add(history_button({0, 1}, "plimm_previous", user.history.has_previous()));
    page.add(history_button({1, 1}, "plimm_next", user.history.has_next()));
    if (const auto views = crafts.find(user.current_item); views != crafts.end())
        add_recipe_area(page, user, views->second);
    add_item_list(page, itemlist, user.page);
    return page;
}

}  // namespace ostwyn::plimm
