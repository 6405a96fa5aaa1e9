#include "server/network.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "server/tally.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using namespace std::chrono_literals;
using asio::ip::tcp;
using beast::error_code;
using HttpRequest = http::request<http::empty_body>;
using PeerHandler = std::function<void(std::shared_ptr<Peer>)>;
using Clock = std::chrono::steady_clock;

constexpr std::string_view socket_path = "/socket";
constexpr std::size_t max_message_size = 256 * 1024;
/// Reading pauses while so many bytes wait for the game.
constexpr std::size_t max_unread = 256 * 1024;
constexpr auto request_timeout = 20s, response_timeout = 60s, closing_timeout = 5s, shutdown_timeout = 1s;
/// A page that asks for nothing for so long after an answer no longer counts as loading. A connection that is
/// to end waits so long at most for the other end to hang up once it has been answered.
constexpr std::chrono::milliseconds pause_between_requests = 250ms, lingering = 1s;
/// How long a new connection may wait for a place of its address, and how often it looks.
constexpr std::chrono::milliseconds longest_wait_for_a_place = 1s, place_checked_every = 20ms;
/// What is written of an answer at once.
constexpr std::size_t slice = 64 * 1024;
/// So many descriptors are left to the world, for saving and its files, beyond those open when the network
/// starts.
constexpr std::size_t descriptors_for_the_world = 64;
constexpr auto content_policy = "default-src 'self'; img-src 'self' blob: data:; frame-ancestors 'none'";

/// IPv4 as such, also where it arrives on an IPv6 socket.
asio::ip::address plain(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address;
}

/// How the refusals of one kind within a minute end a line of the log: "a new one was closed at once. ...".
std::string refusals(std::size_t count, std::string_view one, std::string_view many, std::string_view done) {
    return concat(count == 1 ? std::string(one) : concat(count, " ", many), count == 1 ? " was " : " were ",
                  done, ". This is logged once a minute at most.");
}

/// What a connection counts as against its address.
enum class Stage {
    /// An unfinished first request, a page that has long waited for its next one, a socket that has not asked
    /// to join or an attempt at the gate.
    waiting,
    /// A page that loads: its request is being answered, its next one is arriving, or its last was answered a
    /// moment ago.
    loading,
};

/// Counts the connections that the network holds, and those of each address that have not joined. Any thread
/// may call it.
class Doors {
public:
    using Ticket = std::uint64_t;
    /// Called on the network's thread with the doors locked. False when the connection turns out to be busy
    /// after all, and stays.
    using Close = std::function<bool()>;

    /// One address's pages may hold a share of the connections at most, where the descriptors are few.
    Doors(std::size_t most_connections, Tally* visitors)
        : most_connections_(most_connections),
          most_loading_(std::min(most_loading_connections, most_connections / 4)),
          refusals_(visitors) {}

    /// Nothing, and nothing is counted, when it holds as many as it may. It waits. An empty address counts
    /// against none.
    std::optional<Ticket> enter(const std::string& address, bool told) {
        const std::scoped_lock lock(mutex_);
        if (connections_ >= most_connections_) {
            refused("", "connections closed at once", [most = most_connections_](std::size_t count) {
                return concat("The server holds as many connections as it may, ", most,
                              ", so that the world has descriptors left; ",
                              refusals(count, "a new one", "new ones", "closed at once"));
            });
            return std::nullopt;
        }
        if (!add(address, Stage::waiting, told)) return std::nullopt;
        ++connections_;
        return next_ticket_++;
    }
    /// False, and it still counts as before, when the other holds as many as it may. `told` says whether a
    /// refusal is worth the log.
    bool move(Ticket ticket, const std::string& from, Stage was, const std::string& to, Stage is, bool told) {
        if (from == to && was == is) return true;
        const std::scoped_lock lock(mutex_);
        if (!add(to, is, told)) return false;
        remove(ticket, from, was);
        return true;
    }
    /// Until `hold`, the waiting connection gives way to a newer one of its address that would find no place.
    void give_way(Ticket ticket, const std::string& address, Close close) {
        if (address.empty()) return;
        const std::scoped_lock lock(mutex_);
        yielding_[address].emplace_back(ticket, std::move(close));
    }
    /// False when it has given way already, and is to close.
    bool hold(Ticket ticket, const std::string& address) {
        const std::scoped_lock lock(mutex_);
        stop_yielding(ticket, address);
        return !given_way_.contains(ticket);
    }
    /// A place to wait for one of the address's places, unread; false when as many wait already.
    bool queue(const std::string& address) {
        const std::scoped_lock lock(mutex_);
        Places& places = places_[address];
        if (places.queued >= most_waiting_connections) return false;
        ++places.queued;
        return true;
    }
    void unqueue(const std::string& address) {
        const std::scoped_lock lock(mutex_);
        const auto places = places_.find(address);
        if (places == places_.end()) return;
        --places->second.queued;
        forget_if_empty(places);
    }
    void leave_address(Ticket ticket, const std::string& address, Stage stage) {
        const std::scoped_lock lock(mutex_);
        remove(ticket, address, stage);
    }
    void leave(Ticket ticket, const std::string& address, Stage stage) {
        const std::scoped_lock lock(mutex_);
        remove(ticket, address, stage);
        --connections_;
    }
    /// A trusted proxy said that it passes on what is no address.
    void unreadable(const std::string& proxy, std::string_view forwarded) {
        if (!refusals_) return;
        refusals_->note(
            proxy, "connections forwarded with no address", real_time(),
            Tally::counted(concat("The proxy at ", proxy, " forwarded \"", forwarded.substr(0, 64),
                                  "\", which is no address, so its connection counts as the proxy's own.")));
    }
    /// Writes the counts of the refusals whose minute has ended.
    void write_counts() {
        if (refusals_) refusals_->flush(real_time());
    }

private:
    struct Places {
        std::size_t waiting = 0, loading = 0, queued = 0;
    };

    void forget_if_empty(std::map<std::string, Places>::iterator places) {
        if (places->second.waiting == 0 && places->second.loading == 0 && places->second.queued == 0)
            places_.erase(places);
    }

    bool add(const std::string& address, Stage stage, bool told) {
        if (address.empty()) return true;
        Places& places = places_[address];
        if (stage == Stage::loading) {
            if (places.loading < most_loading_) return ++places.loading, true;
            if (told)
                refused(address, "requests answered busy",
                        [address, held = places.loading](std::size_t count) {
                            return concat(
                                address, " loads pages on ", held, " connections, so ",
                                refusals(count, "a request", "requests", "answered that the server is busy"));
                        });
            return false;
        }
        if (places.waiting < most_waiting_connections) return ++places.waiting, true;
        // A page that the household's browser keeps open, long waiting for its next request, makes room: the
        // newer one is wanted more, and a browser asks again on a new connection.
        if (const auto idle = yielding_.find(address); idle != yielding_.end()) {
            while (!idle->second.empty()) {
                auto [ticket, close] = std::move(idle->second.front());
                idle->second.pop_front();
                if (!close()) continue;
                given_way_.insert(ticket);
                if (idle->second.empty()) yielding_.erase(idle);
                return true;
            }
            yielding_.erase(idle);
        }
        if (told)
            refused(address, "connections answered busy",
                    [address, held = places.waiting](std::size_t count) {
                        return concat(
                            address, " holds ", held, " connections that have not joined, so ",
                            refusals(count, "a new one", "new ones", "answered that the server is busy"));
                    });
        return false;
    }
    void remove(Ticket ticket, const std::string& address, Stage stage) {
        if (address.empty()) return;
        stop_yielding(ticket, address);
        // Its place went to the one for which it gave way.
        if (given_way_.erase(ticket)) return;
        const auto places = places_.find(address);
        if (places == places_.end()) return;
        --(stage == Stage::waiting ? places->second.waiting : places->second.loading);
        forget_if_empty(places);
    }
    void stop_yielding(Ticket ticket, const std::string& address) {
        const auto idle = yielding_.find(address);
        if (idle == yielding_.end()) return;
        std::erase_if(idle->second, [&](const auto& entry) { return entry.first == ticket; });
        if (idle->second.empty()) yielding_.erase(idle);
    }

    /// Logs it, or counts it with the others of its kind in this minute.
    void refused(const std::string& visitor, std::string_view kind, Tally::Line line) {
        if (refusals_) refusals_->note(visitor, kind, real_time(), std::move(line));
    }

    const std::size_t most_connections_, most_loading_;
    std::mutex mutex_;
    std::size_t connections_ = 0;
    Ticket next_ticket_ = 0;
    std::map<std::string, Places> places_;
    /// By address, the oldest first, those that give way, and how each is closed.
    std::map<std::string, std::deque<std::pair<Ticket, Close>>> yielding_;
    /// Those that have given way but are not closed yet, whose places their address already no longer counts.
    std::set<Ticket> given_way_;
    Tally* const refusals_;
};

/// One connection's place at the doors: its descriptor, and until it joins, one of its address's places.
class Pass {
public:
    /// Nothing when it may not come in.
    static std::optional<Pass> take(const std::shared_ptr<Doors>& doors, std::string address,
                                    bool told = true) {
        const auto ticket = doors->enter(address, told);
        if (!ticket) return std::nullopt;
        return Pass(doors, *ticket, std::move(address));
    }
    Pass(Pass&& other) noexcept
        : doors_(std::move(other.doors_)),
          ticket_(other.ticket_),
          address_(std::move(other.address_)),
          queued_(std::move(other.queued_)),
          stage_(other.stage_) {}
    Pass& operator=(Pass&& other) noexcept {
        give_back();
        doors_ = std::move(other.doors_);
        ticket_ = other.ticket_;
        address_ = std::move(other.address_);
        queued_ = std::move(other.queued_);
        stage_ = other.stage_;
        return *this;
    }
    ~Pass() { give_back(); }

    /// False when that address holds as many as it may at that stage, and then this one still counts as it
    /// did.
    bool count_against(std::string address, Stage stage, bool told = true) {
        if (!doors_->move(ticket_, address_, stage_, address, stage, told)) return false;
        address_ = std::move(address);
        stage_ = stage;
        return true;
    }
    /// As `count_against` for its own address, where a refusal is not worth the log.
    bool count_as(Stage stage) {
        if (!doors_->move(ticket_, address_, stage_, address_, stage, false)) return false;
        stage_ = stage;
        return true;
    }
    /// While it waits for a request after it has answered one, a newer connection of its address that finds
    /// no place may have it closed.
    void give_way(Doors::Close close) { doors_->give_way(ticket_, address_, std::move(close)); }
    /// False when it has given way already, and is to close.
    [[nodiscard]] bool hold() { return doors_->hold(ticket_, address_); }
    /// Its trusted proxy said that it passes on what is no address.
    void unreadable(const std::string& proxy, std::string_view forwarded) {
        doors_->unreadable(proxy, forwarded);
    }
    /// Waits for a place of that address; false when as many wait already.
    bool queue(std::string address) {
        if (!doors_->queue(address)) return false;
        queued_ = std::move(address);
        return true;
    }
    void unqueue() {
        if (doors_ && !queued_.empty()) doors_->unqueue(std::exchange(queued_, {}));
    }
    /// Counts against no address any more.
    void joined() {
        if (doors_) doors_->leave_address(ticket_, std::exchange(address_, {}), stage_);
    }
    void give_back() {
        unqueue();
        if (const auto doors = std::exchange(doors_, nullptr))
            doors->leave(ticket_, std::exchange(address_, {}), stage_);
    }

private:
    Pass(std::shared_ptr<Doors> doors, Doors::Ticket ticket, std::string address)
        : doors_(std::move(doors)), ticket_(ticket), address_(std::move(address)) {}

    std::shared_ptr<Doors> doors_;
    Doors::Ticket ticket_ = 0;
    std::string address_, queued_;
    Stage stage_ = Stage::waiting;
};

/// As many as leave the reserve for the world, of what may be open and what is open already.
std::size_t most_connections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    std::size_t open = 0;
    std::error_code fault;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", fault), end; !fault && entry != end;
         entry.increment(fault))
        ++open;
    // One of them is the folder's that was read.
    const rlim_t kept = open - 1 + descriptors_for_the_world;
    return limit.rlim_cur > kept ? static_cast<std::size_t>(limit.rlim_cur - kept) : 0;
}

/// The address that a connection counts against, or nothing.
std::string counted_address(const Client& client) {
    return client.is_counted ? network_of(client.address) : "";
}

/// The public members are for the game's thread, the private ones for the network's.
class SocketPeer : public Peer, public std::enable_shared_from_this<SocketPeer> {
public:
    SocketPeer(tcp::socket socket, Client client, Pass pass, const Patience& patience)
        : address_(std::move(client.address)),
          patience_(patience),
          is_local_(client.is_local),
          executor_(socket.get_executor()),
          pass_(std::move(pass)),
          socket_(std::move(socket)),
          deadline_(executor_),
          keep_alive_(executor_) {}

    static void accept(tcp::socket socket, Client client, Pass pass, const HttpRequest& request,
                       const NetworkOptions& options, const PeerHandler& on_open) {
        const auto peer = std::make_shared<SocketPeer>(std::move(socket), std::move(client), std::move(pass),
                                                       options.patience);
        peer->socket_.set_option(
            websocket::stream_base::timeout{request_timeout, websocket::stream_base::none(), false});
        peer->socket_.read_message_max(max_message_size);
        peer->socket_.auto_fragment(false);
        // The stream calls it only while it reads, which the peer outlives.
        peer->socket_.control_callback([&heard = *peer](websocket::frame_type kind, beast::string_view) {
            heard.last_heard_ = Clock::now();
            if (kind == websocket::frame_type::pong) heard.pinged_.reset();
        });
        peer->socket_.async_accept(request, [peer, &on_open](error_code refusal) {
            if (refusal) return peer->cut();
            on_open(peer);
            peer->last_heard_ = Clock::now();
            peer->read();
            peer->keep_alive();
        });
    }

    std::string address() const override { return address_; }
    bool is_local() const override { return is_local_; }
    bool is_open() const override { return open_; }
    std::string end_cause() const override {
        const std::scoped_lock lock(cause_mutex_);
        return cause_;
    }
    std::size_t backlog() const override { return backlog_; }

    std::vector<Received> receive() override {
        const std::scoped_lock lock(inbox_mutex_);
        if (std::exchange(unread_, 0) >= max_unread)
            asio::post(executor_, [self = shared_from_this()] { self->read(); });
        return std::exchange(inbox_, {});
    }

    void send(Frame kind, std::string bytes) override {
        backlog_ += bytes.size();
        asio::post(executor_, [self = shared_from_this(), kind, bytes = std::move(bytes)]() mutable {
            self->queue_.emplace_back(kind, std::move(bytes));
            if (self->queue_.size() == 1) self->write();
        });
    }

    void close() override {
        open_ = false;
        asio::post(executor_, [self = shared_from_this()] { self->begin_closing(); });
    }

    void joined() override {
        asio::post(executor_, [self = shared_from_this()] { self->pass_.joined(); });
    }

private:
    void read() {
        socket_.async_read(buffer_, [self = shared_from_this()](error_code fault, std::size_t) {
            if (fault) return self->cut(self->cause_of_reading(fault));
            if (self->keep_message()) self->read();
        });
    }

    /// False when the inbox is full.
    bool keep_message() {
        last_heard_ = Clock::now();
        const std::scoped_lock lock(inbox_mutex_);
        inbox_.push_back({beast::buffers_to_string(buffer_.data()), real_time()});
        unread_ += sizeof(Received) + buffer_.size();
        buffer_.clear();
        return unread_ < max_unread;
    }

    void write() {
        const auto& [kind, bytes] = queue_.front();
        socket_.binary(kind == Frame::binary);
        socket_.async_write(
            asio::buffer(bytes), [self = shared_from_this()](error_code fault, std::size_t size) {
                if (fault) return self->cut(concat("Sending to the page failed: ", fault.message(), '.'));
                self->backlog_ -= size;
                self->queue_.pop_front();
                if (!self->queue_.empty())
                    self->write();
                else if (self->closing_)
                    self->say_close();
            });
    }

    /// A page may be silent for long, for its player stands still; its browser answers pings, though. One
    /// whose renderer is busy or whose tab sleeps reads nothing, not even a ping, while its machine still
    /// acknowledges what it is sent: that one is waited for, but not for ever, and one whose machine is gone
    /// is given up sooner.
    void keep_alive() {
        keep_alive_.expires_after(patience_.ping_interval);
        keep_alive_.async_wait([self = shared_from_this()](error_code fault) {
            if (fault || !self->open_) return;
            self->check_on();
            if (self->open_) self->keep_alive();
        });
    }

    void check_on() {
        const Clock::time_point now = Clock::now();
        if (now - last_heard_ < patience_.ping_interval) return;
        const auto unacknowledged = time_unacknowledged();
        const auto silence = now - last_heard_;
        if (silence >= patience_.longest_silence ||
            (silence >= patience_.silence_timeout && !is_acknowledging(unacknowledged)))
            return cut(cause_of_silence(now, unacknowledged));
        // Another while the last is unanswered, for the machine's acknowledgement.
        if (!pinged_) pinged_ = now;
        if (std::exchange(is_pinging_, true)) return;
        socket_.async_ping({}, [self = shared_from_this()](error_code fault) {
            self->is_pinging_ = false;
            if (fault) self->cut(concat("A ping to the page failed: ", fault.message(), '.'));
        });
    }

    /// Since the other end's machine last acknowledged what was sent, where the system tells. A silent page
    /// is pinged, and a full window probed, so there is always something to acknowledge.
    std::optional<Clock::duration> time_unacknowledged() {
#ifdef TCP_INFO
        tcp_info info{};
        socklen_t size = sizeof info;
        if (getsockopt(socket_.next_layer().native_handle(), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
            return std::nullopt;
        return std::chrono::milliseconds(info.tcpi_last_ack_recv);
#else
        return std::nullopt;
#endif
    }

    bool is_acknowledging(std::optional<Clock::duration> unacknowledged) const {
        return unacknowledged && *unacknowledged < patience_.unacknowledged_timeout;
    }

    std::string cause_of_silence(Clock::time_point now, std::optional<Clock::duration> unacknowledged) const {
        const auto seconds = [](Clock::duration time) {
            return std::chrono::duration_cast<std::chrono::seconds>(time).count();
        };
        std::string cause = concat("Nothing came from the page for ", seconds(now - last_heard_), " seconds");
        if (pinged_)
            cause += concat(", not even the answer to a ping of ", seconds(now - *pinged_), " seconds ago");
        if (is_acknowledging(unacknowledged))
            cause += ", though its machine still acknowledges what it is sent";
        else if (unacknowledged)
            cause += concat(", and its machine has acknowledged nothing for ", seconds(*unacknowledged),
                            " seconds");
        return cause + '.';
    }

    void begin_closing() {
        if (!socket_.next_layer().is_open()) return;
        closing_ = true;
        deadline_.expires_after(closing_timeout);
        deadline_.async_wait([self = shared_from_this()](error_code) { self->cut(); });
        if (queue_.empty()) say_close();
    }

    void say_close() {
        socket_.async_close(websocket::close_code::normal,
                            [self = shared_from_this()](error_code) { self->cut(); });
    }

    std::string cause_of_reading(error_code fault) const {
        // The page's closing frame may be answered, and the connection then end, with an error of its own.
        const websocket::close_reason& said = socket_.reason();
        if (fault == websocket::error::closed || said.code != websocket::close_code::none) {
            std::string reason(said.reason.data(), said.reason.size());
            std::ranges::replace_if(
                reason, [](unsigned char letter) { return letter < ' '; }, ' ');
            return concat("The page closed the connection with code ", said.code,
                          reason.empty() ? "" : concat(" and the words \"", reason, '"'), '.');
        }
        if (fault == asio::error::eof) return "The other end hung up without closing the connection.";
        return concat("The connection failed: ", fault.message(), '.');
    }

    /// The first cause stands, and none once the server has closed it.
    void cut(std::string cause = {}) {
        if (open_ && !cause.empty()) {
            const std::scoped_lock lock(cause_mutex_);
            if (cause_.empty()) cause_ = std::move(cause);
        }
        open_ = false;
        deadline_.cancel();
        keep_alive_.cancel();
        error_code ignored;
        socket_.next_layer().close(ignored);
        pass_.give_back();
    }

    const std::string address_;
    const Patience patience_;
    const bool is_local_;
    const asio::any_io_executor executor_;
    Pass pass_;
    std::atomic<bool> open_ = true;
    mutable std::mutex cause_mutex_;
    std::string cause_;
    std::atomic<std::size_t> backlog_ = 0;

    std::mutex inbox_mutex_;
    std::vector<Received> inbox_;
    std::size_t unread_ = 0;

    websocket::stream<tcp::socket, false> socket_;
    asio::steady_timer deadline_, keep_alive_;
    Clock::time_point last_heard_;
    std::optional<Clock::time_point> pinged_;
    bool is_pinging_ = false;
    beast::flat_buffer buffer_;
    std::deque<std::pair<Frame, std::string>> queue_;
    bool closing_ = false;
};

/// Answers requests for files until the browser hangs up or asks for the WebSocket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(tcp::socket socket, std::string peer, Pass pass, const Site& site,
                   const NetworkOptions& options, const PeerHandler& on_peer)
        : stream_(std::move(socket)),
          peer_(std::move(peer)),
          pass_(std::move(pass)),
          site_(site),
          options_(options),
          on_peer_(on_peer),
          resting_(stream_.get_executor()) {}

    void read() {
        request_ = {};
        stream_.expires_after(request_timeout);
        http::async_read(stream_, buffer_, request_,
                         [self = shared_from_this()](error_code fault, std::size_t) {
                             if (fault == http::error::header_limit) {
                                 self->is_unread_ = true;
                                 return self->refuse(http::status::request_header_fields_too_large, false);
                             }
                             if (!fault) self->answer();
                         });
    }

    /// One of an address whose places are all taken, as a household's browsers that open a few each at once
    /// make, waits a moment unread for one to free, and is then turned away.
    void wait_for_place(std::string address) {
        if (pass_.queue(address)) return wait_for_place(std::move(address), Clock::now());
        if (!pass_.count_against(address, Stage::waiting)) return turn_away();
        read();
    }

    void wait_for_place(std::string address, Clock::time_point since) {
        resting_.expires_after(place_checked_every);
        resting_.async_wait(
            [self = shared_from_this(), address = std::move(address), since](error_code fault) {
                if (fault) return;
                const bool is_last = Clock::now() - since >= longest_wait_for_a_place;
                if (self->pass_.count_against(address, Stage::waiting, is_last)) {
                    self->pass_.unqueue();
                    return self->read();
                }
                if (!is_last) return self->wait_for_place(address, since);
                self->pass_.unqueue();
                self->turn_away();
            });
    }

    /// Before its request is read, which the browser may then make again.
    void turn_away() {
        is_unread_ = true;
        refuse(http::status::service_unavailable, false);
    }

private:
    /// A page that a browser keeps open for its next request loads until it has waited a while.
    void wait_for_more() {
        if (buffer_.size() > 0) return read();
        is_resting_ = false;
        resting_.expires_after(pause_between_requests);
        resting_.async_wait([weak = weak_from_this()](error_code fault) {
            if (const auto connection = weak.lock(); connection && !fault) connection->rest();
        });
        stream_.expires_after(request_timeout);
        stream_.async_read_some(buffer_.prepare(1024),
                                [self = shared_from_this()](error_code fault, std::size_t size) {
                                    self->resting_.cancel();
                                    self->is_resting_ = true;
                                    if (fault) return;
                                    self->buffer_.commit(size);
                                    if (!self->pass_.hold()) return self->stream_.close();
                                    self->read();
                                });
    }

    /// Waiting so long, it no longer counts as a page that loads, and makes way for a newer connection.
    void rest() {
        if (std::exchange(is_resting_, true)) return;
        if (!pass_.count_as(Stage::waiting)) return stream_.close();
        pass_.give_way([weak = weak_from_this()] {
            const auto connection = weak.lock();
            if (!connection) return true;
            // Part of its next request has come meanwhile.
            error_code fault;
            if (connection->stream_.socket().available(fault) > 0) return false;
            connection->stream_.close();
            return true;
        });
    }

    void answer() {
        if (!pass_.hold()) return stream_.close();
        // Behind a proxy, whose client it is is known only now.
        std::vector<std::string_view> forwarded_for;
        const auto [first, end] = request_.equal_range("X-Forwarded-For");
        for (auto header = first; header != end; ++header) forwarded_for.push_back(header->value());
        Client client = client_of(peer_, forwarded_for, options_.trusted_proxies);
        if (client.unreadable) pass_.unreadable(peer_, *client.unreadable);
        const bool is_socket =
            websocket::is_upgrade(request_) && std::string_view(request_.target()) == socket_path;
        if (!pass_.count_against(counted_address(client), is_socket ? Stage::waiting : Stage::loading))
            return refuse(http::status::service_unavailable, false);

        // Which of two hosts it is for is anybody's guess, a proxy's or a cache's other than ours.
        if (request_.count(http::field::host) > 1) return refuse(http::status::bad_request, false);
        // Whatever another name leads here for, a page there is no page of this server's.
        if (!is_known_host(request_[http::field::host], options_.host_names))
            return refuse(http::status::forbidden);
        if (is_socket) {
            if (is_foreign_origin(request_[http::field::origin], request_[http::field::host]))
                return refuse(http::status::forbidden);
            return SocketPeer::accept(stream_.release_socket(), std::move(client), std::move(pass_), request_,
                                      options_, on_peer_);
        }
        if (request_.method() != http::verb::get && request_.method() != http::verb::head)
            return refuse(http::status::method_not_allowed);
        if (auto file = site_.find(request_.target())) return respond(http::status::ok, std::move(*file));
        refuse(http::status::not_found);
    }

    /// Unless it `goes_on`, the connection ends once the answer is sent.
    void refuse(http::status status, bool goes_on = true) {
        respond(status, {"text/plain", std::make_shared<const std::string>(http::obsolete_reason(status))},
                goes_on);
    }

    void respond(http::status status, Site::File file, bool goes_on = true) {
        // Until the last slice of it has been written.
        content_ = std::move(file.content);
        response_ = {status, request_.version()};
        response_.body() = {content_->data(), content_->size()};
        response_.set(http::field::content_type, file.type);
        response_.set(http::field::cache_control, "no-cache");
        response_.set("Content-Security-Policy", content_policy);
        response_.set("X-Content-Type-Options", "nosniff");
        if (status == http::status::service_unavailable) response_.set(http::field::retry_after, "1");
        response_.keep_alive(goes_on && request_.keep_alive());
        response_.prepare_payload();
        if (request_.method() == http::verb::head) response_.body() = {};

        stream_.expires_after(response_timeout);
        serializer_.emplace(response_);
        serializer_->limit(slice);
        write();
    }

    /// A slice at a time, so that what the network's thread has for players does not wait behind a file.
    void write() {
        http::async_write_some(stream_, *serializer_,
                               [self = shared_from_this()](error_code fault, std::size_t) {
                                   if (fault) return;
                                   if (!self->serializer_->is_done()) return self->write();
                                   self->serializer_.reset();
                                   self->content_.reset();
                                   if (self->response_.keep_alive()) return self->wait_for_more();
                                   self->finish();
                               });
    }

    /// Where the other end may still be sending, waits for it to hang up once it has been answered, for what
    /// it sent and nobody read would have the answer torn down with the connection.
    void finish() {
        if (!is_unread_) return stream_.close();
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(lingering);
        drain();
    }

    void drain() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](error_code fault, std::size_t) {
                                    if (!fault) self->drain();
                                });
    }

    beast::tcp_stream stream_;
    const std::string peer_;
    Pass pass_;
    const Site& site_;
    const NetworkOptions& options_;
    const PeerHandler& on_peer_;
    beast::flat_buffer buffer_;
    HttpRequest request_;
    std::shared_ptr<const std::string> content_;
    http::response<http::span_body<const char>> response_;
    std::optional<http::response_serializer<http::span_body<const char>>> serializer_;
    asio::steady_timer resting_;
    bool is_resting_ = true;
    /// Whether the other end may still be sending what was not read.
    bool is_unread_ = false;
};

}  // namespace

class Network::Listener {
public:
    Listener(const Site& site, const tcp::endpoint& wanted, NetworkOptions options)
        : site_(site),
          options_(std::move(options)),
          acceptor_(context_, wanted),
          endpoint_(acceptor_.local_endpoint()),
          doors_(std::make_shared<Doors>(most_connections(), options_.visitors)) {
        accept();
        write_counts();
        thread_ = std::async(std::launch::async, [this] { context_.run(); });
    }

    ~Listener() {
        asio::post(context_, [this] {
            acceptor_.close();
            counting_.cancel();
        });
        thread_.wait_for(shutdown_timeout);
        context_.stop();
        thread_.wait();
    }

    const tcp::endpoint& endpoint() const { return endpoint_; }

    std::vector<std::shared_ptr<Peer>> take_new_peers() {
        // The thread only ends early by throwing, and a server that cannot be reached should not run on.
        if (thread_.wait_for(0s) == std::future_status::ready) thread_.get();
        const std::scoped_lock lock(mutex_);
        return std::exchange(new_peers_, {});
    }

private:
    /// A minute's count of refusals is logged when the minute ends, even if nobody comes then.
    void write_counts() {
        counting_.expires_after(1s);
        counting_.async_wait([this](error_code fault) {
            if (fault) return;
            doors_->write_counts();
            write_counts();
        });
    }

    void accept() {
        acceptor_.async_accept([this](error_code fault, tcp::socket socket) {
            if (!acceptor_.is_open()) return;
            if (fault) {
                // Most likely out of file descriptors, which trying again at once would not mend.
                pause_.expires_after(100ms);
                return pause_.async_wait([this](error_code) { accept(); });
            }
            // Its request may say that it comes for somebody else; until it is read, it counts as the peer's.
            std::string peer = socket.remote_endpoint(fault).address().to_string();
            std::optional<Pass> pass;
            std::string waits_for;
            if (!fault) {
                std::string address = counted_address(client_of(peer, {}, options_.trusted_proxies));
                pass = Pass::take(doors_, address, false);
                // One more of an address that holds as many as it may waits for a place, where that leaves
                // the world its descriptors.
                if (!pass && !address.empty() && (pass = Pass::take(doors_, "")))
                    waits_for = std::move(address);
            }
            if (!pass) {
                socket.close(fault);
                return accept();
            }
            socket.set_option(tcp::no_delay(true), fault);
            const auto connection = std::make_shared<HttpConnection>(
                std::move(socket), std::move(peer), std::move(*pass), site_, options_, on_peer_);
            if (!waits_for.empty())
                connection->wait_for_place(std::move(waits_for));
            else
                connection->read();
            accept();
        });
    }

    const Site& site_;
    const NetworkOptions options_;
    asio::io_context context_{1};
    tcp::acceptor acceptor_;
    const tcp::endpoint endpoint_;
    asio::steady_timer pause_{context_}, counting_{context_};
    /// Counted once the network's own descriptors are open, so that all of the reserve is the world's.
    const std::shared_ptr<Doors> doors_;

    std::mutex mutex_;
    std::vector<std::shared_ptr<Peer>> new_peers_;
    const PeerHandler on_peer_ = [this](std::shared_ptr<Peer> peer) {
        const std::scoped_lock lock(mutex_);
        new_peers_.push_back(std::move(peer));
    };
    std::shared_future<void> thread_;
};

Client client_of(std::string_view peer, const std::vector<std::string_view>& forwarded_for,
                 const std::vector<std::string>& trusted_proxies) {
    error_code fault;
    const auto address = [&](std::string_view text) {
        const asio::ip::address read = plain(asio::ip::make_address(std::string(trim(text)), fault));
        return fault ? std::nullopt : std::optional(read);
    };
    const auto own = address(peer).value_or(asio::ip::address());
    const bool is_trusted = own.is_loopback() || std::ranges::any_of(trusted_proxies, [&](const auto& proxy) {
                                return address(proxy) == own;
                            });
    if (forwarded_for.empty() || !is_trusted)
        return {own.to_string(), own.is_loopback() && forwarded_for.empty(), !is_trusted};

    const std::string_view list = forwarded_for.back();
    const std::string_view last = trim(list.substr(list.find_last_of(',') + 1));
    // "[2001:db8::1]:443", "[2001:db8::1]" and "192.0.2.1:80" name the address without their port.
    const auto is_port = [](std::string_view text) {
        return !text.empty() && text.size() <= 5 &&
               std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string_view bare = last;
    const auto end = bare.find(']');
    if (bare.starts_with('[') && end != bare.npos) {
        const std::string_view rest = bare.substr(end + 1);
        if (rest.empty() || (rest.starts_with(':') && is_port(rest.substr(1))))
            bare = bare.substr(1, end - 1);
    } else if (std::ranges::count(bare, ':') == 1 && is_port(bare.substr(bare.find(':') + 1))) {
        bare = bare.substr(0, bare.find(':'));
    }
    const auto client = address(bare);
    if (!client) return {own.to_string(), false, true, std::string(last)};
    return {client->to_string(), false, true};
}

Seconds real_time() {
    return std::chrono::duration<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Network::Network(const Site& site, const std::string& address, std::uint16_t port, NetworkOptions options) {
    for (const std::string& proxy : options.trusted_proxies) {
        error_code fault;
        asio::ip::make_address(proxy, fault);
        if (fault) throw std::runtime_error(concat("the trusted proxy ", proxy, " is not an address"));
    }
    try {
        listener_ = std::make_unique<Listener>(site, tcp::endpoint(asio::ip::make_address(address), port),
                                               std::move(options));
    } catch (const boost::system::system_error& fault) {
        throw std::runtime_error(
            concat("cannot listen on ", address, " port ", port, ": ", fault.code().message()));
    }
}

Network::~Network() = default;

std::string Network::url() const {
    const auto address = listener_->endpoint().address();
    const std::string host = address.is_unspecified() ? "localhost"
                             : address.is_v6()        ? concat('[', address.to_string(), ']')
                                                      : address.to_string();
    return concat("http://", host, ':', listener_->endpoint().port(), '/');
}

std::vector<std::shared_ptr<Peer>> Network::take_new_peers() {
    return listener_->take_new_peers();
}

}  // namespace ostwyn
