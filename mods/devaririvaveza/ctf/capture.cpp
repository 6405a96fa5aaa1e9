/*
 * Turns punches and right-clicks on a flag into a take, a capture, a refusal or the flag's board.
 * A punch passes the hold, team and diplomacy tests in that order. It then captures at once or, in
 * take mode, records a claim that is settled when the taker punches a flag of their own team. Both
 * outcomes spread their news before they change the flag.
 */
#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

/// The words in which the news of a take and of a capture differ.
struct Wording {
    std::string_view of_unnamed_flag, to_losers, to_winners;
};

constexpr Wording taken{" has taken", " has been taken by ", " snatched "};
constexpr Wording captured{" has been captured", " has been captured by ", " captured "};

// For an unnamed flag of red at x 10, z -4 that ann of blue captures, red's board gets "The flag
// at (10,-4) has been captured by blue" and blue's board gets "ann captured flag (10,-4) from
// red".
void spread_news(Ctf& ctf, const FlagRecord& flag, const Claim& winner, const Wording& wording) {
    const bool named = flag.is_named();
    const std::string place = concat("(", flag.pos.x, ",", flag.pos.z, ")");

    ctf.engine.chat.announce(named ? concat(*flag.name, " has been taken from ", flag.team)
                                   : concat(flag.team, "'s flag at ", place, wording.of_unnamed_flag),
                             " by ", winner.player, " (team ", winner.team, ")");

    const std::string lost = named ? *flag.name : "The flag at " + place;
    ctf.post(flag.team, {concat(lost, wording.to_losers, winner.team), "flag_red"});

    const std::string won = named ? concat("'", *flag.name, "'") : "flag " + place;
    ctf.post(winner.team,
             {concat(winner.player, wording.to_winners, won, " from ", flag.team), "flag_green"});
}

}  // namespace

void Flags::on_punch(Pos pole, const Player& puncher) {
    FlagRecord* flag = ctf_.area.get_flag(pole);
    // turns_away comes before the team tests, so a held flag answers its own team in the same way
    // as strangers. A hold that it has just ended lets the punch go on as usual.
    if (!flag || turns_away(*flag, puncher) || flag->team.empty()) return;

    Chat& chat = ctf_.engine.chat;
    const bool take_mode = ctf_.is_on("flag_capture_take");
    const Claim attacker{.team = ctf_.team_of(puncher.name()), .player = puncher.name()};
    if (!ctf_.team(attacker.team) || !ctf_.team(flag->team))
        return chat.tell(puncher, "You are not part of a team!");
    if (attacker.team == flag->team) {
        if (take_mode) _flagret(puncher.name());
        return;
    }
    // Any state but war stops the punch, so an ally gets the same answer as a team at peace.
    if (ctf_.diplo.get(flag->team, attacker.team) != "war")
        return chat.tell(puncher, "You are at peace with this team!");

    if (take_mode)
        take(*flag, attacker);
    else
        capture(*flag, attacker);
    // The posts in spread_news save before the flag changes, so the change itself needs this save.
    ctf_.save();
}

void Flags::on_right_click(Pos pole, const Player& clicker) {
    FlagRecord* flag = ctf_.area.get_flag(pole);
    if (flag && !turns_away(*flag, clicker)) ctf_.gui.flag_board(clicker.name(), pole);
}

void Flags::_flagret(const std::string& player) {
    Chat& chat = ctf_.engine.chat;
    chat.tell(player, "Own flag");
    // The loop walks a copy because collect_claimed rebuilds ctf_.claimed after each capture.
    const std::vector<Pos> held = ctf_.claimed;
    for (Pos pole : held) {
        const FlagRecord* flag = ctf_.area.get_flag(pole);
        if (!flag || !flag->claimed || flag->claimed->player != player) continue;
        chat.tell(player, "Returning flag");
        // The stored claim names the winner, so the flag counts for the team that the player was
        // in when taking it.
        capture(*flag, *flag->claimed);
        ctf_.collect_claimed();
    }
    ctf_.save();
}

/// A held flag only tells who holds it. A hold that has outlasted take mode ends here.
bool Flags::turns_away(FlagRecord& flag, const Player& player) {
    if (!flag.claimed) return false;
    Chat& chat = ctf_.engine.chat;
    if (!ctf_.is_on("flag_capture_take")) {
        chat.tell(player, "Oops! This flag should not be captured. Reverting.");
        flag.claimed.reset();
        return false;
    }
    chat.tell(player, "This flag has been taken by ", flag.claimed->player);
    chat.tell(player, "who is a member of team ", flag.claimed->team);
    return true;
}

void Flags::take(FlagRecord& flag, const Claim& taker) {
    spread_news(ctf_, flag, taker, taken);
    flag.claimed = taker;
    ctf_.claimed.push_back(flag.pos);
}

// Both arguments are copies, since _flagret passes a claim that lives inside the flag's own record
// and that record is deleted below while its data is still needed.
void Flags::capture(FlagRecord flag, Claim winner) {
    spread_news(ctf_, flag, winner, captured);
    if (TeamRecord* losers = ctf_.team(flag.team)) losers->spawn.reset();
    // Without multiple flags the captured flag is taken down and nobody gains it. With them it
    // gets a new record under the winner at the same position, without the old name or claim.
    if (!ctf_.is_on("multiple_flags")) return ctf_.area.take_down_flag(flag.team, flag.pos);
    ctf_.area.delete_flag(flag.team, flag.pos);
    ctf_.area.add_flag(winner.team, flag.pos);
}

}  // namespace ostwyn::ctf
