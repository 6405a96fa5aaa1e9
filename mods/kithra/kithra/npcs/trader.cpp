/*
 * Lets an owner set up barter trades, and lets customers pay into a slot and accept what their
 * selected trade gives. A transfer is first limited by allowed and then followed up by
 * after_transfer, which books what the owner stocks or withdraws; a customer's payment is booked
 * only in accept. Both paths change the counts through book, which also writes the character's
 * file, and the previews are then filled again from the counts. The selections are kept by viewer
 * name and must follow when a trade is deleted.
 */
#include <algorithm>
#include <limits>

#include "mods/kithra/kithra/modules.h"
#include "mods/kithra/kithra/npcs/keeper.h"

namespace ostwyn::kithra {
namespace {

/// So many of one item taken for so many of another given.
struct Trade {
    std::string item_buy;
    int qty_buy = 1;
    std::string item_sell;
    int qty_sell = 1;
};

int quantity(std::optional<double> number) {
    // A missing number counts as 1, and so do 0 and negative ones, since offer_to divides by the
    // quantity bought. Fractions are cut off: 2.7 gives 2. The upper bound keeps the cast within
    // the range of int.
    return static_cast<int>(std::clamp<double>(number.value_or(1), 1, std::numeric_limits<int>::max()));
}

int get_field_qty(const ui::Fields& fields, std::string_view name) {
    return quantity(parse_number(fields.text(name)));
}

Value trade_to_value(const Trade& trade) {
    return Value::Table{{"item_buy", trade.item_buy},
                        {"qty_buy", trade.qty_buy},
                        {"item_sell", trade.item_sell},
                        {"qty_sell", trade.qty_sell}};
}

Trade trade_from(const Value& value) {
    return {value["item_buy"].text().value_or(""), quantity(value["qty_buy"].number()),
            value["item_sell"].text().value_or(""), quantity(value["qty_sell"].number())};
}

/// Undoes a take: the items have just gone into one of the player's own lists.
void take_back(const Player& player, ItemStack owed) {
    for (const char* name : {"main", "craft"}) {
        InventoryList& list = player.inventory()[name];
        for (int slot = 0; slot < list.size() && owed.count > 0; ++slot) {
            ItemStack there = list.get(slot);
            if (!there.merges_with(owed)) continue;
            // `there` is a copy, so what is left of it has to be written back to the list. With 30
            // owed and 20 in the first matching slot, that slot gives its 20 and the other 10 are
            // sought further on.
            owed.count -= there.take(owed.count).count;
            list.set(slot, there);
        }
    }
}

/// Barters items for items.
///
/// A customer's `input` and the owner's `stock` hold real items. Everyone's `output` and the owner's `input`
/// hold previews, which only picture the stock: what is handed out is always worked out from the counts.
class Trader : public Keeper {
public:
    using Keeper::Keeper;

private:
    Value stored_metadata() const override {
        Value stored = Keeper::stored_metadata();
        stored.set("trades", Value::list_of(trades_, trade_to_value));
        return stored;
    }

    void restore_metadata(const Value& stored) override {
        // This comes first because it clears the counts. The trades appended afterwards add only
        // the entries that are missing, so the stored numbers survive.
        Keeper::restore_metadata(stored);
        trades_.clear();
        for (const Value& trade : stored["trades"].list()) append(trade_from(trade));
    }

    void append(const Trade& trade) {
        trades_.push_back(trade);
        // Both items need a count: the one bought so that payments can be taken in, and the one
        // sold so that the owner's stock can.
        keep_count_of(trade.item_buy);
        keep_count_of(trade.item_sell);
    }

    // Trades are numbered from 1; 0 is none.

    bool exists(int number) const { return number >= 1 && number <= std::ssize(trades_); }

    int first_trade_buying(std::string_view item) const {
        // When several trades buy the same item, the earliest wins; the later ones are reached by
        // choosing their row.
        const auto found = std::ranges::find(trades_, item, &Trade::item_buy);
        return found == trades_.end() ? 0 : static_cast<int>(found - trades_.begin()) + 1;
    }

    const Trade* selected_by(const Player& viewer) const {
        const auto found = selected_.find(viewer.name());
        // The stored number is checked again before it is used as an index. The result points into
        // trades_, so it must not be used after a trade has been added or deleted.
        return found != selected_.end() && exists(found->second) ? &trades_[found->second - 1] : nullptr;
    }

    /// What the customer's selected trade gives for the input at this moment.
    ItemStack offer_to(const Player& customer, const ItemStack& input) const {
        const Trade* trade = selected_by(customer);
        // Input that could not be booked gets no offer, so accept cannot take a worn or inscribed
        // stack, nor one that would overflow the count.
        if (trade == nullptr || input.name != trade->item_buy || !can_take_in(input)) return {};
        // Only whole trades pay. At 10 for 3, an input of 25 makes 2 trades and 6 items due; with
        // 4 held, the offer is 4. The product of two ints needs 64 bits, and the minimum with the
        // held count brings it back into the range of int.
        const std::int64_t due = std::int64_t{input.count / trade->qty_buy} * trade->qty_sell;
        return {trade->item_sell, static_cast<int>(std::min<std::int64_t>(due, held(trade->item_sell)))};
    }

    // The screen.

    void on_ready(std::string_view /*static_text*/, double /*seconds_inactive*/) override { is_open_ = true; }
    void on_clicked(const Player& clicker) override { show_trades(clicker); }

    /// With no trade chosen, the selection follows the input.
    void show_trades(const Player& viewer, std::optional<int> chosen = std::nullopt) {
        // Until on_ready has run, a click opens nothing.
        if (!is_open_) return;
        InventoryRules rules;
        rules.allow = [this](const Transfer& asked) { return allowed(asked); };
        rules.after = [this](const Transfer& done) { after_transfer(done); };
        // Once the viewer has slots this changes nothing, so the rules of the first call stay in
        // force. They refer to this object and must not outlive it; Keeper::on_deactivate removes
        // the slots. Only the slot with real items is listed as a belonging, since previews must
        // not be handed to anyone.
        open_slots(viewer, {"input", "output", "stock"}, {is_owner(viewer) ? "stock" : "input"}, rules);

        // Without a choice this reads the input slot, so the slots have to be open by now.
        const int number = chosen.value_or(first_trade_buying((*slots_of(viewer))["input"].get(0).name));
        // Stored before the previews are refreshed, because they look the selection up by the
        // viewer's name. A number without a trade becomes 0.
        const int selected = selected_[viewer.name()] = exists(number) ? number : 0;
        refresh_previews();
        show(viewer, is_owner(viewer) ? owners_screen(selected) : customers_screen(selected));
    }

    /// For every viewer, since one's dealings change what the others can get.
    void refresh_previews() const {
        for (const Player& viewer : engine.players.connected()) {
            Inventory* slots = slots_of(viewer);
            if (slots == nullptr) continue;
            InventoryList &input = (*slots)["input"], &output = (*slots)["output"];
            // A customer sees what the present input would bring, while an owner sees the full
            // counts of both items in the selected trade.
            if (!is_owner(viewer)) {
                output.set(0, offer_to(viewer, input.get(0)));
            } else if (const Trade* trade = selected_by(viewer)) {
                input.set(0, {trade->item_buy, held(trade->item_buy)});
                output.set(0, {trade->item_sell, held(trade->item_sell)});
            } else {
                input.set(0, {});
                output.set(0, {});
            }
        }
    }

    ui::TextList trade_list(ui::Rect at, int selected) const {
        ui::TextList list{.at = at, .name = "inv_select", .selected = selected};
        for (const Trade& trade : trades_)
            list.rows.push_back(concat(title_of(trade.item_buy), " (", trade.qty_buy, ") - ",
                                       title_of(trade.item_sell), " (", trade.qty_sell, ") [",
                                       held(trade.item_sell), "]"));
        return list;
    }

    ui::Screen customers_screen(int selected) const {
        return {
            .size = {8, 9},
            .elements = {
                trade_list({0, 0, 8, 3.3}, selected), ui::Label{{0, 3.85}, "Pay"}, slot({1, 3.6}, "input"),
                ui::Label{{2.7, 3.85}, "Get"}, slot({3.7, 3.6}, "output"),
                ui::Button{.at = {6, 3.7, 2, 0.8}, .name = "trade_accept", .label = "Accept", .exit = true},
                ui::carried_items({0, 5})}};
    }

    ui::Screen owners_screen(int selected) const {
        ui::Screen screen{.size = {8, 10.2},
                          .elements = {trade_list({0, 0, 8, 2.1}, selected),
                                       ui::TextField{{0, 2.2, 4.2, 1.2}, "item_buy", "Item Buy"},
                                       ui::TextField{{4.4, 2.2, 1.2, 1.2}, "qty_buy", "Qty"},
                                       ui::TextField{{0, 3.5, 4.2, 1.2}, "item_sell", "Item Sell"},
                                       ui::TextField{{4.4, 3.5, 1.2, 1.2}, "qty_sell", "Qty"},
                                       ui::Button{{5.8, 3.9, 2.2, 0.8}, "trade_add", "Add Trade"},
                                       ui::Label{{0, 5.2}, "Earned"}, slot({1.4, 4.95}, "input"),
                                       ui::Label{{2.8, 5.2}, "Unsold"}, slot({4.2, 4.95}, "output"),
                                       ui::Label{{5.8, 5.2}, "Stock"}, slot({7, 4.95}, "stock"),
                                       ui::carried_items({0, 6.2})}};
        // The number travels in the button's name and on_submit reads it back from there:
        // "trade_delete_3" deletes trade 3.
        if (selected != 0)
            screen.add(ui::Button{{5.8, 2.6, 2.2, 0.8}, concat("trade_delete_", selected), "Del Trade"});
        return screen;
    }

    // The slots.

    int allowed(const Transfer& asked) const {
        // A viewer has one slot of real items, so every move between two slots involves a preview.
        if (asked.kind == Transfer::Kind::move) return 0;
        const bool by_owner = is_owner(asked.player), takes = asked.kind == Transfer::Kind::take;
        // The viewer's own slot of real items, the stock for an owner and the input for a
        // customer, may be filled and emptied freely.
        if ((takes ? asked.from : asked.to) == (by_owner ? "stock" : "input")) return asked.stack.count;
        // An owner may take from a preview up to the count, so 99 asked for with 40 held gives 40.
        // A customer's take from a preview, and anything put onto one, gives 0.
        return by_owner && takes ? std::min(asked.stack.count, held(asked.stack.name)) : 0;
    }

    void after_transfer(const Transfer& done) {
        // A stack that has no count, or whose booking fails, stays in the stock slot and still
        // belongs to the owner.
        if (done.to == "stock") take_in((*slots_of(done.player))["stock"]);
        const bool withdraws = is_owner(done.player) && (done.from == "input" || done.from == "output");
        // The player already has the items at this point. If the file cannot be written, book
        // restores the counts, and the items have to be taken back or they would exist twice.
        if (withdraws && !book({}, done.stack)) take_back(done.player, done.stack);
        // This runs after failures too, and fills the previews again from the counts.
        show_trades(done.player);
    }

    // Submissions.

    void on_submit(const Player& sender, const ui::Fields& fields) override {
        // Adding and deleting are for the owner alone. Any sender may select a trade, and accept
        // itself turns the owner away.
        if (is_owner(sender) && fields.contains("trade_add")) return add_trade(sender, fields);
        if (fields.contains("inv_select")) return show_trades(sender, fields.row("inv_select"));
        if (fields.contains("trade_accept")) return accept(sender);
        if (!is_owner(sender)) return;
        for (const std::string& text : fields.names_after("trade_delete_"))
            if (const int number = parse_whole(text).value_or(0); exists(number))
                return delete_trade(sender, number);
    }

    bool is_valid_item(std::string_view name) const {
        return !name.empty() && engine.items.find(name) != nullptr;
    }

    void add_trade(const Player& sender, const ui::Fields& fields) {
        const Trade trade{fields.text("item_buy"), get_field_qty(fields, "qty_buy"), fields.text("item_sell"),
                          get_field_qty(fields, "qty_sell")};
        // Both names are checked before anything changes, so one unknown item leaves the list of
        // trades as it was.
        if (!is_valid_item(trade.item_buy) || !is_valid_item(trade.item_sell))
            return engine.chat.tell(sender, "Error: Invalid Item Name!");
        append(trade);
        show_trades(sender);
    }

    void delete_trade(const Player& sender, int number) {
        // The number must belong to an existing trade, which on_submit has checked. Later trades
        // move down by one: after trade 2 is deleted, a selection of 3 becomes 2 and a selection
        // of 2 becomes 0. The counts of its items are left alone, so the goods stay on the books.
        trades_.erase(trades_.begin() + (number - 1));
        // Nobody's selection may slip onto another trade.
        for (auto& [viewer, selected] : selected_)
            if (selected >= number) selected = selected == number ? 0 : selected - 1;
        // The 0 is passed on purpose: without it the selection would follow the item still
        // pictured in the owner's input.
        show_trades(sender, 0);
    }

    /// The whole input is taken, also what no whole trade needs.
    void accept(const Player& customer) {
        Inventory* slots = slots_of(customer);
        if (slots == nullptr || is_owner(customer)) return;
        const ItemStack paid = (*slots)["input"].get(0);
        ItemStack bought = offer_to(customer, paid);
        const int stack_max = engine.items.kind(bought.name).stack_max;
        // Booking comes before any item moves, so after a failed write the payment still lies in
        // the slot and nothing has been handed out. A stack_max below 1 would keep the loop below
        // from ending; with 99, a purchase of 250 goes out as 99, 99 and 52.
        if (bought.empty() || stack_max < 1 || !book(paid, bought)) return;

        (*slots)["input"].set(0, {});
        while (!bought.empty()) engine.dropped_items.give_or_drop(customer, bought.take(stack_max));
        refresh_previews();
    }

    // A trade's number is its position plus 1, so the order here is what the selections and the
    // delete button refer to.
    std::vector<Trade> trades_;
    /// By viewer.
    std::map<std::string, int, std::less<>> selected_;
    bool is_open_ = false;
};

}  // namespace

void register_trade_npc(Kithra& kithra) {
    kithra.register_npc("kithra:trade_npc", {.description = "Trader NPC",
                                             .inventory_image = "kithra_inv_trader_npc.png",
                                             .mesh = "kithra_deco.x",
                                             .textures = {"kithra_skin_trader.png"},
                                             .nametag_color = "yellow",
                                             .make = make_npc<Trader>});
}

}  // namespace ostwyn::kithra
