#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/actions/chat.h"
#include "engine/rules/dropped_items.h"

namespace ostwyn {

/// /help, /grant, /revoke and /give, for players and for the server's console.
class PlatformCommands {
public:
    using Reply = std::function<void(const std::string&)>;

    PlatformCommands(const Items& items, const Objects& objects, DroppedItems& dropped_items,
                     Privileges& privileges, Chat& chat, Log& log);

    /// A line typed at the console, with or without its "/". The console has every privilege.
    void run_from_console(std::string_view line, const Reply& reply);

private:
    struct Call {
        /// Empty for the console.
        std::string caller;
        std::string_view parameter;
        Reply reply;
    };
    struct Entry;
    static const Entry entries[];

    void help(const Call& call);
    void grant(const Call& call) { change_privilege(call, true); }
    void revoke(const Call& call) { change_privilege(call, false); }
    void change_privilege(const Call& call, bool granted);
    void give(const Call& call);

    const Items& items_;
    const Objects& objects_;
    DroppedItems& dropped_items_;
    Privileges& privileges_;
    Chat& chat_;
    Log& log_;
};

}  // namespace ostwyn
