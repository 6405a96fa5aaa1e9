/*
 * Gives players and team managers their chat commands. A table row names each command and the Call
 * method that runs it, and register_commands wraps every row in a handler that builds a fresh Call
 * for the caller and the typed text. The methods parse that text, work on the shared Ctf store and
 * answer the caller in chat. Commands marked for managers are guarded at registration, while /team
 * is open to everyone and tests the privilege inside its restricted forms.
 */
#include "mods/devaririvaveza/ctf/modules.h"

namespace ostwyn::ctf {
namespace {

constexpr std::string_view name_characters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";

/// The name that follows the prefix at the start of the text. Whatever follows the name is ignored.
std::optional<std::string> name_after(std::string_view text, std::string_view prefix) {
    // A missing prefix leaves an empty rest, which ends as no name, just as a prefix with nothing
    // usable after it does.
    const std::string_view rest = after_prefix(text, prefix).value_or("");
    // For "add blue team" and the prefix "add " this keeps "blue". When every character fits, the
    // search gives npos and substr takes the whole rest.
    const std::string name(rest.substr(0, rest.find_first_not_of(name_characters)));
    return name.empty() ? std::nullopt : std::optional(name);
}

/// One typed command: who called it, and what follows its name.
class Call {
public:
    Call(Ctf& ctf, const Player& caller, std::string_view parameter)
        : ctf_(ctf), caller_(caller), parameter_(parameter) {}

    // The forms are tried from top to bottom and the first match wins. A team called "all" is
    // therefore hidden by the list, while a team called "help" hides the help text.
    void team() {
        if (const auto player = name_after(parameter_, "player ")) return describe_player(*player);
        if (const auto name = name_after(parameter_, "add ")) return add_team(*name);
        if (parameter_ == "all") return list_all();
        // The whole parameter has to equal a team's name here, so trailing words make the lookup
        // fail.
        if (const TeamRecord* named = ctf_.team(parameter_)) return list_members(*named);
        // For "join ann blue" the first call finds "ann" and the second, with the prefix "join ann
        // ", finds "blue". With no team name after the player, control falls through to the
        // invalid parameter answer.
        if (const auto player = name_after(parameter_, "join "))
            if (const auto name = name_after(parameter_, concat("join ", *player, " ")))
                return move_player(*player, *name);
        if (parameter_ == "help") return help();

        if (!parameter_.empty()) {
            answer("'", parameter_, "' is an invalid parameter to /team");
            help();
        }
        // Reached with an empty parameter and also after an invalid one, so a mistyped command
        // still opens the panel for a player who has a team.
        const std::string own = ctf_.team_of(caller_.name());
        if (own.empty() || !ctf_.is_on("gui")) return;
        answer("Showing the Team GUI");
        ctf_.gui.open_panel(caller_.name(), own);
    }

    void join() { ctf_.join(caller_.name(), parameter_); }

    void list_teams() {
        answer("This command will be made obsolete! Use '/team all' instead!");
        list_all();
    }

    void ateam() {
        answer("This command will be made obsolete! Use '/team add name' instead!");
        // The whole parameter must be a single name: "red team" yields "red", which differs from
        // the parameter, and nothing is defined. An empty parameter yields no name and fails as
        // well.
        const bool added = name_after(parameter_, "") == parameter_ && define(parameter_);
        answer(added ? "Added team " : "Error adding team ", parameter_);
    }

    void clean() {
        relink();
        answer("CTF cleaned!");
    }

    void reload() {
        // init empties the store before it reads the file, so changes that could not be written
        // would be lost. A failed save therefore ends the reload here.
        if (!ctf_.save()) return answer("The team data could not be saved, so nothing was reloaded.");
        ctf_.init();
        // init clears the list of held flags and load does not refill it, so it has to be
        // collected again from the team records.
        relink();
        answer("CTF core reloaded!");
    }

    void team_owner() {
        PlayerRecord* record = ctf_.player(parameter_);
        if (!record || !ctf_.team(record->team))
            return answer("Unable to do that :/ ", parameter_,
                          " does not exist, or is not part of a valid team.");
        // The command is a toggle: running it twice for the same player restores the earlier
        // status.
        record->auth = !record->auth;
        if (record->auth)
            answer(parameter_, " was upgraded to an admin of ", record->team);
        else
            answer(parameter_, " was downgraded from team admin status");
        ctf_.save();
    }

private:
    void answer(const auto&... pieces) { ctf_.engine.chat.tell(caller_, pieces...); }
    // Needed by the restricted forms of /team and by its help, because the command itself is
    // registered without a privilege.
    bool is_manager() const { return ctf_.engine.privileges.has(caller_.name(), team_privilege); }
    // The returned pointer turns into false when the name is already in use. A successful
    // definition saves by itself.
    bool define(const std::string& name) { return ctf_.team(TeamDefinition{.name = name, .add_team = true}); }

    std::string_view owner_mark(std::string_view player) {
        const PlayerRecord* record = ctf_.player(player);
        return record && record->auth ? " (team owner)" : "";
    }

    // Rebuilds what can be derived from the records: the teams' member lists from the players, and
    // the list of held poles from the flags. It does not save.
    void relink() {
        ctf_.clean_player_lists();
        ctf_.collect_claimed();
    }

    void describe_player(const std::string& name) {
        ctf_.engine.log.print("is a player request ", name);
        const PlayerRecord* record = ctf_.player(name);
        if (!record) return answer("Player '", name, "' could not be found");
        if (record->team.empty()) return answer(name, " is not in a team");
        answer(name, " is in team ", record->team, owner_mark(name));
    }

    void add_team(const std::string& name) {
        if (!is_manager()) return answer("You can not do this!");
        answer(define(name) ? "Added team '" : "Error adding team '", name, "'");
    }

    void list_all() {
        answer("Teams:");
        for (const auto& [name, team] : ctf_.teams)
            answer(">> ", name, " (", team.flags.size(), " flags, ", team.players.size(), " players)");
    }

    void list_members(const TeamRecord& team) {
        answer("Team ", team.data.name, ":");
        int number = 0;
        for (const std::string& member : team.players) answer(++number, ">> ", member, owner_mark(member));
    }

    void move_player(const std::string& player, const std::string& team) {
        answer("joining '", player, "' to team '", team, "'");
        if (!is_manager()) return answer("You can not do this!");
        // add_user skips the players_can_change_team test that join applies, so a manager can move
        // anyone. It also sends no message, hence the announcement here. An unknown team makes it
        // fail, and then nothing is announced.
        if (ctf_.add_user(team, {.name = player}))
            ctf_.engine.chat.announce(player, " has joined team ", team);
    }

    void help() {
        answer("Try:");
        answer("/team - show team panel");
        answer("/team all - list all teams");
        answer("/team name - show details about team 'name'");
        answer("/team player name - get which team 'player' is in");
        if (!is_manager()) return;
        answer("/team add name - add a team called name (admin only)");
        answer("/team join player team - add 'player' to team 'team' (admin only)");
    }

    Ctf& ctf_;
    Player caller_;
    std::string parameter_;
};

// One row of the command table. The member pointer lets a single handler in register_commands
// serve all the rows.
struct TeamCommand {
    const char *name, *parameters, *description;
    bool for_managers;
    void (Call::*run)();
};

// clang-format off
constexpr TeamCommand commands[] = {
    {"team",       "",            "Open the team console, or run team command (see /team help)", false, &Call::team},
    {"join",       "team name",   "Add to team",                                                 false, &Call::join},
    {"list_teams", "",            "List all available teams",                                    false, &Call::list_teams},
    {"ateam",      "team name",   "Create a team",                                               true,  &Call::ateam},
    {"ctf",        "",            "Do admin cleaning stuff",                                     true,  &Call::clean},
    {"reload_ctf", "",            "reload the ctf main frame and get settings",                  true,  &Call::reload},
    {"team_owner", "player name", "Make player team owner",                                      true,  &Call::team_owner},
};
// clang-format on

}  // namespace

void register_commands(Ctf& ctf) {
    ctf.engine.privileges.register_(team_privilege, {.description = "Team manager"});
    for (const TeamCommand& row : commands) {
        Command command{.parameters = row.parameters, .description = row.description};
        if (row.for_managers) command.privileges = {team_privilege};
        // The handler keeps references, which is sound for the row because the table has static
        // storage. The Ctf has to outlive the registered commands.
        command.run = [&ctf, &row](const Player& caller, std::string_view parameter) {
            std::invoke(row.run, Call(ctf, caller, parameter));
        };
        ctf.engine.chat.register_command(row.name, std::move(command));
    }
}

}  // namespace ostwyn::ctf
