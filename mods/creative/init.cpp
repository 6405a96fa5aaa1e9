/*
 * Gives players a paged screen of the registered items, from an endless list, plus a slot that
 * destroys what is put in it. The constructor sets up the trash and the handlers at once, while
 * the item list is filled by a deferred call that also sets creative_inventory_size. Joining shows
 * the first page, and each submitted form goes through turn_page to set_creative_page, which
 * builds a new screen. The next page turn reads its starting slot back from that screen.
 */
#include <algorithm>
#include <tuple>

#include "mods/creative/creative.h"

namespace ostwyn::creative {
namespace {

constexpr const char* item_list = "creative";
constexpr const char* trash = "creative_trash";
constexpr int page_columns = 4;
constexpr int page_rows = 6;
constexpr int page_size = page_columns * page_rows;

// Items in the group not_in_creative_inventory, such as the burning furnace, and items without a
// description are left out. Sorting by name fixes which slot, and so which page, an item gets.
std::vector<std::string> listed_items(const Items& items) {
    std::vector<std::string> names;
    for (const ItemDef* item : items.all())
        if (item->group("not_in_creative_inventory") == 0 && !item->description.empty())
            names.push_back(item->name);
    std::ranges::sort(names);
    return names;
}

/// A player's page is kept nowhere but in their screen.
int shown_start(const ui::Screen& screen) {
    // The trash window is passed over because its inventory differs. A screen without the item
    // list counts as standing on the first page.
    for (const ui::Slots& window : screen.all<ui::Slots>())
        if (window.inventory == ui::InventoryRef::detached(item_list)) return window.start;
    return 0;
}

ItemDef creative_hand() {
    ToolCapabilities tool{.full_punch_interval = 0.5, .max_drop_level = 3, .damage = {{"fleshy", 10}}};
    for (const char* group : {"crumbly", "cracky", "snappy", "choppy", "oddly_breakable_by_hand"})
        tool.digs[group] = {.seconds = {{1, 0.5}, {2, 0.5}, {3, 0.5}}, .uses = 0, .max_level = 3};
    return {.held_image = "wieldhand.png", .held_scale = {1, 1, 2.5}, .range = 10, .tool = tool};
}

/// Digging gives one of each kind that the digger lacks, if there is room for it.
void top_up(Pos /*dug*/, const std::vector<Yield>& drops, const Player& digger) {
    if (!digger) return;
    // The main list is asked afresh for each drop, so two drops of the same kind add one item: the
    // second finds the first. What does not fit is discarded.
    for (const Yield& drop : drops)
        if (!digger.main().contains(drop.stack.name)) std::ignore = digger.main().add({drop.stack.name});
}

}  // namespace

CreativeInventory::CreativeInventory(Engine& engine) : engine_(engine) {
    // Deferred, so that items registered after this constructor can still be listed. The list is a
    // snapshot: what is registered after the call has run does not appear.
    engine.rules.after(0, [this] { create_item_list(); });
    create_trash();

    engine.players.on_join.add([this](const Player& player) {
        if (is_creative()) set_creative_page(player, 0, 1);
    });
    engine.screens.on_submit.add([this](const Submission& submission) {
        if (is_creative()) turn_page(submission.player, submission.fields);
    });

    // The handlers above ask is_creative at each event, but this test is made once: the hand, the
    // kept stack and the drop handler stay as decided here.
    if (!is_creative()) return;
    engine.items.register_tool(hand_name, creative_hand());
    engine.actions.on_place.add([](Placement& placed) {
        // A result that another handler has already chosen stands; just the usual one is turned
        // into keeping the item.
        if (placed.item == Placement::Item::usual) placed.item = Placement::Item::kept;
    });
    engine.actions.node_drop_handler = top_up;
}

void CreativeInventory::create_item_list() {
    InventoryRules rules{.endless = true};
    // Returns how many items may move. Puts get 0, so players cannot add to the list, while takes
    // and moves get the full count.
    rules.allow = [this](const Transfer& asked) {
        return is_creative() && asked.kind != Transfer::Kind::put ? asked.stack.count : 0;
    };
    rules.after = [this](const Transfer& done) {
        if (done.kind == Transfer::Kind::take)
            engine_.log.action(done.player.name(), " takes \"", done.stack.name,
                               "\" from creative inventory");
    };
    InventoryList& list = engine_.detached.create(item_list, rules)["main"];

    const std::vector<std::string> names = listed_items(engine_.items);
    // Paging counts with this stored size, so it has to match the list.
    creative_inventory_size = static_cast<int>(names.size());
    list.resize(creative_inventory_size);
    for (int slot = 0; slot < list.size(); ++slot) list.set(slot, {names[slot]});
}

void CreativeInventory::create_trash() {
    InventoryRules rules;
    rules.allow = [this](const Transfer& asked) { return is_creative() ? asked.stack.count : 0; };
    // The slot is emptied once the transfer is done. trash_ is read when the rule fires, by which
    // time the next statement has set it.
    rules.after = [this](const Transfer&) { trash_->set(0, {}); };
    trash_ = &engine_.detached.create(trash, rules)["main"];
    trash_->resize(1);
}

void CreativeInventory::set_creative_page(const Player& player, int start, int page_number) const {
    // Rounds up: 48 items give (48 + 23) / 24 = 2 pages, and 49 give 3.
    const int pages = (creative_inventory_size + page_size - 1) / page_size;
    player.set_inventory_screen(
        {.size = {13, 7.5},
         .elements = {
             ui::carried_items({5, 3.5}), ui::crafting_grid({8, 0}), ui::crafting_result({12, 1}),
             ui::Slots{.at = {0.3, 0.3},
                       .inventory = ui::InventoryRef::detached(item_list),
                       .list = "main",
                       .columns = page_columns,
                       .rows = page_rows,
                       .start = start},
             ui::Label{{1.8, 6.75}, concat(page_number, "/", pages)},
             ui::Button{{0.3, 6.6, 1.2, 0.8}, "creative_prev", "<<"},
             ui::Button{{3.1, 6.6, 1.2, 0.8}, "creative_next", ">>"}, ui::Label{{5, 2.25}, "Trash:"},
             ui::Slots{.at = {6.3, 2}, .inventory = ui::InventoryRef::detached(trash), .list = "main"}}});
}

// Steps are whole pages, so start stays a multiple of 24. With 50 items the pages start at 0, 24
// and 48: next from 48 gives 72, which is taken back to 48, and previous from 0 gives -24, which
// returns to 0. A submission with neither button draws the same page again.
void CreativeInventory::turn_page(const Player& player, const ui::Fields& fields) const {
    int start = shown_start(player.inventory_screen());
    if (fields.contains("creative_prev")) start -= page_size;
    if (fields.contains("creative_next")) start += page_size;

    if (start < 0) start += page_size;
    if (start >= creative_inventory_size) start -= page_size;
    // Needed for an empty list, where the line above turns 0 into -24.
    if (start < 0 || start >= creative_inventory_size) start = 0;
    set_creative_page(player, start, start / page_size + 1);
}

}  // namespace ostwyn::creative
