#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mods/money/goods.h"

namespace ostwyn::money {

/// A text field or a button.
struct Control {
    std::string name, label;
};

/// What an accepted set-up makes of a shop.
struct Terms {
    std::string offer;
    std::vector<Control> buttons;
    /// Metadata keys and their texts.
    std::vector<std::pair<std::string, std::string>> stored;
};

/// A customer's press of a button on a trading screen.
struct Visit {
    const Player& customer;
    std::string button;
    const Metadata& shop;
    /// Nothing at an admin shop.
    std::optional<std::string> owner;
    Goods stock, carried;
};

/// A way of trading. Each has two node kinds: a shop with an owner and a stock, and an admin shop without.
struct Trade {
    /// Of the owned kind, as in "barter_shop", "Barter Shop" and, for the log, "barter shop".
    std::string name, description, noun;
    /// The set-up field for an owned shop's name, which is stored under the same key.
    Control name_field;
    std::vector<Control> fields;
    /// The trading buttons that any shop of the kind may show. Of several that a submission carries, the
    /// first is the one pressed.
    std::vector<std::string> buttons;
    /// Whether an owned shop has its stock before it is set up.
    bool stock_from_start = false;
    /// Nothing for a set-up that is refused.
    std::function<std::optional<Terms>(const ui::Fields&)> read_terms;
    std::function<void(const Visit&)> serve;
};

bool has_shop_privilege(const Privileges& privileges, const Metadata& shop, const Player& player);

void register_shops(Engine& engine, const Trade& trade);

}  // namespace ostwyn::money
