#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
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

/// A number as the accounts file shows it, and as a player reads it: the shortest decimal that reads back as
/// that number, as whole digits times a power of ten.
struct Decimal {
    std::int64_t digits = 0;
    int exponent = 0;

    bool operator==(const Decimal&) const = default;
};

std::optional<Decimal> decimal_of(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    char text[32];
    const char* const end =
        std::to_chars(std::begin(text), std::end(text), number, std::chars_format::scientific).ptr;
    // Such as "-1.2345e+02".
    const char* at = text;
    const bool negative = *at == '-';
    Decimal decimal;
    int fraction_digits = 0;
    bool in_fraction = false;
    for (at += negative; *at != 'e'; ++at) {
        if (*at == '.') {
            in_fraction = true;
            continue;
        }
        decimal.digits = decimal.digits * 10 + (*at - '0');
        fraction_digits += in_fraction;
    }
    if (decimal.digits == 0) return Decimal();
    at += at[1] == '+' ? 2 : 1;
    std::from_chars(at, end, decimal.exponent);
    decimal.exponent -= fraction_digits;
    if (negative) decimal.digits = -decimal.digits;
    return decimal;
}

/// The exact sum, unless it has far more digits than any number is shown with.
std::optional<Decimal> sum(Decimal a, Decimal b) {
    if (a.digits == 0) return b;
    if (b.digits == 0) return a;
    if (a.exponent < b.exponent) std::swap(a, b);
    constexpr std::int64_t most = 1'000'000'000'000'000'000;
    for (; a.exponent > b.exponent; --a.exponent) {
        if (std::abs(a.digits) >= most / 10) return std::nullopt;
        a.digits *= 10;
    }
    Decimal total{a.digits + b.digits, b.exponent};
    if (total.digits == 0) return Decimal();
    for (; total.digits % 10 == 0; ++total.exponent) total.digits /= 10;
    return total;
}

/// The power of ten of the decimal's first digit.
int leading_power(const Decimal& decimal) {
    int power = decimal.exponent;
    for (std::int64_t rest = decimal.digits / 10; rest != 0; rest /= 10) ++power;
    return power;
}

/// The balance moved by exactly the change, as both read in decimals, or nothing where no balance could show
/// the change: 2^52 + 0.25 can only be 2^52, and 10^12 + 0.00001 only 10^12. A tenth is a little more than a
/// tenth in binary, so the sum in binary could drift from the one that the file shows; the decimal sum
/// cannot. Where the sum has more digits than the file can show as written, it is still exact to the fifteen
/// that every balance holds, and a balance that earlier sums left a hair off a decimal, such
/// as 97.70000000000002, moves so, as long as the change's last digit lies among those fifteen.
std::optional<double> moved(double balance, double change) {
    const auto from = decimal_of(balance), by = decimal_of(change);
    const auto total = from && by ? sum(*from, *by) : std::nullopt;
    if (!total) return std::nullopt;
    const std::string text = concat(total->digits, "e", total->exponent);
    double result = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), result).ec != std::errc())
        return std::nullopt;
    constexpr int digits_held = 15;
    const bool is_shown = decimal_of(result) == total;
    const bool is_held = total->digits != 0 && by->exponent > leading_power(*total) - digits_held;
    if (!is_shown && !is_held) return std::nullopt;
    return result;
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
