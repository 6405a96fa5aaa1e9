#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/privileges.h"
#include "engine/core/event.h"
#include "engine/objects/objects.h"

namespace ostwyn {

struct Command {
    /// The hint and the description that /help shows.
    std::string parameters, description;
    /// Without all of these the command is refused before it runs.
    std::vector<std::string> privileges;
    /// The parameter is what follows the command's name and the blanks after it.
    std::function<void(const Player& caller, std::string_view parameter)> run;
};

/// Messages to players and the commands that they type. Pieces are joined as by `concat`.
class Chat {
public:
    /// Asked once for each recipient of a player's ordinary message; false keeps the message from that one.
    using DeliveryHook =
        std::function<bool(const Player& sender, const Player& recipient, std::string_view message)>;

    Chat(const Objects& objects, const Privileges& privileges, Log& log)
        : objects_(objects), privileges_(privileges), log_(log) {}

    /// Reaches the player only while connected.
    void tell(const Player& player, const auto&... pieces) { send(player, concat(pieces...)); }
    void tell(std::string_view player, const auto&... pieces) { tell(objects_.player(player), pieces...); }
    void announce(const auto&... pieces) {
        for (const Player& player : objects_.players()) tell(player, pieces...);
    }

    /// Players type the name behind one "/".
    void register_command(std::string name, Command command);
    const std::map<std::string, Command, std::less<>>& commands() const { return commands_; }
    void add_delivery_hook(DeliveryHook hook) { hooks_.push_back(std::move(hook)); }

    /// A message or a command, as the player typed it.
    void receive(const Player& sender, std::string_view line);

    /// For whoever carries messages to the players.
    Event<const Player&, const std::string&> on_message{"sending a message"};

private:
    void send(const Player& player, const std::string& text);
    void run_command(const Player& caller, std::string_view line);
    void pass_on(const Player& sender, std::string_view message);

    const Objects& objects_;
    const Privileges& privileges_;
    Log& log_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<DeliveryHook> hooks_;
};

/// A typed line without its "/", as the command's name and its parameter.
std::pair<std::string_view, std::string_view> split_command(std::string_view line);

}  // namespace ostwyn
