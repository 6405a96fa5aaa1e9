#pragma once

#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "server/gate.h"
#include "server/session.h"
#include "server/tally.h"

namespace ostwyn {

struct ServerOptions {
    std::filesystem::path passwords_file;
    Accounts::Effort password_effort = Accounts::Effort::full;
    /// In blocks; no more than the engine keeps loaded.
    int view_range = 0;
    /// The names of the media files.
    std::vector<std::string> media;
    /// Where what visitors who have not joined cause is logged, which the network shares; the server's own
    /// when null.
    Tally* visitors = nullptr;
};

/// Runs an engine for those who connect. It knows peers but no sockets, and no clock but the one it is told.
class Server {
public:
    /// The engine has started, and must not be used once the server is gone.
    Server(Engine& engine, const ServerOptions& options);

    /// Whoever joins with it becomes an administrator. Nothing once it is used, or if the world started with
    /// one.
    const std::optional<std::string>& admin_token() const { return admin_token_; }

    void connect(std::shared_ptr<Peer> peer, Seconds now);
    /// Takes in what has arrived, steps the engine and sends what came of it.
    void step(Seconds now);
    /// Stops the engine and sends everybody away. False when the last save failed.
    bool stop();

private:
    struct Connection {
        std::shared_ptr<Peer> peer;
        Outbox outbox{*peer};
        /// Until the page has asked to join.
        std::optional<Seconds> join_by;
        std::string name, token;
        std::optional<Session> session;
        /// Chat waits here until the save that it may speak of has succeeded.
        std::deque<std::string> chat;
        /// Why it is closed at the end of the step.
        std::optional<std::string> ended;
    };

    /// What arrived from one connection in this step, each message read already.
    struct Heard {
        Connection* connection;
        bool was_open;
        std::vector<Peer::Received> messages;
        /// Beside each message: its request, or what reading it threw.
        std::vector<std::optional<Request>> requests;
        std::vector<std::exception_ptr> faults;
    };

    std::vector<Heard> hear_all();
    void listen_to(Heard& heard, Seconds now);
    void ask_to_join(Connection& connection, const Request& request, Seconds now);
    void apply(const Gate::Verdict& verdict);
    void admit(Connection& connection, const std::string& name);
    void redeem_token(const Connection& connection);
    /// A player who is not `is_leaving` comes straight back, and the others are not told.
    void end(Connection& connection, std::string_view reason, bool is_leaving = true);
    /// Notes that the player with that name has come or gone, which was `was_playing` before.
    void note_presence(const std::string& name, bool was_playing);
    /// Tells the others of those who have come or gone, as far as each name's allowance of such lines goes.
    void announce_presence(Seconds now);
    void show_world(Seconds now);
    void send_all(bool is_saved);

    Connection* playing_as(std::string_view name);
    void tell(const Player& player, const std::string& message);
    /// The message is made only if somebody is near.
    void tell_near(Vec3 position, double radius, const std::function<std::string()>& make_message);

    /// What a visitor who has not joined may cause to be logged again and again, in a block of addresses.
    void log_visitor(const std::string& address, std::string line, Log::Level level = Log::Level::action);

    Engine& engine_;
    std::unique_ptr<Tally> own_visitors_;
    Tally& visitors_;
    Gate gate_;
    /// As of the step under way.
    Seconds now_ = 0;
    std::optional<std::string> admin_token_;
    /// The fields of `welcome` that are the same for everybody, encoded.
    std::string catalogue_;
    MediaCheck media_;
    BlockFeed blocks_;
    ObjectFeed objects_;
    std::list<Connection> connections_;
    std::map<std::string, Connection*, std::less<>> playing_;
    /// By name, what the sessions that ended left of their allowances, until they have refilled.
    std::map<std::string, Allowance, std::less<>> traffic_left_;
    /// What the others were last told of a name that came or went lately, and how many more such lines they
    /// may be told, so that one who comes and goes on end does not fill their chat.
    struct Presence {
        bool is_told_playing;
        Allowance lines;
    };
    std::map<std::string, Presence, std::less<>> presence_;
    bool was_saved_ = true;
    /// The server's own lines of this step, each with the name of the player whom it is about and who is not
    /// told it.
    std::vector<std::pair<std::string, std::string>> news_;
};

}  // namespace ostwyn
