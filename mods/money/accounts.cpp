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
    if (!balance) return std::nullopt;
    return Account{*balance, record["frozen"].flag()};
}

std::optional<double> leading_number(std::string_view text) {
    text = trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto fault = std::from_chars(text.data(), text.data() + text.size(), number).ec;
    if (fault != std::errc() || !std::isfinite(number)) return std::nullopt;
    return number;
}

/// The next save leaves out what is no account, so the operator gets a copy to mend it from.
bool keep_damaged_file(Engine& engine) {
    std::string copy;
    int number = 0;
    do copy = concat(accounts_file, ".damaged-", ++number);
    while (engine.files.exists(copy));
    engine.log.error("The world file ", accounts_file,
                     " holds entries that are no accounts. It is copied to ", copy, ".");
    return engine.files.write_document(copy, engine.files.read(accounts_file).value_or(""));
}

}  // namespace

void Money::load_accounts() {
    const Value saved = engine_.files.read_table(accounts_file).value_or(Value());
    for (const auto& [name, record] : saved.table())
        if (const auto account = account_from(record)) accounts_.emplace(name, *account);

    const bool damaged = accounts_.size() < saved.table().size() || !saved.list().empty();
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
    return set_money(name, get_money(name) + amount);
}

Outcome Money::transfer(const std::string& from, const std::string& to, double amount) {
    Accounts changed{{from, account_of(from)}, {to, account_of(to)}};
    // Taking and giving back could round the balance of one who pays themselves.
    if (from != to) {
        changed[from].money -= amount;
        changed[to].money += amount;
    }
    return commit(std::move(changed));
}

Outcome Money::set_frozen(const std::string& name, bool frozen) {
    return commit({{name, {get_money(name), frozen}}});
}

Outcome Money::commit(Accounts changed) {
    for (const auto& [name, account] : changed) {
        if (!exist(name)) return Outcome::no_account;
        if (!std::isfinite(account.money)) return Outcome::too_large;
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
