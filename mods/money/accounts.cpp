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
/// that number, as whole digits times a power of ten. The digits never end in a zero.
struct Decimal {
    std::int64_t digits = 0;
    int exponent = 0;

    bool operator==(const Decimal&) const = default;
};

Decimal without_trailing_zeros(Decimal decimal) {
    if (decimal.digits == 0) return Decimal();
    for (; decimal.digits % 10 == 0; ++decimal.exponent) decimal.digits /= 10;
    return decimal;
}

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
    return without_trailing_zeros(decimal);
}

/// The number nearest to the decimal, unless that lies beyond every number.
std::optional<double> number_near(const Decimal& decimal) {
    const std::string text = concat(decimal.digits, "e", decimal.exponent);
    double number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

/// The number that the file shows as the decimal, if there is one.
std::optional<double> number_shown_as(const Decimal& decimal) {
    const auto number = number_near(decimal);
    if (!number || decimal_of(*number) != decimal) return std::nullopt;
    return number;
}

int significant_digits(const Decimal& decimal) {
    int count = 1;
    for (std::int64_t rest = decimal.digits / 10; rest != 0; rest /= 10) ++count;
    return count;
}

/// The exact sum of two decimals of at most seventeen digits each, or nothing where it has more than
/// seventeen, which is more than the file shows for any number. Where the digits of the one with the higher
/// exponent, moved onto the other's, would pass 10^18, the other's last digit, which is no zero, still stands
/// below them, so the sum has at least eighteen.
std::optional<Decimal> sum(Decimal a, Decimal b) {
    if (a.digits == 0) return b;
    if (b.digits == 0) return a;
    if (a.exponent < b.exponent) std::swap(a, b);
    constexpr std::int64_t most = 1'000'000'000'000'000'000;
    for (; a.exponent > b.exponent; --a.exponent) {
        if (std::abs(a.digits) >= most / 10) return std::nullopt;
        a.digits *= 10;
    }
    const Decimal total = without_trailing_zeros({a.digits + b.digits, b.exponent});
    if (significant_digits(total) > 17) return std::nullopt;
    return total;
}

/// Every balance holds fifteen significant digits, which in a balance of one whole digit reach 10^-14; no
/// change, and no balance that is set, goes finer.
constexpr int finest_exponent = -14;

bool is_counted(double amount) {
    const auto decimal = decimal_of(amount);
    return decimal && (decimal->digits == 0 || decimal->exponent >= finest_exponent);
}

/// Whether some number is just the decimal, so that each digit shown is held: where its digits times the
/// power of ten, once the twos are taken out, are a whole number of no more than 53 bits.
bool is_held_exactly(const Decimal& decimal) {
    std::int64_t odd = std::abs(decimal.digits);
    if (odd == 0) return true;
    while (odd % 2 == 0) odd /= 2;
    constexpr std::int64_t bound = std::int64_t{1} << 53;
    for (int power = decimal.exponent; power > 0; --power) {
        if (odd >= bound) return false;
        odd *= 5;
    }
    for (int power = decimal.exponent; power < 0; ++power) {
        if (odd % 5 != 0) return false;
        odd /= 5;
    }
    return odd < bound;
}

/// The decimal to so many significant digits, halves away from zero.
Decimal rounded(const Decimal& decimal, int kept) {
    const int dropped = significant_digits(decimal) - kept;
    if (dropped <= 0) return decimal;
    std::int64_t unit = 1;
    for (int digit = 0; digit < dropped; ++digit) unit *= 10;
    const std::int64_t digits = (std::abs(decimal.digits) + unit / 2) / unit;
    return without_trailing_zeros({decimal.digits < 0 ? -digits : digits, decimal.exponent + dropped});
}

/// Sums in binary, as the game once made them, leave a balance a few steps of its number off the decimal
/// meant: a hundred cents make 1.0000000000000007, three steps past 1.
constexpr int steps_of_noise = 4;

/// How large a hair the balance may shed: less than four steps of its number, or none where the number is
/// just the decimal shown, as 1234567890123456.5 is, for then every digit is money.
double noise_of(double balance, const Decimal& shown) {
    if (is_held_exactly(shown)) return 0;
    const double size = std::abs(balance);
    return steps_of_noise * (std::nextafter(size, HUGE_VAL) - size);
}

/// The balance moved by exactly the change, as the file shows both, or nothing where no number is shown as
/// their sum: 2^52 + 0.25 can only be 2^52, and 10^12 + 0.00001 only 10^12. A tenth is a little more than a
/// tenth in binary, so the sum in binary could drift from the one that the file shows; the decimal sum
/// cannot. A balance that earlier sums left a hair off a shorter decimal may lose the hair where the sum
/// cannot keep it, as 97.70000000000002 + 10000 is 10097.7: the hair is the fewest trailing digits that are
/// less than the balance's noise and lie below the change's last digit.
std::optional<double> moved(double balance, double change) {
    const auto from = decimal_of(balance), by = decimal_of(change);
    if (!from || !by) return std::nullopt;
    const auto shown_sum = [&](const Decimal& held) {
        const auto total = sum(held, *by);
        return total ? number_shown_as(*total) : std::nullopt;
    };
    if (const auto result = shown_sum(*from)) return result;

    const double noise = noise_of(balance, *from);
    for (int kept = significant_digits(*from) - 1; kept > 0; --kept) {
        // Each digit given up more leaves a hair at least as large and as high.
        const Decimal held = rounded(*from, kept);
        const auto hair = sum(*from, {-held.digits, held.exponent});
        const auto size = hair ? number_near(*hair) : std::nullopt;
        if (!size || std::abs(*size) >= noise || hair->exponent + significant_digits(*hair) > by->exponent)
            return std::nullopt;
        if (const auto result = shown_sum(held)) return result;
    }
    return std::nullopt;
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
    if (!is_counted(amount)) return Outcome::too_fine;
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
        if (!is_counted(change)) return Outcome::too_fine;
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
        case Outcome::too_fine:
            chat.tell(player, "Amount must have at most ", -finest_exponent, " decimal places.");
            break;
        case Outcome::not_saved:
            chat.tell(player, "The accounts could not be saved. Nothing has changed.");
            break;
    }
    return false;
}

}  // namespace ostwyn::money
