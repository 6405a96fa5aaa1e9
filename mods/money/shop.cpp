// What all kinds of shop share: the node, its screens, the set-up, the stock and the dig rule.

#include "mods/money/shop.h"

#include <algorithm>
#include <memory>

#include "mods/default/chests.h"
#include "mods/default/sounds.h"
#include "mods/money/modules.h"

namespace ostwyn::money {
namespace {

constexpr double screen_width = 8;

// The behaviour of one node kind, shared by all its shops. What differs from shop to shop lives in
// the metadata, where "form" is the state: "yes" while the shop awaits its set-up, "no" once it
// trades. The methods are const because the node's callbacks share one object.
class ShopKind {
public:
    ShopKind(Engine& engine, Trade trade, bool owned)
        : engine_(engine), trade_(std::move(trade)), owned_(owned) {}

    std::string name() const { return concat(owned_ ? "" : "admin_", trade_.name); }
    std::string description() const { return concat(owned_ ? "" : "Admin ", trade_.description); }

    void construct(Metadata& shop) const {
        shop.set_node_screen(set_up_screen());
        shop.set_hover_text("Untuned " + description());
        // A kind without stock_from_start gets its list in set_up instead, and an admin shop gets
        // none.
        if (owned_ && trade_.stock_from_start) shop.list("main").resize(default_::chest_slots);
        shop.set_text("form", "yes");
    }

    void submit(Metadata& shop, const Player& player, const ui::Fields& fields) const {
        // Set-up is the one way out of this state and nothing here leads back, so a shop's terms
        // are fixed once accepted.
        if (shop.text("form") == "yes") return set_up(shop, player, fields);

        const auto pressed = std::ranges::find_if(
            trade_.buttons, [&](const std::string& button) { return fields.contains(button); });
        // A shop set up with S shows no buttonsell, and its stored selling price was not checked,
        // so such a press must not reach serve.
        if (pressed == trade_.buttons.end() || !shows(shop, *pressed)) return;
        // The visit refers to the player and the metadata, so serve must not keep it after the
        // call. A missing owner and a bottomless stock go together.
        trade_.serve({.customer = player,
                      .button = *pressed,
                      .shop = shop,
                      .owner = owned_ ? std::optional(shop.text("owner")) : std::nullopt,
                      .stock = owned_ ? Goods(shop.list("main")) : Goods::bottomless(),
                      .carried = Goods(player.main())});
    }

    static void describe_owned(Metadata& shop, std::string_view title) {
        shop.set_hover_text(concat(title, " (owned by ", shop.text("owner"), ")"));
    }

private:
    /// A press of a button that the shop's screen does not show is ignored.
    static bool shows(const Metadata& shop, std::string_view button) {
        // A shop without a screen is treated as one with no buttons.
        return std::ranges::any_of(shop.node_screen().value_or(ui::Screen()).all<ui::Button>(),
                                   [&](const ui::Button& shown) { return shown.name == button; });
    }

    void set_up(Metadata& shop, const Player& player, const ui::Fields& fields) const {
        const std::string shop_name = fields.text(trade_.name_field.name);
        const auto terms = trade_.read_terms(fields);
        // All tests come before the first write, so a refused set-up leaves the shop as it was,
        // ready for another try.
        if (!terms || (owned_ && shop_name.empty()) || !has_shop_privilege(engine_.privileges, shop, player))
            return;

        shop.set_node_screen(trading_screen(*terms));
        // These keys share the metadata with "form", "owner" and the name field, so a trade must
        // not store its own texts under those names.
        for (const auto& [key, text] : terms->stored) shop.set_text(key, text);
        if (owned_) {
            shop.set_text(trade_.name_field.name, shop_name);
            describe_owned(shop, concat(description(), " \"", shop_name, '"'));
            // For a shop that has had its stock from the start this repeats the same size.
            shop.list("main").resize(default_::chest_slots);
        } else {
            shop.set_hover_text(description());
        }
        shop.set_text("form", "no");
    }

    // Each field takes a row of 1.25. An owned money shop asks six, so the button stands at 7.5
    // and the screen is 8.25 high. The field names are the keys that set_up and read_terms look
    // up.
    ui::Screen set_up_screen() const {
        ui::Screen screen;
        double y = 0;
        const auto ask = [&](const Control& field) {
            screen.add(
                ui::TextField{.at = {0, y, screen_width, 1.125}, .name = field.name, .label = field.label});
            y += 1.25;
        };
        if (owned_) ask(trade_.name_field);
        for (const Control& field : trade_.fields) ask(field);
        screen.add(ui::Button{.at = {2.5, y, 3, 0.75}, .name = "button", .label = "Proceed", .exit = true});
        screen.size = {screen_width, y + 0.75};
        return screen;
    }

    ui::Screen trading_screen(const Terms& terms) const {
        // Leaves room above the offer for the four rows of stock, which an admin shop does not
        // have.
        const double top = owned_ ? 4.25 : 0;
        ui::Screen screen{.size = {screen_width, top + 5.625}};
        if (owned_)
            screen.add(ui::Slots{
                .inventory = ui::InventoryRef::this_node(), .list = "main", .columns = 8, .rows = 4});
        screen.add(ui::Label{{0, top}, terms.offer});

        constexpr double width = 3.5, gap = 0.5;
        // Centres the row; the added gap makes up for the one counted after the last button. Two
        // buttons start at 0.25 and 4.25 and end at 7.75; a single one starts at 2.25.
        double x = (screen_width + gap - static_cast<double>(terms.buttons.size()) * (width + gap)) / 2;
        for (const Control& button : terms.buttons) {
            screen.add(ui::Button{{x, top + 0.625, width, 0.75}, button.name, button.label});
            x += width + gap;
        }
        screen.add(ui::carried_items({0, top + 1.625}));
        return screen;
    }

    Engine& engine_;
    Trade trade_;
    bool owned_;
};

void register_shop(Engine& engine, const Trade& trade, bool owned) {
    Map& map = engine.map;
    // The callbacks run long after this function has returned, so they share ownership of the
    // kind. The map is held by reference and must outlive them.
    const auto kind = std::make_shared<const ShopKind>(engine, trade, owned);
    const auto may_manage = std::bind_front(has_shop_privilege, std::cref(engine.privileges));

    ItemDef node{.description = kind->description(),
                 .groups = {{"snappy", 2}, {"choppy", 2}, {"oddly_breakable_by_hand", 2}},
                 .tiles = default_::chest_tiles(concat("money_", kind->name(), "_front.png")),
                 .orientation = Orientation::facing,
                 .sounds = default_::node_sound_wood_defaults()};
    node.on_construct = [&map, kind](Pos pos) { kind->construct(map.meta(pos)); };
    node.on_submit = [&map, kind](Pos pos, const Player& player, const ui::Fields& fields) {
        kind->submit(map.meta(pos), player, fields);
    };
    // Even the owner must empty the shop first, or the stock would be lost with the node.
    node.can_dig = [&map, may_manage](Pos pos, const Player& digger) {
        return map.meta(pos).inventory().is_empty() && may_manage(map.meta(pos), digger);
    };
    if (owned) {
        // Construction knows only the position, so the owner is recorded here. The owner must be
        // stored before describe_owned, which reads it back for the hover text.
        node.after_place = [&map, kind](Placement& placed) {
            Metadata& shop = map.meta(placed.pos);
            shop.set_text("owner", placed.placer.name());
            ShopKind::describe_owned(shop, "Untuned " + kind->description());
        };
        node.inventory = default_::guarded_store(engine, trade.noun, may_manage);
    }

    const std::string identifier = "money:" + kind->name();
    engine.items.register_node(identifier, std::move(node));
    engine.items.register_alias(kind->name(), identifier);
}

}  // namespace

// The player is tested first, so that an empty handle is refused before its name is read. Set-up,
// digging and the guarded store share this rule.
bool has_shop_privilege(const Privileges& privileges, const Metadata& shop, const Player& player) {
    return player && (player.name() == shop.text("owner") || privileges.has(player.name(), money_admin));
}

// ShopKind keeps its own copy of the trade, so the caller may pass a temporary.
void register_shops(Engine& engine, const Trade& trade) {
    for (const bool owned : {true, false}) register_shop(engine, trade, owned);
}

}  // namespace ostwyn::money
