/*
 * Connects pages to one engine and moves everything forward in steps: messages in, password
 * verdicts, the engine's step, then what the players see. A connection begins as a visitor with a
 * deadline, waits for the gate once it has asked to join, and gets a session and an entry in
 * playing_ when admitted. Ending one only marks it and takes its session away; send_all() says
 * goodbye, closes the peer and erases it. playing_ points into connections_, a list, so that the
 * pointers hold while other connections come and go.
 */
#include "server/server.h"

#include <algorithm>
#include <thread>

#include "server/network.h"

namespace ostwyn {
namespace {

constexpr Seconds time_to_ask = 15;
constexpr std::size_t max_password_length = 1024;
constexpr std::size_t max_backlog = 16 * 1024 * 1024;
/// While the world cannot be saved, so many of the latest chat messages are kept for each player.
constexpr std::size_t max_held_chat = 500;
constexpr int steps_per_time_message = 20;
/// The others are told of one name's comings and goings so many times in a row, and then once a minute, of
/// how it stands then. A join, a crash, the return and the next leave are each told at once.
constexpr double presence_lines_at_once = 4, presence_lines_per_second = 1.0 / 60;
/// The players share so many new blocks in each step, within these bounds for each.
constexpr int new_blocks_per_step = 1600, fewest_new_blocks = 4, most_new_blocks = 64;

/// A table's JSON without its braces.
std::string encoded_fields(Value::Table fields) {
    const std::string json = serialize(std::move(fields));
    // Two such pieces can be joined with a comma into one object, as admit() does for the welcome.
    return json.substr(1, json.size() - 2);
}

std::string chat_message(std::string_view text) {
    return messages::make("chat", {{"text", text}});
}

/// Unless the world's configuration says otherwise, a household of a dozen makes its accounts at once.
Gate::NewAccounts new_accounts_per_hour(const Config& config) {
    const auto setting = [&](std::string_view key, std::size_t otherwise) {
        const double wanted = config.number(key).value_or(static_cast<double>(otherwise));
        // Clamped before the cast, because converting a negative or too large double to an
        // unsigned type is undefined. A setting of -3 becomes 0, and 5e9 becomes 1000000.
        return static_cast<std::size_t>(std::clamp(wanted, 0.0, 1e6));
    };
    const Gate::NewAccounts defaults;
    return {.per_network = setting(Gate::per_network_setting, defaults.per_network),
            .per_block = setting(Gate::per_block_setting, defaults.per_block)};
}

/// Half the cores, and no more than so many at once, each of which takes the memory of a password's hash.
std::size_t password_checks() {
    // With 6 cores this gives 3, and with 16 it gives 4. The lower bound also covers
    // hardware_concurrency() returning 0, which it may where the number is unknown.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
}

// Encoded once, in the constructor, which spares each join the work of serializing the items. What
// changes in them afterwards does not show in it.
std::string catalogue_of(const Engine& engine, const ServerOptions& options) {
    const auto& aliases = engine.items.aliases();
    return encoded_fields({
        {"view_range", options.view_range},
        {"damage", engine.config.is_yes("enable_damage")},
        {"items", Value::list_of(engine.items.all(), [](const ItemDef* kind) { return to_value(*kind); })},
        {"aliases", Value::Table(aliases.begin(), aliases.end())},
        {"media", Value::list_of(options.media)},
    });
}

}  // namespace

// The members' order in the class matters here: visitors_ may refer to what own_visitors_ holds,
// gate_ uses visitors_, and objects_ uses media_, so each must be declared after what it needs.
Server::Server(Engine& engine, const ServerOptions& options)
    : engine_(engine),
      own_visitors_(options.visitors ? nullptr : std::make_unique<Tally>(&engine.log)),
      visitors_(options.visitors ? *options.visitors : *own_visitors_),
      gate_(Accounts(options.passwords_file, options.password_effort), new_accounts_per_hour(engine.config),
            password_checks(), visitors_),
      catalogue_(catalogue_of(engine, options)),
      media_(engine, options.media),
      blocks_(engine.map, engine.clock, options.view_range),
      objects_(engine.objects, media_, engine.crew) {
    // Only a world without an administrator gets a token, which redeem_token() later uses up or
    // withdraws.
    if (!engine.privileges.anyone_has(server_admin)) admin_token_ = new_token();

    engine.chat.on_message.add([this](const Player& player, const std::string& text) {
        if (Connection* connection = playing_as(player.name()))
            connection->chat.push_back(chat_message(text));
    });
    engine.effects.on_sound.add([this](const PlayedSound& played) {
        // A sound with a listener goes to that player alone, whatever the distance.
        if (played.listener) return tell(played.listener, messages::sound(played));
        tell_near(played.position, played.hear_distance, [&] { return messages::sound(played); });
    });
    engine.effects.on_particles.add([this](const ParticleSpawner& spawner) {
        // Nearness is judged from the middle of the box of positions: one that reaches from 0 to
        // 10 along an axis is measured from 5.
        const Vec3 middle = (spawner.position.min + spawner.position.max) * 0.5;
        tell_near(middle, sight_distance, [&] { return messages::particles(spawner); });
    });
}

void Server::connect(std::shared_ptr<Peer> peer, Seconds now) {
    now_ = now;
    // A page that connects at 100 and sends nothing is sent away at the first step after 115.
    connections_.emplace_back(std::move(peer)).join_by = now + time_to_ask;
}

// The order matters. now_ is set first, as logging a visitor reads it. Messages come before the
// engine's step, so that their effects belong to it, and before the verdicts, so that a connection
// that has just ended is not admitted. settle() comes last, because its result decides whether the
// waiting chat may go out.
void Server::step(Seconds now) {
    now_ = now;
    visitors_.flush(now);
    std::vector<Heard> all_heard = hear_all();
    for (Heard& heard : all_heard) listen_to(heard, now);
    // Letting the requests go costs a good part of what reading them did.
    engine_.crew.for_each(all_heard.size(), [&](std::size_t index) {
        // Each index touches only its own entry, so the calls need no lock between them.
        all_heard[index].requests.clear();
        all_heard[index].messages.clear();
    });
    for (const Gate::Verdict& verdict : gate_.poll(now)) apply(verdict);
    // Forgotten once full, so that the map does not keep every name that ever left, while one who
    // returns sooner still finds only what remained.
    std::erase_if(traffic_left_, [&](const auto& left) { return left.second.is_full(now); });
    engine_.step();
    show_world(now);
    announce_presence(now);
    send_all(engine_.settle());
}

bool Server::stop() {
    // Sessions end while the engine still runs, so the players leave it in the usual way. Chat
    // that still waits is sent below only if the last save succeeds.
    for (Connection& connection : connections_) end(connection, "The server has stopped.");
    // What the minute under way held back is not lost with it.
    visitors_.flush(now_ + Tally::every);
    const bool saved = engine_.stop();
    send_all(saved);
    return saved;
}

// Receives from each peer in turn, then has the crew parse all messages together. Every result
// goes to a place made for it beforehand, at the index of its message, so the order of arrival is
// kept however the work is shared out.
std::vector<Server::Heard> Server::hear_all() {
    std::vector<Heard> all;
    std::vector<std::pair<Heard*, std::size_t>> messages;
    all.reserve(connections_.size());
    for (Connection& connection : connections_) {
        // Asked first, so that a last message that comes just before the close is not missed.
        const bool is_open = connection.peer->is_open();
        Heard& heard = all.emplace_back(&connection, is_open, connection.peer->receive());
        heard.requests.resize(heard.messages.size());
        heard.faults.resize(heard.messages.size());
    }
    std::size_t count = 0;
    for (const Heard& heard : all) count += heard.messages.size();
    messages.reserve(count);
    // The pointers are taken only now that the vector of connections no longer grows. One flat
    // list shares the work out by message: connections with 3 and 1 messages make four jobs.
    for (Heard& heard : all)
        for (std::size_t index = 0; index < heard.messages.size(); ++index)
            messages.emplace_back(&heard, index);

    // Reading a message needs nothing but its text, and takes longer than most answers to it.
    engine_.crew.for_each(messages.size(), [&](std::size_t index) {
        const auto [heard, message] = messages[index];
        try {
            heard->requests[message].emplace(heard->messages[message].text);
        } catch (...) {
            // Kept for listen_to(), which throws it again when the message's turn comes. Messages
            // before the faulty one are still handled, and only its own connection ends.
            heard->faults[message] = std::current_exception();
        }
    });
    return all;
}

// Handles one connection's messages in order. The first exception leaves the loop, so later
// messages are dropped and the connection ends. The text of a Breach is shown to the player, while
// other faults are logged and the player gets only a general sentence.
void Server::listen_to(Heard& heard, Seconds now) {
    Connection& connection = *heard.connection;
    try {
        for (std::size_t index = 0; index < heard.messages.size(); ++index) {
            if (heard.faults[index]) std::rethrow_exception(heard.faults[index]);
            const Request& request = *heard.requests[index];
            if (connection.session)
                connection.session->receive(request, heard.messages[index]);
            else
                ask_to_join(connection, request, now);
        }
        // Looked at after the messages, so that what a page sent before it closed still takes
        // effect.
        if (!heard.was_open) {
            const std::string cause = connection.peer->end_cause();
            throw Breach(cause.empty() ? "The connection was closed." : cause);
        }
        // Asking to join clears the deadline, so the time that the gate takes for the password
        // does not count.
        if (connection.join_by && now > *connection.join_by) throw Breach("This page did not ask to join.");
        if (connection.peer->backlog() > max_backlog)
            throw Breach("This page does not keep up with the server.");
    } catch (const Breach& breach) {
        end(connection, breach.what());
    } catch (const std::exception& fault) {
        const std::string line =
            concat("Error in a message from ", connection.peer->address(), ": ", fault.what());
        // A player's fault is logged line by line, but a visitor's goes through the tally, as it
        // can be caused without an account.
        if (connection.session)
            engine_.log.error(line);
        else
            log_visitor(connection.peer->address(), line, Log::Level::error);
        end(connection, "The server failed at a message from this page.");
    }
}

void Server::ask_to_join(Connection& connection, const Request& request, Seconds now) {
    // The deadline doubles as the sign that nothing has been asked yet. A second message before
    // the verdict finds it cleared and is refused, so a connection asks the gate only once.
    if (!connection.join_by || request.text("type") != "join") Request::reject();
    const std::string name = request.text("name"), password = request.text("password");
    if (!is_valid_player_name(name)) throw Breach(R"(A name is 1 to 20 letters, digits, "_" and "-".)");
    if (password.empty()) throw Breach("Choose a password.");
    // Counted in bytes, not characters; 1024 is still allowed.
    if (password.size() > max_password_length) throw Breach("That password is too long.");

    connection.join_by.reset();
    connection.name = name;
    // Kept until the verdict, since admit() redeems it only once the password has been accepted.
    connection.token = request.optional_text("token");
    gate_.ask({connection.peer, name, password}, now);
}

// The connection may have ended or been erased since it asked, and then the verdict is dropped.
void Server::apply(const Gate::Verdict& verdict) {
    const auto connection = std::ranges::find(connections_, verdict.peer, &Connection::peer);
    if (connection == connections_.end() || connection->ended) return;
    if (verdict.name)
        admit(*connection, *verdict.name);
    else
        end(*connection, verdict.refusal);
}

// Turns a visitor into a player. An earlier connection under the same name has to end first,
// because ending it erases the name from playing_ and stores the allowance that the new session
// takes over.
void Server::admit(Connection& connection, const std::string& name) {
    // Most likely the same player, whose earlier connection broke without a word. To the others they stay.
    Connection* const earlier = playing_as(name);
    if (earlier) end(*earlier, "You have joined from somewhere else.", false);

    // Known before the join, whose handlers already talk to the player.
    connection.name = name;
    playing_[name] = &connection;
    Player player;
    engine_.log.guard("the joining", name, [&] { player = engine_.players.join(name); });
    if (!player) {
        // Taken back by hand, because end() does not touch playing_ when there is no session. The
        // entry would otherwise point to an erased connection.
        playing_.erase(name);
        return end(connection, "The server could not let you in.");
    }
    std::optional<Allowance> traffic;
    // What the last session left is moved into the new one, so that reconnecting does not refill
    // the allowance.
    if (auto left = traffic_left_.extract(name)) traffic = left.mapped();
    connection.session.emplace(engine_, player, connection.outbox, blocks_, objects_, media_, traffic);
    engine_.log.action(name, " connects from ", connection.peer->address());
    connection.peer->joined();
    // Whoever replaces an earlier connection never left as far as the others know, so nothing is
    // noted.
    if (!earlier) note_presence(name, false);
    if (!connection.token.empty()) redeem_token(connection);

    const std::string own = encoded_fields({{"type", "welcome"}, {"name", name}, {"id", player.id()}});
    // The player's own fields and the encoded catalogue become one object in an array of one
    // message, without serializing the catalogue again.
    connection.peer->send(Peer::Frame::text, concat("[{", own, ',', catalogue_, "}]"));
    connection.outbox.add(messages::time(engine_.clock));
}

void Server::redeem_token(const Connection& connection) {
    // Asked again here, since somebody may have become administrator in another way after the
    // start; the token is then void.
    if (engine_.privileges.anyone_has(server_admin)) admin_token_.reset();
    if (!admin_token_)
        return engine_.chat.tell(connection.name, "That administrator's link is no longer valid.");
    // A wrong token leaves the right one in force and does not undo the join.
    if (!is_same_secret(connection.token, *admin_token_))
        return engine_.chat.tell(connection.name,
                                 "That administrator's link is not valid. Check that it was copied whole.");

    // Cleared before the rights are granted, so the token works once.
    admin_token_.reset();
    engine_.privileges.grant_as_to_single_player(connection.name);
    engine_.log.action(connection.name, " is the world's first administrator");
    engine_.chat.tell(connection.name, "You are this world's administrator. /help lists your commands.");
}

// Does nothing the second time, so the first reason stands. The peer stays open until send_all(),
// which still has the goodbye to deliver.
void Server::end(Connection& connection, std::string_view reason, bool is_leaving) {
    if (connection.ended) return;
    connection.ended = reason;
    std::string line = concat("The connection of ", connection.name.empty() ? "a visitor" : connection.name,
                              " from ", connection.peer->address(), " ends: ", reason);
    if (!connection.session) return log_visitor(connection.peer->address(), std::move(line));
    engine_.log.action(line);
    // The player leaves while the session and the entry in playing_ still exist, so what the
    // engine's handlers tell them can still find the connection. The allowance must also be read
    // before the session is reset.
    engine_.players.leave(connection.session->player());
    traffic_left_.insert_or_assign(connection.name, connection.session->traffic());
    connection.session.reset();
    playing_.erase(connection.name);
    if (is_leaving) note_presence(connection.name, true);
}

void Server::log_visitor(const std::string& address, std::string line, Log::Level level) {
    // Errors and ended connections are tallied under separate headings, so that many of one kind
    // do not hide the other.
    visitors_.note(address, level == Log::Level::error ? "errors in their messages" : "connections ended",
                   now_, Tally::counted(std::move(line)), level);
}

void Server::note_presence(const std::string& name, bool was_playing) {
    // An existing entry is left alone, so a name that comes and goes keeps both what was last told
    // of it and its spent allowance. The second argument is a time: 4 lines at 1/60 per second
    // make 240 seconds.
    presence_.try_emplace(
        name, was_playing,
        Allowance(presence_lines_per_second, presence_lines_at_once / presence_lines_per_second));
}

// Compares how each name stands now with what was last told, and not single events. Whoever leaves
// and returns while the allowance is empty is therefore not mentioned, and a change that lasts is
// told as soon as a line is to be had.
void Server::announce_presence(Seconds now) {
    for (auto entry = presence_.begin(); entry != presence_.end();) {
        auto& [name, presence] = *entry;
        const bool is_playing = playing_.contains(name);
        // The comparison comes first, so that a line is spent only when there is something to
        // tell.
        if (is_playing != presence.is_told_playing && presence.lines.spend(1, now)) {
            presence.is_told_playing = is_playing;
            news_.push_back(
                {name, chat_message(concat(name, is_playing ? " joins" : " leaves", " the game."))});
        }
        // Both conditions are needed: dropping the entry earlier would lose an untold change or
        // hand the name a new allowance.
        if (is_playing == presence.is_told_playing && presence.lines.is_full(now))
            entry = presence_.erase(entry);
        else
            ++entry;
    }
}

// The shared feeds are brought up to date first, and then each session draws on them in three
// passes, of which the crew shares the middle one.
void Server::show_world(Seconds now) {
    blocks_.send_changes();
    objects_.survey();
    // Also keeps the division below from dividing by zero.
    if (playing_.empty()) return;

    // With 10 players the share of 160 is cut to 64, with 100 it is 16, and with 1000 the share of
    // 1 is raised to 4.
    const int share = new_blocks_per_step / static_cast<int>(playing_.size());
    const bool time_is_due = engine_.clock.steps() % steps_per_time_message == 0;
    const std::string time = time_is_due ? messages::time(engine_.clock) : "";
    std::vector<Session*> sessions;
    sessions.reserve(playing_.size());
    for (const auto& [name, connection] : playing_) {
        connection->session->show_blocks(std::clamp(share, fewest_new_blocks, most_new_blocks), now);
        sessions.push_back(&*connection->session);
    }
    // Each session writes only its own here; what shares a cache or changes the engine comes in turn.
    engine_.crew.for_each(sessions.size(), [&](std::size_t index) { sessions[index]->show_objects(); });
    for (const auto& [name, connection] : playing_) {
        connection->session->show_rest();
        if (time_is_due) connection->outbox.add(time);
    }
}

void Server::send_all(bool is_saved) {
    // The exchange yields the state of the step before, so the warning is given once when saving
    // begins to fail and not in each step until it works again.
    if (std::exchange(was_saved_, is_saved) && !is_saved)
        for (const auto& [name, connection] : playing_)
            connection->outbox.add(
                chat_message("The world cannot be saved just now. Chat waits until it can."));

    for (Connection& connection : connections_) {
        if (connection.session)
            for (const auto& [about, line] : news_)
                if (about != connection.name) connection.outbox.add(line);
        std::deque<std::string>& chat = connection.chat;
        // After a save all waiting lines are sent, oldest first. Without one, only the excess is
        // dropped from the front: of 503 lines, the first 3 are lost.
        for (; chat.size() > (is_saved ? 0 : max_held_chat); chat.pop_front())
            if (is_saved) connection.outbox.add(chat.front());
        // Added after news and chat so that it is the last message, and flushed before the peer is
        // closed.
        if (connection.ended)
            connection.outbox.add(messages::make("goodbye", {{"reason", *connection.ended}}));
        connection.outbox.flush();
        if (connection.ended) connection.peer->close();
    }
    // No pointer in playing_ is left dangling, since end() has already erased the entry of each
    // player who goes.
    connections_.remove_if([](const Connection& connection) { return connection.ended.has_value(); });
    news_.clear();
}

// The result points into connections_ and holds only until send_all() erases that connection. Null
// means that nobody plays under the name.
Server::Connection* Server::playing_as(std::string_view name) {
    const auto found = playing_.find(name);
    return found == playing_.end() ? nullptr : found->second;
}

void Server::tell(const Player& player, const std::string& message) {
    if (Connection* connection = playing_as(player.name())) connection->outbox.add(message);
}

// The message is made for the first player in range and used again for the others.
void Server::tell_near(Vec3 position, double radius, const std::function<std::string()>& make_message) {
    std::string message;
    for (const auto& [name, connection] : playing_) {
        // During a join the name is already in playing_ but the session does not exist yet, so a
        // sound made by a join handler must pass over that player.
        if (!connection->session || distance(connection->session->player().position(), position) > radius)
            continue;
        if (message.empty()) message = make_message();
        connection->outbox.add(message);
    }
}

}  // namespace ostwyn
