#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "mods/money/money.h"

namespace ostwyn::money {
namespace {

constexpr std::string_view accounts_file = "accounts";

Value to_value(const Account& account) {
    Value record = Value::Table{{"money", account.money}};
    if (account.frozen) record.set("frozen", *account.frozen);
    return record;
}

std::optional<Account> account_from(const Value& record) {
    const auto balance = record["money"].number();
    if (!balance || std::isnan(*balance)) return std::nullopt;
    return Account{*balance, record["frozen"].flag()};
}

/// The balance moved by exactly the change, or nothing when the sum had to be rounded. Of the two
/// subtractions, the one that takes the larger of the two numbers back out of their rounded sum is itself
/// exact, and so gives the other number only when the sum was: 2^52 + 0.25 rounds to 2^52, from which taking
/// 2^52 leaves 0, not 0.25.
std::optional<double> moved(double balance, double change) {
    const double sum = balance + change;
    if (sum - balance != change || sum - change != balance) return std::nullopt;
    return sum;
}

std::optional<double> leading_number(std::string_view text) {
    text = trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto fault = std::from_chars(text.data(), text.data() + text.size(), number).ec;
    if (fault != std::errc() || !is_balance(number)) return std::nullopt;
    return number;
}

/// The next save leaves out what is no account and cuts what is too large, so the operator gets a copy to
/// mend it from.
bool keep_damaged_file(Engine& engine) {
    std::string copy;
    int number = 0;
    do copy = concat(accounts_file, ".damaged-", ++number);
    while (engine.files.exists(copy));
    engine.log.error("The world file ", accounts_file,
                     " holds entries that are no accounts or balances beyond 2^53. It is copied to ", copy,
                     ".");
    return engine.files.write_document(copy, engine.files.read(accounts_file).value_or(""));
}

}  // namespace

void Money::load_accounts() {
    const Value saved = engine_.files.read_table(accounts_file).value_or(Value());
    bool damaged = !saved.list().empty();
    for (const auto& [name, record] : saved.table()) {
        auto account = account_from(record);
        if (!account) {
            damaged = true;
            continue;
        }
        if (!is_balance(account->money)) {
            engine_.log.error("The balance of ", name, ", ", account->money,
                              ", lies beyond 2^53 and is cut to it.");
            account->money = std::clamp(account->money, -largest_balance, largest_balance);
            damaged = true;
        }
        accounts_.emplace(name, *account);
    }
    if (damaged && keep_damaged_file(engine_)) save_accounts();
}

bool Money::save_accounts() {
    Value::Table table;
    for (const auto& [name, account] : accounts_) table.emplace(name, to_value(account));
    return engine_.files.write_table(accounts_file, table);
}

void Money::open_account(const std::string& name) {
    if (exist(name)) return;
    const std::string legacy_file = concat("money_", name, ".txt");
    const auto legacy_text = is_plain_name(name) ? engine_.files.read(legacy_file) : std::nullopt;
    const auto legacy_balance = leading_number(legacy_text.value_or(""));

    accounts_[name] = {.money = legacy_balance.value_or(settings.INITIAL_MONEY)};
    if (legacy_balance && save_accounts()) engine_.files.remove(legacy_file);
}

Account Money::account_of(std::string_view name) const {
    const auto found = accounts_.find(name);
    return found == accounts_.end() ? Account() : found->second;
}

double Money::get_money(std::string_view name) const {
    return account_of(name).money;
}

bool Money::is_frozen(std::string_view name) const {
    return account_of(name).frozen.value_or(false);
}

Outcome Money::set_money(const std::string& name, double amount) {
    return commit({{name, {amount, account_of(name).frozen}}});
}

Outcome Money::add_money(const std::string& name, double amount) {
    return change_balances({{name, amount}});
}

Outcome Money::transfer(const std::string& from, const std::string& to, double amount) {
    // One who pays themselves ends where they started.
    if (from == to) return change_balances({{from, 0}});
    return change_balances({{from, -amount}, {to, amount}});
}

Outcome Money::change_balances(const std::map<std::string, double, std::less<>>& changes) {
    Accounts changed;
    for (const auto& [name, change] : changes) {
        if (!exist(name)) return Outcome::no_account;
        Account account = account_of(name);
        const auto balance = moved(account.money, change);
        if (!balance) return Outcome::too_large;
        account.money = *balance;
        changed.emplace(name, account);
    }
    return commit(std::move(changed));
}

Outcome Money::set_frozen(const std::string& name, bool frozen) {
    return commit({{name, {get_money(name), frozen}}});
}

Outcome Money::commit(Accounts changed) {
    for (const auto& [name, account] : changed) {
        if (!exist(name)) return Outcome::no_account;
        if (!is_balance(account.money)) return Outcome::too_large;
    }
    const auto exchange_records = [&] {
        for (auto& [name, account] : changed) std::swap(accounts_[name], account);
    };
    exchange_records();
    if (save_accounts()) return Outcome::done;
    exchange_records();
    return Outcome::not_saved;
}

bool Money::succeeded(Outcome outcome, const Player& player) const {
    Chat& chat = engine_.chat;
    switch (outcome) {
        case Outcome::done: return true;
        case Outcome::no_account: chat.tell(player, "There is no such account."); break;
        case Outcome::too_large: chat.tell(player, "The balance would be too large."); break;
        case Outcome::not_saved:
            chat.tell(player, "The accounts could not be saved. Nothing has changed.");
            break;
    }
    return false;
}

}  // namespace ostwyn::money
