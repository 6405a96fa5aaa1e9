// Shops that trade a batch for money. The set-up fields `costbuy` and `costsell` speak of what the owner
// does; the stored keys of the same names, and the buttons, of what the customer does.

#include "mods/money/modules.h"
#include "mods/money/shop.h"

namespace ostwyn::money {
namespace {

// Unreadable text becomes -1 and so fails the same test as a negative price. A price of 0 passes.
bool is_price(std::string_view text) {
    return parse_number(text).value_or(-1) >= 0;
}

std::optional<Terms> read_terms(const Items& items, const ui::Fields& fields) {
    const std::string action = fields.text("action");
    // The letters are the owner's view: S means that the owner sells, so the customer can buy.
    const bool can_buy = action == "S" || action == "BS", can_sell = action == "B" || action == "BS";
    // The names cross over here. With costsell 5 and costbuy 3 typed by the owner, the customer
    // buys at 5 and sells at 3, and the shop stores costbuy 5 and costsell 3.
    const std::string buying_price = fields.text("costsell"), selling_price = fields.text("costbuy");
    const Batch batch{fields.text("nodename"), fields.text("amount")};
    if (!(can_buy || can_sell) || !batch.is_valid(items)) return std::nullopt;
    // Only the price of an offered direction is checked. The other is stored as typed, and no
    // button is made that would lead to it.
    if ((can_buy && !is_price(buying_price)) || (can_sell && !is_price(selling_price))) return std::nullopt;

    const std::string_view deal = !can_buy ? "sell" : !can_sell ? "buy" : "buy and sell";
    Terms terms{.offer = concat("You can ", deal, " ", batch.text()),
                .stored = {{"nodename", batch.item},
                           {"amount", batch.amount},
                           {"costbuy", buying_price},
                           {"costsell", selling_price}}};
    if (can_buy) terms.buttons.push_back({"buttonbuy", concat("Buy(", buying_price, ")")});
    if (can_sell) terms.buttons.push_back({"buttonsell", concat("Sell(", selling_price, ")")});
    return terms;
}

/// A purchase or a sale: the batch goes from the seller to the buyer, and the price the other way.
struct Deal {
    struct Party {
        /// Nothing for an admin shop, whose money comes from nowhere and goes nowhere.
        std::optional<std::string> account;
        Goods goods;
    };

    Party seller, buyer;
    // This key and the messages are views of string literals, so they stay valid when the Deal is
    // returned.
    std::string_view price_key;
    std::string_view no_goods, no_room, no_money, done;
};

Deal deal_of(const Visit& visit) {
    const Deal::Party shop{visit.owner, visit.stock}, customer{visit.customer.name(), visit.carried};
    // Any other button counts as a sale. That holds because submit passes on only the names listed
    // in the trade's buttons, and buttonsell is the one that remains.
    if (visit.button == "buttonbuy")
        return {.seller = shop,
                .buyer = customer,
                .price_key = "costbuy",
                .no_goods = "In the shop is not enough goods.",
                .no_room = "In your inventory is not enough space.",
                .no_money = "You do not have enough money.",
                .done = "You bought "};
    return {.seller = customer,
            .buyer = shop,
            .price_key = "costsell",
            .no_goods = "You do not have enough product.",
            .no_room = "In the shop is not enough space.",
            .no_money = "The buyer is not enough money.",
            .done = "You sold "};
}

// The customer always has an account name, so at most one party lacks one and the dereferences are
// sound. At an admin shop just the customer's balance moves: a purchase at 5 adds -5.
Outcome pay(Money& money, const Deal& deal, double price) {
    if (!deal.seller.account) return money.add_money(*deal.buyer.account, -price);
    if (!deal.buyer.account) return money.add_money(*deal.seller.account, price);
    return money.transfer(*deal.buyer.account, *deal.seller.account, price);
}

// Payment comes after the checks and before the goods move, since it can still be refused; a
// refusal then leaves both inventories as they were.
void serve(Chat& chat, Money& money, const Visit& visit) {
    const auto tell = [&](const auto&... pieces) { chat.tell(visit.customer, pieces...); };
    const Deal deal = deal_of(visit);
    const Batch batch{visit.shop.text("nodename"), visit.shop.text("amount")};
    const double price = visit.shop.number(deal.price_key);

    if (!deal.seller.goods.holds(batch)) return tell(deal.no_goods);
    // Comes after the check of the goods, because it peeks at the very stacks that the seller
    // would hand over.
    if (!deal.buyer.goods.has_room_for(batch, deal.seller.goods)) return tell(deal.no_room);
    // Without this, an owner's missing account would read as a balance of 0 when the shop buys,
    // and the customer would be told that money is short.
    if (visit.owner && !money.exist(*visit.owner)) return tell("The owner of this shop has no account.");
    // Keeps the payer from going below zero, which Money leaves to its callers. A balance equal to
    // the price is enough. An admin shop that buys has no account and skips the test.
    if (deal.buyer.account && money.get_money(*deal.buyer.account) < price) return tell(deal.no_money);

    if (!money.succeeded(pay(money, deal, price), visit.customer)) return;
    // What remove returns goes straight into add, so the taken stacks themselves change hands.
    deal.buyer.goods.add(deal.seller.goods.remove(batch));
    tell(deal.done, batch.text(), " at a price of ", money.shown(visit.shop.text(deal.price_key)), ".");
}

}  // namespace

// The bound functions keep references to the items, the chat and the money, so all three must
// outlive the registered nodes.
void register_money_shops(Engine& engine, Money& money) {
    register_shops(engine, {.name = "shop",
                            .description = "Shop",
                            .noun = "shop",
                            .name_field = {"shopname", "Name of your shop:"},
                            .fields = {{"action", "Do you want buy(B) or sell(S) or buy and sell(BS):"},
                                       {"nodename", "Name of node, that you want buy or/and sell:"},
                                       {"amount", "Amount of these nodes:"},
                                       {"costbuy", "Cost of purchase, if you buy nodes:"},
                                       {"costsell", "Cost of sales, if you sell nodes:"}},
                            .buttons = {"buttonbuy", "buttonsell"},
                            .stock_from_start = true,
                            .read_terms = std::bind_front(read_terms, std::cref(engine.items)),
                            .serve = std::bind_front(serve, std::ref(engine.chat), std::ref(money))});
    // The recipe makes the owned shop; none is added here for the admin one.
    engine.recipes.add_shaped("money:shop", {{"default:chest_locked"}, {"locked_sign:sign_wall_locked"}});
}

}  // namespace ostwyn::money
