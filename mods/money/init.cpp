/*
 * Reads the settings, loads the accounts, then registers the command and the shops. A bad settings
 * file throws in the initialiser list, before anything is registered.
 */
#include <stdexcept>

#include "mods/money/modules.h"

namespace ostwyn::money {
namespace {

Settings settings_in(const std::filesystem::path& file) {
    const Value table = read_settings(file);
    const auto prefix = table["CURRENCY_PREFIX"].text(), postfix = table["CURRENCY_POSTFIX"].text();
    const auto initial = table["INITIAL_MONEY"].number();
    // NaN fails is_balance too, as it compares false with everything; a negative start passes down
    // to -2^53.
    if (!prefix || !postfix || !initial || !is_balance(*initial))
        throw std::runtime_error(concat(file.string(), " must give the texts CURRENCY_PREFIX and ",
                                        "CURRENCY_POSTFIX and the number INITIAL_MONEY, at most 2^53"));
    return {*prefix, *postfix, *initial};
}

}  // namespace

Money::Money(Engine& engine)
    : settings(settings_in(engine.packages.folder_of("money") / "settings.txt")), engine_(engine) {
    load_accounts();
    // The handler keeps this, so the Money object must outlive the joins.
    engine.players.on_join.add([this](const Player& player) { open_account(player.name()); });

    register_command(engine, *this);
    register_money_shops(engine, *this);
    register_barter_shops(engine);
}

}  // namespace ostwyn::money
