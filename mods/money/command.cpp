/*
 * Serves the /money chat command, from its privileges to its replies. Each use splits the typed
 * text into words and hands them to a fresh Request, which picks the action, checks rights,
 * account and amount, and then calls Money. Every change of a balance or a freeze passes its
 * outcome through Money::succeeded, which tells the caller why it failed, so the replies here
 * cover only success.
 */
#include <algorithm>

#include "mods/money/modules.h"

namespace ostwyn::money {
namespace {

// The verbs that need an account and an amount. change_balance treats whatever is not pay, set,
// inc or dec as take, so a verb added here needs its own branch there.
constexpr std::string_view amount_verbs[] = {"pay", "take", "set", "inc", "dec"};

std::string in_quotes(std::string_view account) {
    return concat('"', account, '"');
}

/// One use of /money.
class Request {
public:
    Request(Engine& engine, Money& money, const Player& caller)
        : engine_(engine), money_(money), caller_(caller) {}

    // The number of words decides first: "freeze" alone is read as an account name, "freeze bob"
    // as an order. Words after the amount are ignored.
    void run(const std::vector<std::string>& words) {
        if (words.empty()) return report(caller_.name());
        const std::string& first = words[0];
        if (words.size() == 1) {
            if (require_admin() && require_account(first)) report(first);
        } else if (words.size() == 2 && (first == "freeze" || first == "unfreeze")) {
            if (require_admin() && require_account(words[1])) set_frozen(words[1], first == "freeze");
        } else if (words.size() >= 3 && std::ranges::count(amount_verbs, first) > 0) {
            // No admin check yet, since pay is open to those without that privilege;
            // change_balance asks for it once pay is dealt with.
            if (require_account(words[1])) change_balance(first, words[1], words[2]);
        } else {
            reply("Invalid parameters (see /help money)");
        }
    }

private:
    void reply(const auto&... pieces) { engine_.chat.tell(caller_, pieces...); }

    // Like require_account, tells the caller about the refusal itself, so a false result needs no
    // further reply.
    bool require_admin() {
        if (engine_.privileges.has(caller_.name(), money_admin)) return true;
        reply("You don't have permission to run this command (missing privileges: money_admin)");
        return false;
    }

    bool require_account(const std::string& account) {
        if (money_.exist(account)) return true;
        reply(in_quotes(account), " account don't exist.");
        return false;
    }

    void report(const std::string& account) {
        reply("Account ", account, ":");
        reply("  money: ", money_.shown(money_.get_money(account)), ";");
        reply("  is frozen: ", money_.is_frozen(account) ? "yes" : "no", ".");
    }

    void set_frozen(const std::string& account, bool frozen) {
        if (money_.succeeded(frozen ? money_.freeze(account) : money_.unfreeze(account), caller_))
            reply(in_quotes(account), frozen ? " account is frozen." : " account isn't frozen.");
    }

    void change_balance(std::string_view verb, const std::string& account, std::string_view typed_amount) {
        const auto amount = parse_number(typed_amount);
        if (!amount) return reply("Amount must be a number.");
        // Zero passes. A negative amount must stop here, as paying it would draw money out of the
        // other account.
        if (*amount < 0) return reply("Amount must be greater than -1.");
        if (verb == "pay") return pay(account, *amount);

        if (!require_admin()) return;
        // Only a note: a freeze blocks pay, on either side, but not the admin verbs.
        if (money_.is_frozen(account)) reply("Note: ", in_quotes(account), " account is frozen.");
        const double balance = money_.get_money(account);
        if (verb == "set") return set_balance(account, *amount);
        if (verb == "inc") return change_balance_by(account, *amount);

        // Only dec and take get this far, as set and inc cannot overdraw. With a balance of 30 and
        // an amount of 50, the reply names the missing 20.
        if (balance < *amount)
            return reply("Player named ", in_quotes(account), " do not have enough ",
                         money_.shown(*amount - balance), ".");
        if (verb == "dec") return change_balance_by(account, -*amount);
        take(account, *amount);
    }

    void pay(const std::string& account, double amount) {
        const std::string& payer = caller_.name();
        if (money_.is_frozen(payer)) return reply("Your account is frozen.");
        if (money_.is_frozen(account)) return reply(in_quotes(account), " account is frozen.");
        if (const double balance = money_.get_money(payer); balance < amount)
            return reply("You don't have enough ", money_.shown(amount - balance), ".");

        // The transfer changes both accounts in one commit, so neither party is told of a payment
        // that was not saved.
        if (!money_.succeeded(money_.transfer(payer, account, amount), caller_)) return;
        engine_.chat.tell(account, payer, " sent you ", money_.shown(amount), ".");
        reply(account, " took your ", money_.shown(amount), ".");
    }

    // Moves the money into the caller's own account, which must therefore exist, whereas dec moves
    // it nowhere.
    void take(const std::string& account, double amount) {
        if (!money_.succeeded(money_.transfer(account, caller_.name(), amount), caller_)) return;
        engine_.chat.tell(account, caller_.name(), " took your ", money_.shown(amount), ".");
        reply("You took ", account, "'s ", money_.shown(amount), ".");
    }

    void set_balance(const std::string& account, double balance) {
        if (money_.succeeded(money_.set_money(account, balance), caller_))
            reply(account, " ", money_.shown(balance));
    }

    void change_balance_by(const std::string& account, double change) {
        // The caller typed only the change, so the new balance is read back from Money: inc by 5
        // on 10 reports 15.
        if (money_.succeeded(money_.add_money(account, change), caller_))
            reply(account, " ", money_.shown(money_.get_money(account)));
    }

    // Plain references, good for the one call in which the Request lives.
    Engine& engine_;
    Money& money_;
    const Player& caller_;
};

}  // namespace

void register_command(Engine& engine, Money& money) {
    engine.privileges.register_("money", {"Can use /money [pay <account> <amount>] command"});
    engine.privileges.register_(
        money_admin,
        {.description =
             "Can use /money <account> | freeze/unfreeze <account> | take/set/inc/dec <account> <amount>",
         .given_to_single_player = false});

    // The command itself demands only "money", enough for pay and for one's own report; Request
    // checks money_admin where an action needs it.
    Command command{
        .parameters = "[<account> | freeze/unfreeze <account> | pay/take/set/inc/dec <account> <amount>]",
        .description = "Operations with money",
        .privileges = {"money"}};
    // The handler keeps references to the engine and to Money, so both must live as long as the
    // command stays registered.
    command.run = [&engine, &money](const Player& caller, std::string_view parameter) {
        Request(engine, money, caller).run(split(parameter));
    };
    engine.chat.register_command("money", std::move(command));
}

}  // namespace ostwyn::money
