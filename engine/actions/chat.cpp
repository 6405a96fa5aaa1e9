/*
 * Sorts what players type into commands and ordinary messages. A command is looked up, checked for
 * privileges and run guarded; a message is logged and then offered to the delivery hooks for each
 * recipient. Replies and messages alike leave through `send`, which hands them to the listeners of
 * `on_message`.
 */
#include "engine/actions/chat.h"

#include <algorithm>

namespace ostwyn {

std::pair<std::string_view, std::string_view> split_command(std::string_view line) {
    // Both searches are cut to the line's length, so a bare name yields an empty parameter. "give
    // ann 3" becomes "give" and "ann 3". The results point into `line` and must not outlive it.
    const auto name_end = std::min(line.find(' '), line.size());
    const auto parameter_start = std::min(line.find_first_not_of(' ', name_end), line.size());
    return {line.substr(0, name_end), line.substr(parameter_start)};
}

void Chat::register_command(std::string name, Command command) {
    // A later command of the same name replaces the earlier one.
    commands_[std::move(name)] = std::move(command);
}

void Chat::receive(const Player& sender, std::string_view line) {
    if (line.starts_with('/'))
        run_command(sender, line.substr(1));
    else if (!trim(line).empty())
        pass_on(sender, on_one_line(line));
}

void Chat::send(const Player& player, const std::string& text) {
    if (player) on_message.fire(log_, player, text);
}

void Chat::run_command(const Player& caller, std::string_view line) {
    const auto typed = split_command(line);
    const auto found = commands_.find(typed.first);
    if (found == commands_.end()) return tell(caller, "Unknown command: /", typed.first, " (see /help)");
    const Command& command = found->second;

    // A copy to strike the held privileges from, so that the refusal names just those that the
    // caller lacks.
    std::vector<std::string> missing = command.privileges;
    std::erase_if(missing, [&](const std::string& needed) { return privileges_.has(caller.name(), needed); });
    if (!missing.empty())
        return tell(caller, "You don't have permission to run this command (missing privileges: ",
                    join(missing, ", "), ")");

    if (!log_.guard("the command", typed.first, [&] { command.run(caller, typed.second); }))
        tell(caller, "The command failed; the server's log says why.");
}

void Chat::pass_on(const Player& sender, std::string_view message) {
    const std::string line = concat("<", sender.name(), "> ", message);
    log_.info(line);
    for (const Player& recipient : objects_.players()) {
        // The first refusal settles it and later hooks are not asked; without hooks everyone gets
        // the message.
        const bool deliver = std::ranges::all_of(hooks_, [&](const DeliveryHook& hook) {
            // A hook that fails therefore counts as a refusal.
            bool allowed = false;
            log_.guard("a chat hook", "", [&] { allowed = hook(sender, recipient, message); });
            return allowed;
        });
        if (deliver) send(recipient, line);
    }
}

}  // namespace ostwyn
