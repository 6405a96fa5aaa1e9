/*
 * Handles chat between teams in three ways: a command that broadcasts a line to everyone, a
 * command that adds a notice to the log of the caller's team, and a filter that decides whether a
 * message from one player to another goes through. register_team_chat binds the same Ctf by
 * reference to all three, so each call sees the current settings and team records. That Ctf must
 * therefore outlive the registrations.
 */
#include "mods/devaririvaveza/ctf/modules.h"
#include "mods/support/chat_filter/chat_filter.h"

namespace ostwyn::ctf {
namespace {

using Answer = chat_filter::ChatFilter::Answer;

std::string global_line(Ctf& ctf, std::string_view sender, std::string_view message) {
    const std::string team = ctf.team_of(sender);
    return concat(team.empty() ? "GLOBAL" : team, " <", sender, "> ", on_one_line(message));
}

void send_to_all(Ctf& ctf, const Player& caller, std::string_view message) {
    if (!ctf.is_on("global_channel")) return ctf.engine.chat.tell(caller, "The global channel is disabled");
    ctf.engine.chat.announce(global_line(ctf, caller.name(), message));
}

void post_to_board(Ctf& ctf, const Player& caller, std::string_view message) {
    Chat& chat = ctf.engine.chat;
    TeamRecord* team = ctf.team(ctf.team_of(caller.name()));
    if (!team) return chat.tell(caller, "Could not post message");
    // The team has to be known before this test, because its name is read from the record.
    if (!ctf.is_owner(caller.name(), team->data.name)) return chat.tell(caller, "You do not own that team");

    // Unlike the news, an owner's notice goes to the bottom.
    team->log.push_back({std::string(message)});
    // Saved right after the push, before the caller is told that the notice is posted.
    ctf.save();
    chat.tell(caller, "Posted: ", message);
}

Answer keep_within_team(Ctf& ctf, std::string_view sender, std::string_view recipient,
                        std::string_view message) {
    if (!ctf.is_on("team_channel")) return Answer::no_decision;
    const PlayerRecord* from = ctf.player(sender);
    const PlayerRecord* to = ctf.player(recipient);
    // A recipient without a record counts as an outsider, and the sender is not told of the
    // refusal.
    if (from) return to && to->team == from->team ? Answer::deliver : Answer::do_not_deliver;

    // A sender without a record has no team to compare. The recipient may get the text as a global
    // line instead, so the original is stopped in either case.
    if (ctf.is_on("global_channel"))
        ctf.engine.chat.tell(recipient, global_line(ctf, sender, message));
    else
        ctf.engine.chat.tell(sender, "You are not yet part of a team, so you have no mates to send to");
    return Answer::do_not_deliver;
}

}  // namespace

void register_team_chat(Ctf& ctf, chat_filter::ChatFilter* chat_filter) {
    Chat& chat = ctf.engine.chat;
    chat.register_command("all", {.parameters = "msg",
                                  .description = "Send a message on the global channel",
                                  .run = std::bind_front(send_to_all, std::ref(ctf))});
    chat.register_command("post", {.parameters = "message",
                                   .description = "Post a message on your team's message board",
                                   .run = std::bind_front(post_to_board, std::ref(ctf))});
    if (chat_filter) chat_filter->register_filter(std::bind_front(keep_within_team, std::ref(ctf)));
}

}  // namespace ostwyn::ctf
