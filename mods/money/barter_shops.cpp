// Shops that give one batch for another.

#include "mods/money/modules.h"
#include "mods/money/shop.h"

namespace ostwyn::money {
namespace {

struct Barter {
    // Seen from the shop: it gives `offered` and takes `wanted`.
    Batch offered, wanted;
};

/// From a set-up's fields or a shop's metadata, which use the same keys.
Barter barter_in(const auto& texts) {
    // The keys ending in 1 are what the shop gives, those ending in 2 what it asks for. Swapping
    // them would turn every stored shop's trade around.
    return {{texts.text("nodename1"), texts.text("amount1")},
            {texts.text("nodename2"), texts.text("amount2")}};
}

// Gives nothing unless both batches are valid. The terms store the same four keys that barter_in
// reads, so serve gets back the batches that were checked here.
std::optional<Terms> read_terms(const Items& items, const ui::Fields& fields) {
    const auto [offered, wanted] = barter_in(fields);
    if (!offered.is_valid(items) || !wanted.is_valid(items)) return std::nullopt;
    // The customer's side stands left of the arrow, the shop's goods right.
    return Terms{.offer = concat(wanted.text(), " --> ", offered.text()),
                 .buttons = {{"button", "Exchange"}},
                 .stored = {{"nodename1", offered.item},
                            {"nodename2", wanted.item},
                            {"amount1", offered.amount},
                            {"amount2", wanted.amount}}};
}

void serve(Chat& chat, const Visit& visit) {
    const auto tell = [&](const auto&... pieces) { chat.tell(visit.customer, pieces...); };
    const auto [offered, wanted] = barter_in(visit.shop);
    const Goods &stock = visit.stock, &carried = visit.carried;

    // All four checks come before the first removal, so a refused exchange leaves both inventories
    // as they were.
    if (!stock.holds(offered)) return tell("In the barter shop is not enough goods.");
    if (!carried.holds(wanted)) return tell("In your inventory is not enough goods.");
    if (!stock.has_room_for(wanted, carried)) return tell("In the barter shop is not enough space.");
    if (!carried.has_room_for(offered, stock)) return tell("In your inventory is not enough space.");

    // Both leave before either arrives, as they may be of the same item.
    const auto from_shop = stock.remove(offered), from_customer = carried.remove(wanted);
    // Each side receives what the removal from the other returned, not goods made anew from the
    // batch.
    stock.add(from_customer);
    carried.add(from_shop);
    tell("You exchanged ", wanted.text(), " on ", offered.text(), ".");
}

}  // namespace

// The callbacks hold the engine's items and chat by reference, as std::bind_front would otherwise
// store copies, so the engine must outlive the registered shop.
void register_barter_shops(Engine& engine) {
    register_shops(engine, {.name = "barter_shop",
                            .description = "Barter Shop",
                            .noun = "barter shop",
                            .name_field = {"bartershopname", "Name of your barter shop:"},
                            .fields = {{"nodename1", "What kind of a node do you want to exchange:"},
                                       {"nodename2", "for:"},
                                       {"amount1", "Amount of first kind of node:"},
                                       {"amount2", "Amount of second kind of node:"}},
                            .buttons = {"button"},
                            .read_terms = std::bind_front(read_terms, std::cref(engine.items)),
                            .serve = std::bind_front(serve, std::ref(engine.chat))});
    engine.recipes.add_shaped("money:barter_shop",
                              {{"locked_sign:sign_wall_locked"}, {"default:chest_locked"}});
}

}  // namespace ostwyn::money
