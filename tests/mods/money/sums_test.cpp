#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <regex>

#include "tests/mods/money/economy.h"

namespace ostwyn {
namespace {

/// An exact decimal as a string of digits times a power of ten, with sums of its own, so that the accounts
/// are checked by other arithmetic than theirs.
class Exact {
public:
    Exact() = default;

    /// Such as "-12.5", "4e15" or "1e-06".
    explicit Exact(std::string_view text) {
        if (text.starts_with('-')) {
            negative_ = true;
            text.remove_prefix(1);
        }
        if (const auto e = text.find_first_of("eE"); e != text.npos) {
            exponent_ = std::stoi(std::string(text.substr(e + 1)));
            text = text.substr(0, e);
        }
        bool after_point = false;
        for (const char c : text) {
            if (c == '.') {
                after_point = true;
            } else {
                digits_ += c;
                exponent_ -= after_point;
            }
        }
        tidy();
    }

    /// The shortest decimal that reads back as the number, found by asking for ever more digits.
    static Exact shown(double number) {
        char text[48];
        for (int precision = 0;; ++precision) {
            std::snprintf(text, sizeof text, "%.*e", precision, number);
            if (std::strtod(text, nullptr) == number) return Exact(text);
        }
    }

    /// Just the number, to its last binary digit.
    static Exact held(double number) {
        char text[1100];
        std::snprintf(text, sizeof text, "%.1000e", number);
        return Exact(text);
    }

    /// The number nearest to it.
    double number() const {
        return std::strtod(concat(negative_ ? "-" : "", digits_, "e", exponent_).c_str(), nullptr);
    }
    /// Whether some number is shown as just this decimal.
    bool is_shown() const { return shown(number()) == *this; }

    Exact operator-() const {
        Exact negated = *this;
        negated.negative_ = !negative_ && !digits_.empty();
        return negated;
    }
    Exact operator-(const Exact& other) const { return *this + -other; }
    Exact operator+(const Exact& other) const {
        Exact a = *this, b = other;
        const int exponent = std::min(a.exponent_, b.exponent_);
        a.digits_.append(a.exponent_ - exponent, '0');
        b.digits_.append(b.exponent_ - exponent, '0');
        const std::size_t width = std::max(a.digits_.size(), b.digits_.size()) + 1;
        a.digits_.insert(0, width - a.digits_.size(), '0');
        b.digits_.insert(0, width - b.digits_.size(), '0');
        if (a.negative_ != b.negative_ && a.digits_ < b.digits_) std::swap(a, b);
        Exact total;
        total.negative_ = a.negative_;
        total.exponent_ = exponent;
        total.digits_ = a.digits_;
        int carry = 0;
        for (std::size_t at = width; at-- > 0;) {
            int digit =
                a.digits_[at] - '0' + carry + (a.negative_ == b.negative_ ? 1 : -1) * (b.digits_[at] - '0');
            carry = digit < 0 ? -1 : digit / 10;
            total.digits_[at] = static_cast<char>('0' + (digit + 10) % 10);
        }
        total.tidy();
        return total;
    }
    bool operator==(const Exact&) const = default;
    bool operator<(const Exact& other) const { return (*this - other).negative_; }
    Exact magnitude() const { return negative_ ? -*this : *this; }

    int significant_digits() const { return static_cast<int>(digits_.size()); }
    /// The power of ten of the last digit, and of the first.
    int last_power() const { return exponent_; }
    int leading_power() const { return exponent_ + significant_digits() - 1; }
    bool is_zero() const { return digits_.empty(); }

    /// To so many significant digits, halves away from zero.
    Exact rounded(int kept) const {
        if (significant_digits() <= kept) return *this;
        Exact rounded = *this;
        rounded.digits_.resize(kept);
        rounded.exponent_ += significant_digits() - kept;
        if (digits_[kept] >= '5')
            rounded = rounded + Exact(concat(negative_ ? "-" : "", "1e", rounded.exponent_));
        rounded.tidy();
        return rounded;
    }

    friend std::ostream& operator<<(std::ostream& out, const Exact& exact) {
        return out << (exact.negative_ ? "-" : "") << (exact.digits_.empty() ? "0" : exact.digits_) << "e"
                   << exact.exponent_;
    }

private:
    void tidy() {
        digits_.erase(0, std::min(digits_.find_first_not_of('0'), digits_.size()));
        for (; !digits_.empty() && digits_.back() == '0'; ++exponent_) digits_.pop_back();
        if (digits_.empty()) *this = Exact();
    }

    bool negative_ = false;
    std::string digits_;
    int exponent_ = 0;
};

constexpr const char* too_large = "The balance would be too large.";
constexpr const char* too_fine = "Amount must have at most 14 decimal places.";

/// The balances as the accounts file writes them.
std::map<std::string, Exact> balances_in(const std::string& file) {
    static const std::regex record(R"re("([^"]+)":\{(?:"frozen":(?:true|false),)?"money":([^,}]+)\})re");
    std::map<std::string, Exact> balances;
    for (std::sregex_iterator at(file.begin(), file.end(), record), end; at != end; ++at)
        balances.emplace((*at)[1], Exact((*at)[2].str()));
    return balances;
}

/// What a balance may lose as a hair: less than four steps of its number, unless the number is just the
/// decimal, when it may lose nothing.
Exact noise_of(const Exact& balance) {
    const double size = std::abs(balance.number());
    if (Exact::held(size) == balance.magnitude()) return Exact();
    return Exact::held(4 * (std::nextafter(size, HUGE_VAL) - size));
}

/// What a change should leave of a balance: the exact sum, or where a balance cannot show that, the sum of
/// the change and the balance to the most digits that leave a hair less than its noise and below the
/// change's last digit.
std::optional<Exact> expected_after(const Exact& balance, const Exact& change) {
    const auto holds = [](const Exact& sum) { return sum.is_shown() && std::abs(sum.number()) <= 0x1p53; };
    if (const Exact exact = balance + change; holds(exact)) return exact;
    for (int kept = balance.significant_digits() - 1; kept > 0; --kept) {
        const Exact held = balance.rounded(kept), hair = balance - held;
        if (!(hair.magnitude() < noise_of(balance)) || hair.leading_power() >= change.last_power())
            return std::nullopt;
        if (holds(held + change)) return held + change;
    }
    return std::nullopt;
}

struct Payments : Economy {
    /// Starts a world whose accounts file holds these balances, as written, and lets their players join.
    void start_with(const std::vector<std::pair<std::string, std::string>>& balances) {
        stop();
        std::string file = "{";
        for (const auto& [name, balance] : balances)
            file += concat(file.size() > 1 ? "," : "", '"', name, R"(":{"money":)", balance, "}");
        write_world_file("accounts", file + "}\n");
        players.clear();
        for (const auto& [name, balance] : balances) players.push_back(join(name));
    }

    std::vector<TestPlayer> players;
};

TEST_F(Payments, MoveEachBalanceByExactlyTheAmountOrOnlyShedAHair) {
    const char* const made = "made";
    const struct {
        const char *ann, *bob, *amount, *reply, *ann_after, *bob_after;
    } cases[] = {
        {"1", "0", "0.000001", made, "0.999999", "1e-06"},
        {"3e-06", "1e-06", "0.000002", made, "1e-06", "3e-06"},
        {"100", "0", "0.00000000000001", made, "99.99999999999999", "1e-14"},
        {"100", "100", "0.00000000000001", made, "99.99999999999999", "100.00000000000001"},
        {"1000", "0", "0.00000000000001", too_large},
        {"100", "0", "0.000000000000001", too_fine},
        {"100", "0", "0.1234567890123456789", too_fine},
        {"100", "0", "1e-300", too_fine},
        {"100", "0", "0.1", made, "99.9", "0.1"},
        {"1000000000000", "0", "0.001", made, "999999999999.999", "0.001"},
        {"1000000000000", "0", "0.00001", too_large},
        // A quarter lost, and a quarter made.
        {"8000000000000000", "0.25", "4000000000000000", too_large},
        {"8000000000000000", "0.75", "4e15", too_large},
        {"100", "1125899906842624", "0.5", made, "99.5", "1125899906842624.5"},
        {"100", "1125899906842624", "0.25", too_large},
        {"100", "4503599627370496", "0.25", too_large},
        {"9007199254740992", "0", "1", made, "9007199254740991", "1"},
        {"1", "9007199254740991", "1", made, "0", "9007199254740992"},
        {"1", "9007199254740992", "1", too_large},
        {"1", "9007199254740992", "0", made, "1", "9007199254740992"},
        // Hairs that earlier sums in binary left: kept where the sum is shown, shed only where it is not.
        {"100000", "97.70000000000002", "10000", made, "90000", "10097.7"},
        {"100000", "97.70000000000002", "10001", made, "89999", "10098.7"},
        {"100", "97.70000000000002", "2.99", made, "97.01", "100.69"},
        {"1", "97.70000000000002", "0.00000000000001", made, "0.99999999999999", "97.70000000000003"},
        {"97.70000000000002", "0", "50", made, "47.70000000000002", "50"},
        {"100", "0.30000000000000004", "0.1", made, "99.9", "0.4"},
        {"1000", "0.7999999999999999", "1000", made, "0", "1000.8"},
        {"1000", "1.0000000000000007", "1000", made, "0", "1001"},
        // Digits at or above the change's last digit are money, not a hair, and so are four steps of the
        // balance's number or more.
        {"1", "97.70000000000002", "0.00000000000002", too_large},
        {"0.02", "123456789012345.67", "0.01", too_large},
        {"100000", "97.70000000000012", "10000", too_large},
        // Past 10^13 a balance's number holds quarters, halves and at last only whole coins: each is money.
        {"1000000000000000", "32646816284180.25", "1000000000000000", too_large},
        {"1000000000000000", "123456789012345.75", "1000000000000000", too_large},
        {"4503599627370490", "1234567890123456.5", "4503599627370490", too_large},
        {"3000000000000000", "2251799813685248.5", "3000000000000000", too_large},
        {"4503599627370490", "1234567890123456.5", "3.5", made, "4503599627370486.5", "1234567890123460"},
        // A tenth that the number of 10^15 cannot hold (it holds 0.125), or 0.8 that it holds as 0.75.
        {"774600000000000", "1031632259282666.1", "774600000000000", made, "0", "1806232259282666"},
        {"3000000000000000", "1418449940724146.8", "3000000000000000", made, "0", "4418449940724147"},
        // Below 2^44 four steps of the number are less than a cent, and beyond it they reach one.
        {"60000000000000", "17592186044415.51", "60000000000000", too_large},
        {"30000000000000", "50000000000000.51", "30000000000000", made, "0", "80000000000000.5"},
    };
    for (const auto& c : cases) {
        start_with({{"ann", c.ann}, {"bob", c.bob}});
        const auto file = world_file("accounts");
        const std::string line = concat("/money pay bob ", c.amount);
        const Lines replies = players[0].say(line);
        if (c.reply == made) {
            EXPECT_EQ(replies, Lines{concat("bob took your ", bank().shown(*parse_number(c.amount)), ".")})
                << line << " to " << c.bob;
            EXPECT_EQ(world_file("accounts"),
                      concat(R"({"ann":{"money":)", c.ann_after, R"(},"bob":{"money":)", c.bob_after, "}}\n"))
                << line << " to " << c.bob;
        } else {
            EXPECT_EQ(replies, Lines{c.reply}) << line << " to " << c.bob;
            EXPECT_EQ(world_file("accounts"), file) << line << " to " << c.bob;
        }
    }
}

TEST_F(Payments, MakeNothingInARoundAtTenToTheFifteen) {
    start_with({{"a", "4503599627370490"}, {"b", "1234567890123456.5"}, {"c", "0"}});
    const std::string at_first = R"({"a":{"money":4503599627370490},"b":{"money":1234567890123456.5},)"
                                 R"("c":{"money":0}})"
                                 "\n";
    const std::string after_change =
        R"({"a":{"money":4503599627370490},"b":{"money":1234567890123453},"c":{"money":3.5}})"
        "\n";
    const struct {
        int payer;
        const char* line;
        std::string reply, file;
    } steps[] = {
        {0, "/money pay b 4503599627370490", too_large, at_first},
        {1, "/money pay a 4503599627370490",
         concat("You don't have enough ", bank().shown(4503599627370490 - 1234567890123456.5), "."),
         at_first},
        {1, "/money pay c 3.5", "c took your $3.5.", after_change},
    };
    EXPECT_EQ(world_file("accounts"), at_first);
    for (const auto& step : steps) {
        EXPECT_EQ(players[step.payer].say(step.line), Lines{step.reply}) << step.line;
        EXPECT_EQ(world_file("accounts"), step.file) << step.line;
    }
}

TEST_F(Payments, EveryChangeTellsAnAmountThatNoBalanceHolds) {
    auto root = join_admin();
    join("ann");
    for (const char* line : {"/money set ann 1e-300", "/money inc ann 1e-15", "/money dec ann 1e-15",
                             "/money take ann 0.1234567890123456789"})
        EXPECT_EQ(root.say(line), Lines{too_fine}) << line;
    EXPECT_FALSE(world_file("accounts"));
    EXPECT_EQ(root.say("/money set ann 0.00000000000001"), Lines{"ann $1e-14"});
}

TEST_F(Payments, AmongPlayersAtEverySizeOnlyShedHairs) {
    start_with({{"ann", "0.000001"},
                {"bob", "97.70000000000002"},
                {"cat", "0.30000000000000004"},
                {"dee", "123.45"},
                {"eve", "1000000000000"},
                {"fay", "4503599627370496"},
                {"gus", "9007199254740992"},
                {"hal", "0"},
                {"ivy", "0.7999999999999999"},
                {"jon", "32646816284180.113"},
                {"kim", "1.0000000000000007"},
                {"lee", "32646816284180.25"},
                {"max", "1031632259282666.1"},
                {"ned", "1234567890123456.5"},
                {"oli", "1418449940724146.8"},
                {"pat", "2251799813685248.5"},
                {"quy", "2900000000000000.5"},
                {"rex", "300000000000000.25"}});
    Random random(36);
    Counts outcomes;
    for (int turn = 0; turn < 3000; ++turn) {
        const int payer = random.between(0, static_cast<int>(players.size()) - 1);
        int payee = random.between(0, static_cast<int>(players.size()) - 2);
        payee += payee >= payer;
        const auto file = *world_file("accounts");
        auto before = balances_in(file);
        const std::string& from = players[payer].name();
        const std::string& to = players[payee].name();

        // Mostly amounts that the payer has, of one to seventeen digits; now and then more than any balance
        // shows, or far finer.
        std::string amount;
        if (random.one_in(40)) {
            amount = random.one_in(2) ? "1e-300" : "0.1234567890123456789";
        } else {
            const int top = before[from].is_zero() ? -6 : std::max(-14, before[from].leading_power());
            const int power = random.one_in(10) ? random.between(-14, 16) : random.between(-14, top);
            const int digits = random.one_in(10)
                                   ? random.between(1, 17)
                                   : random.between(1, random.between(1, std::min(17, power + 15)));
            amount = std::to_string(random.between(1, 9));
            for (int digit = 1; digit < digits; ++digit) amount += std::to_string(random.between(0, 9));
            amount = concat(amount, "e", power - digits + 1);
        }
        const double read = *parse_number(amount);
        const Exact change = Exact::shown(read);

        const Lines replies = players[payer].say(concat("/money pay ", to, " ", amount));
        players[payee].heard();
        ASSERT_EQ(replies.size(), 1u) << from << " pays " << amount;
        const std::string& reply = replies[0];
        const auto after = balances_in(*world_file("accounts"));

        std::string expected;
        std::optional<Exact> from_after, to_after;
        if (before[from].number() < read) {
            expected = "not enough";
        } else if (!change.is_zero() && change.last_power() < -14) {
            expected = too_fine;
        } else {
            from_after = expected_after(before[from], -change);
            to_after = expected_after(before[to], change);
            expected = from_after && to_after ? "made" : too_large;
        }
        const std::string outcome = reply.ends_with(concat(" took your ", bank().shown(read), ".")) ? "made"
                                    : reply.starts_with("You don't have enough ") ? "not enough"
                                                                                  : reply;
        ASSERT_EQ(outcome, expected) << "turn " << turn << ": " << from << " at " << before[from] << " pays "
                                     << to << " at " << before[to] << " " << amount;
        if (outcome != "made") {
            ASSERT_EQ(*world_file("accounts"), file) << "turn " << turn;
            ++outcomes[outcome];
            continue;
        }

        // Only the two balances moved, each by the amount or by the amount and a hair that it shed, and the
        // total by no more than their noise.
        Exact total_before, total_after, shed, noise;
        for (const auto& [name, balance] : before) total_before = total_before + balance;
        for (const auto& [name, balance] : after) total_after = total_after + balance;
        for (const auto& [name, balance] : after) {
            if (name != from && name != to) {
                ASSERT_EQ(balance, before[name]) << name << " on turn " << turn;
            }
        }
        ASSERT_EQ(after.at(from), *from_after) << "turn " << turn;
        ASSERT_EQ(after.at(to), *to_after) << "turn " << turn;
        for (const auto& [name, moved] : {std::pair{from, -change}, {to, change}}) {
            const Exact hair = before[name] + moved - after.at(name);
            noise = noise + noise_of(before[name]);
            if (hair.is_zero()) continue;
            ASSERT_LT(hair.magnitude(), noise_of(before[name])) << name << " on turn " << turn;
            shed = shed + hair;
            ++outcomes["made, shedding a hair"];
        }
        ASSERT_EQ(total_after, total_before - shed) << "turn " << turn;
        ASSERT_FALSE(noise < shed.magnitude()) << "turn " << turn;
        ++outcomes["made"];
    }
    for (const char* outcome : {"made", "made, shedding a hair", too_large, too_fine, "not enough"})
        EXPECT_GT(outcomes[outcome], 10) << outcome;
}

}  // namespace
}  // namespace ostwyn
