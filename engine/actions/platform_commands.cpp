/*
 * Serves four built-in commands from one static table to two kinds of caller. The constructor
 * registers each entry with the chat, wrapped so that replies go back to the player who typed it;
 * the console skips the chat and looks the name up in the table itself. Both routes end in the
 * same handlers, which receive a Call and tell the two apart by its caller name, empty for the
 * console. The registered commands keep a pointer to this object, so it must live as long as the
 * chat can run them.
 */
#include "engine/actions/platform_commands.h"

#include <algorithm>

namespace ostwyn {
namespace {

/// As many full stacks as a player can carry.
constexpr int most_stacks_given = 32;

// For /grant this gives "/grant <player> <privilege>: Give a player a privilege". The space after
// the name is left out when there are no parameters.
std::string usage(std::string_view name, const Command& command) {
    return concat("/", name, command.parameters.empty() ? "" : " ", command.parameters, ": ",
                  command.description);
}

// The result may point into `caller`, so that string must outlive its use.
std::string_view actor(const std::string& caller) {
    return caller.empty() ? std::string_view("The console") : caller;
}

}  // namespace

struct PlatformCommands::Entry {
    const char *name, *parameters, *description;
    bool for_administrators;
    void (PlatformCommands::*run)(const Call&);
};

const PlatformCommands::Entry PlatformCommands::entries[] = {
    {"help", "[<command> | privileges]", "List the commands, or explain one", false, &PlatformCommands::help},
    {"grant", "<player> <privilege>", "Give a player a privilege", true, &PlatformCommands::grant},
    {"revoke", "<player> <privilege>", "Take a privilege from a player", true, &PlatformCommands::revoke},
    {"give", "<player> <item> [<count>]", "Give a player items", true, &PlatformCommands::give},
};

PlatformCommands::PlatformCommands(const Items& items, const Objects& objects, DroppedItems& dropped_items,
                                   Privileges& privileges, Chat& chat, Log& log)
    : items_(items),
      objects_(objects),
      dropped_items_(dropped_items),
      privileges_(privileges),
      chat_(chat),
      log_(log) {
    for (const Entry& entry : entries) {
        Command command{.parameters = entry.parameters, .description = entry.description};
        // Besides marking the command, this hides it from the /help list of players who lack the
        // privilege.
        if (entry.for_administrators) command.privileges.emplace_back(server_admin);
        // Holding `entry` by reference is sound because it names an element of the static table,
        // not a loop copy.
        command.run = [this, &entry](const Player& caller, std::string_view parameter) {
            (this->*entry.run)(
                {caller.name(), parameter, [&](const std::string& text) { chat_.tell(caller, text); }});
        };
        chat.register_command(entry.name, std::move(command));
    }
}

void PlatformCommands::run_from_console(std::string_view line, const Reply& reply) {
    line = trim(line);
    if (line.empty()) return;
    // One leading "/" is dropped if present, so "/give" and "give" find the same entry.
    const auto [name, parameter] = split_command(after_prefix(line, "/").value_or(line));
    // The console is not asked for privileges: `for_administrators` plays no part here, and the
    // empty caller name marks the call as its own.
    for (const Entry& entry : entries)
        if (name == entry.name) return (this->*entry.run)({"", parameter, reply});
    reply("The console takes /help, /grant, /revoke and /give.");
}

void PlatformCommands::help(const Call& call) {
    const auto& commands = chat_.commands();
    const std::string_view topic = trim(call.parameter);

    if (topic.empty()) {
        std::vector<std::string> usable;
        for (const auto& [name, command] : commands) {
            const auto held = [&](const std::string& needed) { return privileges_.has(call.caller, needed); };
            // A command that needs no privileges passes for anyone, since all_of is true of an
            // empty list.
            if (call.caller.empty() || std::ranges::all_of(command.privileges, held))
                usable.push_back("/" + name);
        }
        call.reply(concat("Commands: ", join(usable, ", ")));
        return call.reply("/help <command> explains one, and /help privileges lists the privileges.");
    }
    // Tested before the command lookup, so a command named "privileges" could not be explained
    // here.
    if (topic == "privileges") {
        for (const auto& [name, privilege] : privileges_.all())
            call.reply(concat(name, privileges_.has(call.caller, name) ? " (yours): " : ": ",
                              privilege.description));
        return;
    }

    // A command may be asked for as it is typed, or without its first slash.
    auto found = commands.find(after_prefix(topic, "/").value_or(topic));
    // The second try finds a command whose own name begins with a slash: for the topic "/set",
    // "set" is looked up first and then "/set".
    if (found == commands.end()) found = commands.find(topic);
    call.reply(found == commands.end() ? concat("Unknown command: ", topic)
                                       : usage(found->first, found->second));
}

void PlatformCommands::change_privilege(const Call& call, bool granted) {
    const auto words = split(call.parameter);
    // Checks run from the form of the call to the player and then the privilege, and the first
    // that fails replies and changes nothing.
    if (words.size() != 2) return call.reply("Name a player and a privilege.");
    const std::string &player = words[0], &privilege = words[1];
    if (!privileges_.knows(player))
        return call.reply(concat("No player named ", player, " has ever joined."));
    if (!privileges_.all().contains(privilege)) return call.reply(concat("Unknown privilege: ", privilege));

    if (granted)
        privileges_.grant(player, {privilege});
    else
        privileges_.revoke(player, privilege);

    const std::string outcome =
        concat(player, granted ? " now has " : " no longer has ", "the privilege ", privilege, ".");
    log_.action(actor(call.caller), granted ? " grants " : " revokes ", privilege,
                granted ? " to " : " from ", player);
    call.reply(outcome);
    // Someone who changes their own privileges has already had the outcome as the reply and is not
    // told twice.
    if (player != call.caller) chat_.tell(player, outcome);
}

void PlatformCommands::give(const Call& call) {
    const auto words = split(call.parameter);
    if (words.size() < 2 || words.size() > 3)
        return call.reply("Name a player, an item and, if you like, a count.");
    const Player player = objects_.player(words[0]);
    if (!player) return call.reply(concat(words[0], " is not connected."));
    // The hand and "ignore" are refused with the same reply as a name that is not registered.
    const ItemDef& item = items_.kind(words[1]);
    if (!item.is_registered() || item.type == ItemDef::Type::hand || item.name == "ignore")
        return call.reply(concat("Unknown item: ", words[1]));
    // The limit scales with the item: 99 to a stack allows 3168, while an item that does not stack
    // allows 32.
    const int most = item.stack_max * most_stacks_given;
    const auto count = words.size() == 3 ? parse_whole(words[2]) : 1;
    // A count that does not parse gets the same reply as one out of range.
    if (!count || *count < 1 || *count > most)
        return call.reply(concat("The count must be from 1 to ", most, "."));

    const ItemStack gift{item.name, *count};
    // Splits the gift so that no stack exceeds `stack_max`: 250 of an item that stacks to 99 go
    // out as 99, 99 and 52. `gift` itself stays whole for the messages below.
    for (ItemStack rest = gift; !rest.empty();)
        dropped_items_.give_or_drop(player, rest.take(item.stack_max));
    log_.action(actor(call.caller), " gives ", gift.stack_text(), " to ", player.name());
    call.reply(concat("Gave ", gift.stack_text(), " to ", player.name(), "."));
}

}  // namespace ostwyn
