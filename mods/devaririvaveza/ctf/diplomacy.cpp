/*
 * Keeps the agreed state of each pair of teams and carries out the moves that change it. Declaring
 * war and ending an alliance change the state at once and post a notice to both boards. Peace and
 * alliance start as a request on the other team's board, and answer_offer later applies or drops
 * it. The stored pairs travel in the world file through hooks, and the requests live in the teams'
 * logs.
 */
#include "mods/devaririvaveza/ctf/diplomacy.h"

#include <algorithm>

#include "mods/devaririvaveza/ctf/ctf.h"

namespace ostwyn::ctf {
namespace {

Value entry_value(const DiploEntry& entry) {
    return Value::Table{{"one", entry.one}, {"two", entry.two}, {"state", entry.state}};
}

std::vector<DiploEntry> entries_from(const Value& list) {
    std::vector<DiploEntry> entries;
    for (const Value& stored : list.list()) {
        const auto one = stored["one"].text(), two = stored["two"].text(), state = stored["state"].text();
        // An entry that lacks any of its three texts is dropped, so its pair falls back to the
        // default state.
        if (one && two && state) entries.push_back({*one, *two, *state});
    }
    return entries;
}

// Finds the request nearest the top of the board, which is the newest because posts are inserted
// at the front.
auto find_request(TeamRecord& asked, std::string_view asking) {
    return std::ranges::find_if(
        asked.log, [&](const BoardPost& post) { return post.is_diplomacy_request() && post.team == asking; });
}

}  // namespace

Diplomacy::Diplomacy(Ctf& ctf) : ctf_(ctf) {
    // Ctf declares its hook lists before its diplo member, so they already exist when this
    // constructor runs. Moving that member above them would break the registration.
    ctf.register_on_load([this](const Value& file) { diplo = entries_from(file["diplo"]); });
    ctf.register_on_save([this] { return Value::Table{{"diplo", Value::list_of(diplo, entry_value)}}; });
}

std::string Diplomacy::get(std::string_view one, std::string_view two) {
    const DiploEntry* entry = entry_of(one, two);
    // A default is not stored, so undecided pairs follow a later change of the setting. The
    // setting has to hold text, since the result is used without a test.
    return entry ? entry->state : *ctf_.setting("default_diplo_state").text();
}

void Diplomacy::set(const std::string& one, const std::string& two, std::string state) {
    // entry_of matches either order, so setting (blue, red) updates an entry made as (red, blue)
    // and a pair gets no second entry.
    if (DiploEntry* entry = entry_of(one, two))
        entry->state = std::move(state);
    else
        diplo.push_back({one, two, std::move(state)});
}

std::optional<std::string> Diplomacy::check_requests(std::string_view one, std::string_view two) {
    TeamRecord* asked = ctf_.team(two);
    if (!asked) return std::nullopt;
    const auto request = find_request(*asked, one);
    return request != asked->log.end() ? std::optional(request->msg) : std::nullopt;
}

void Diplomacy::cancel_requests(std::string_view one, std::string_view two) {
    TeamRecord* asked = ctf_.team(two);
    if (!asked) return;
    if (const auto request = find_request(*asked, one); request != asked->log.end())
        asked->log.erase(request);
}

void Diplomacy::make_move(std::string_view player, Move move, const std::string& other) {
    const std::string own = ctf_.team_of(player);
    // An offer from the other team that is still open blocks every move here until it is answered.
    if (!may_deal_with(player, other) || check_requests(other, own)) return;
    // While the team's own offer is open the only move left is to withdraw it, which keeps one
    // team from stacking requests on the other's board.
    if (check_requests(own, other)) {
        if (move != Move::withdraw_offer) return;
        cancel_requests(own, other);
        ctf_.save();
        return;
    }

    // The states form a ladder of war, peace and alliance, and a move goes one step. A team in an
    // alliance has to end it before it can declare war, and a move that does not fit the state is
    // ignored.
    const std::string state = get(own, other);
    if (move == Move::offer_peace && state == "war") {
        offer(own, other, "peace");
    } else if (move == Move::offer_alliance && state == "peace") {
        offer(own, other, "alliance");
    } else if (move == Move::declare_war && state == "peace") {
        set(own, other, "war");
        ctf_.post(own, {"You have declared war on " + other});
        ctf_.post(other, {own + " has declared war on you"});
    } else if (move == Move::end_alliance && state == "alliance") {
        set(own, other, "peace");
        ctf_.post(own, {"You have cancelled the alliance treaty with " + other});
        ctf_.post(other, {own + " has cancelled the alliance treaty"});
    }
}

void Diplomacy::answer_offer(std::string_view player, int place, bool accept) {
    const std::string own = ctf_.team_of(player);
    TeamRecord* team = ctf_.team(own);
    // Places run from 1 to the size of the log, so 0 and anything past the end are refused before
    // the index is formed.
    if (!team || place < 1 || place > std::ssize(team->log)) return;
    int index = place - 1;
    // This is a copy because the post below inserts into the same log, which would leave a
    // reference pointing at a different entry or at freed memory.
    const BoardPost request = team->log[index];
    if (!request.is_diplomacy_request() || !may_deal_with(player, request.team)) return;

    if (accept) {
        set(own, request.team, request.msg);
        // At place 2 the request has index 1. This post goes in front of it, so it stands at 2
        // when it is erased. The next post goes to the other team's board, since may_deal_with
        // rules out the own team, and shifts nothing here.
        ctf_.post(own, {concat("You have accepted the ", request.msg, " request from ", request.team)});
        ctf_.post(request.team, {concat(own, " has accepted your ", request.msg, " request")});
        ++index;  // the new post has pushed the request down
    }
    team->log.erase(team->log.begin() + index);
    ctf_.save();
}

DiploEntry* Diplomacy::entry_of(std::string_view one, std::string_view two) {
    for (DiploEntry& entry : diplo)
        if ((entry.one == one && entry.two == two) || (entry.one == two && entry.two == one)) return &entry;
    return nullptr;
}

bool Diplomacy::may_deal_with(std::string_view player, std::string_view other) {
    const std::string own = ctf_.team_of(player);
    // Both teams must exist and differ, and the player must hold the team privilege or own their
    // team.
    return ctf_.team(own) && ctf_.team(other) && other != own && ctf_.can_mod(player, own);
}

void Diplomacy::offer(const std::string& own, const std::string& other, std::string state) {
    // The offered state itself is the message text, which answer_offer later passes to set
    // unchanged.
    ctf_.post(other, {.msg = std::move(state), .type = "request", .mode = "diplo", .team = own});
}

}  // namespace ostwyn::ctf
