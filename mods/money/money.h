#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace ostwyn::money {

/// The largest balance either way. Every whole amount up to it is exact, so that a whole payment takes from
/// the payer just what it gives; past it, not even every whole amount can be told apart.
inline constexpr double largest_balance = 0x1p53;

/// Whether an account may hold the amount.
inline bool is_balance(double amount) {
    return std::abs(amount) <= largest_balance;
}

struct Settings {
    std::string CURRENCY_PREFIX, CURRENCY_POSTFIX;
    double INITIAL_MONEY = 0;
};

struct Account {
    double money = 0;
    /// Absent until the account is first frozen or unfrozen.
    std::optional<bool> frozen;
};

/// How a change of accounts ended. Unless it is done, nothing has changed.
enum class Outcome { done, no_account, too_large, too_fine, not_saved };

/// Players' accounts, the money command and the shops. Every change of an account is saved at once.
class Money : public Package {
public:
    explicit Money(Engine& engine);

    const Settings settings;
    /// An amount, as a number or as it was typed, in the currency.
    std::string shown(const auto& amount) const {
        return concat(settings.CURRENCY_PREFIX, amount, settings.CURRENCY_POSTFIX);
    }

    bool exist(std::string_view name) const { return accounts_.contains(name); }
    /// 0 for a name without an account.
    double get_money(std::string_view name) const;
    bool is_frozen(std::string_view name) const;

    // It is the callers who keep balances from going below zero, and who heed the frozen mark. No change
    // leaves a balance beyond the largest, and one by an amount moves each balance by exactly that amount, in
    // the decimals that the accounts file shows, or is refused as too large: 2^52 cannot hold a quarter. Only
    // a hair that earlier sums in binary left on a balance, less than a few steps of its number and below the
    // amount's last digit, may fall away, never a digit that the number holds exactly. An amount with digits
    // below 10^-14 is refused as too fine.
    [[nodiscard]] Outcome set_money(const std::string& name, double amount);
    [[nodiscard]] Outcome add_money(const std::string& name, double amount);
    /// Changes both balances in one write, so that no crash can make or destroy money.
    [[nodiscard]] Outcome transfer(const std::string& from, const std::string& to, double amount);
    [[nodiscard]] Outcome freeze(const std::string& name) { return set_frozen(name, true); }
    [[nodiscard]] Outcome unfreeze(const std::string& name) { return set_frozen(name, false); }
    /// False, and logged, when the file cannot be written.
    bool save_accounts();

    /// Whether a change was made. If not, the player who asked for it is told why.
    bool succeeded(Outcome outcome, const Player& player) const;

private:
    using Accounts = std::map<std::string, Account, std::less<>>;

    void load_accounts();
    void open_account(const std::string& name);
    Account account_of(std::string_view name) const;
    Outcome set_frozen(const std::string& name, bool frozen);
    /// Moves each named balance by its change, exactly, or none of them.
    Outcome change_balances(const std::map<std::string, double, std::less<>>& changes);
    /// Puts these records in place of the present ones: all of them, or none.
    Outcome commit(Accounts changed);

    Engine& engine_;
    Accounts accounts_;
};

}  // namespace ostwyn::money
