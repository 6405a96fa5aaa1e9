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

#include "server/places.h"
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
/// What is written of an answer at once.
constexpr std::size_t slice = 64 * 1024;
/// So many descriptors are left to the world, for saving and its files, beyond those open when the network
/// starts.
constexpr std::size_t descriptors_for_the_world = 64;
/// What a busy server asks a page to wait for before it asks again.
constexpr std::chrono::seconds retry_after{1};
/// What a page may load and run: its own files, and the scripts written into it that the site names.
std::string content_policy(const Site::File& file) {
    return concat("default-src 'self'; script-src 'self'", file.script_sources ? *file.script_sources : "",
                  "; img-src 'self' blob: data:; frame-ancestors 'none'");
}

/// Until a page's player has joined, it may send messages of this size at most, which is more than joining
/// takes, and hold as much unread; those who have not joined hold so much in all at most.
constexpr std::size_t joining_message_size = 4096, most_bytes_for_visitors = 32 * 1024 * 1024;

constexpr auto too_many_bytes =
    "Those who have not joined held as many bytes as they may, and its network the most of them.";

/// What a document that finds the server busy is answered: a page that says so, and loads again after the
/// time that the server asks for.
std::shared_ptr<const std::string> busy_page() {
    static const auto page = std::make_shared<const std::string>(
        concat("<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n"
               "<meta http-equiv=\"refresh\" content=\"",
               retry_after.count(),
               "\" />\n<title>Ostwyn is busy</title>\n</head>\n<body>\n<h1>The server is busy</h1>\n"
               "<p>This page loads again in a moment.</p>\n</body>\n</html>\n"));
    return page;
}

/// IPv4 as such, also where it arrives on an IPv6 socket.
asio::ip::address plain(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address;
}

/// One connection's place: its descriptor, and what it holds for a visitor until its player joins.
class Pass {
public:
    Pass() = default;
    Pass(std::shared_ptr<Places> places, Places::Id id) : places_(std::move(places)), id_(id) {}
    Pass(Pass&& other) noexcept : places_(std::move(other.places_)), id_(other.id_) {}
    Pass& operator=(Pass&& other) noexcept {
        give_back();
        places_ = std::move(other.places_);
        id_ = other.id_;
        return *this;
    }
    ~Pass() { give_back(); }

    explicit operator bool() const { return places_ != nullptr; }
    const std::shared_ptr<Places>& places() const { return places_; }
    Places::Id id() const { return id_; }
    void set(Doing doing) {
        if (places_) places_->set(id_, doing);
    }
    /// Its request says whose it is.
    void move(std::string_view address) {
        if (places_) places_->move(id_, address);
    }
    /// False when it is to close, for those who have not joined hold as many bytes as they may.
    [[nodiscard]] bool hold(std::size_t bytes) { return !places_ || places_->hold(id_, bytes, real_time()); }
    /// How it is closed when it gives way from now on.
    void on_giving_way(Places::Close close) {
        if (places_) places_->on_giving_way(id_, std::move(close));
    }
    void give_back() {
        if (const auto places = std::exchange(places_, nullptr)) places->leave(id_);
    }

private:
    std::shared_ptr<Places> places_;
    Places::Id id_ = 0;
};

/// A trusted proxy said that it passes on what is no address.
void note_unreadable(Tally* visitors, const std::string& proxy, std::string_view forwarded) {
    if (!visitors) return;
    visitors->note(
        proxy, "connections forwarded with no address", real_time(),
        Tally::counted(concat("The proxy at ", proxy, " forwarded \"", forwarded.substr(0, 64),
                              "\", which is no address, so its connection counts as the proxy's own.")));
}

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

/// The public members are for the game's thread, the private ones for the network's.
class SocketPeer : public Peer, public std::enable_shared_from_this<SocketPeer> {
public:
    SocketPeer(tcp::socket socket, Client client, Pass pass, const Patience& patience)
        : address_(std::move(client.address)),
          patience_(patience),
          is_local_(client.is_local),
          executor_(socket.get_executor()),
          places_(pass.places()),
          place_(pass.id()),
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
        // Until its player has joined, a page may send no more than joining takes.
        peer->socket_.read_message_max(joining_message_size);
        peer->socket_.auto_fragment(false);
        // The stream calls it only while it reads, which the peer outlives.
        peer->socket_.control_callback([&heard = *peer](websocket::frame_type kind, beast::string_view) {
            heard.last_heard_ = Clock::now();
            if (kind == websocket::frame_type::pong) heard.pinged_.reset();
        });
        peer->pass_.set(Doing::joining);
        peer->pass_.on_giving_way([weak = std::weak_ptr(peer)] {
            if (const auto gone = weak.lock())
                gone->cut(
                    "The server was full, and its place went to a newcomer of a network that holds fewer.");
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
        unread_ = 0;
        if (std::exchange(is_paused_, false))
            asio::post(executor_, [self = shared_from_this()] { self->go_on_reading(); });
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
        // At once, and not only once the network's thread comes to it, lest a newcomer take the place of a
        // player whom the server has let in. Ids are not used again, so a place already left stays left.
        if (places_) places_->set(place_, Doing::joined);
        asio::post(executor_, [self = shared_from_this()] {
            self->is_joined_ = true;
            self->socket_.read_message_max(max_message_size);
        });
    }

private:
    void read() {
        if (!is_joined_) return read_part();
        socket_.async_read(buffer_, [self = shared_from_this()](error_code fault, std::size_t) {
            if (fault) return self->cut(self->cause_of_reading(fault));
            if (self->keep_message()) self->read();
        });
    }

    /// Once the inbox that was full has been emptied.
    void go_on_reading() {
        if (!is_joined_ && !pass_.hold(held())) return cut(too_many_bytes);
        read();
    }

    /// What a visitor's message holds counts against what may be held for visitors, as it arrives.
    void read_part() {
        socket_.async_read_some(buffer_, joining_message_size,
                                [self = shared_from_this()](error_code fault, std::size_t) {
                                    if (fault) return self->cut(self->cause_of_reading(fault));
                                    if (!self->pass_.hold(self->held())) return self->cut(too_many_bytes);
                                    if (!self->socket_.is_message_done()) return self->read();
                                    if (self->keep_message()) self->read();
                                });
    }

    /// False when the inbox is full: a visitor's holds no more than joining takes.
    bool keep_message() {
        last_heard_ = Clock::now();
        const std::scoped_lock lock(inbox_mutex_);
        inbox_.push_back({beast::buffers_to_string(buffer_.data()), real_time()});
        unread_ += sizeof(Received) + buffer_.size();
        buffer_.clear();
        is_paused_ = unread_ >= (is_joined_ ? max_unread : joining_message_size);
        return !is_paused_;
    }

    /// The bytes that it holds of what it was sent.
    std::size_t held() {
        const std::scoped_lock lock(inbox_mutex_);
        return unread_ + buffer_.size();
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
        // A visitor's that is told goodbye is the first to make way.
        if (!is_joined_) pass_.set(Doing::closing);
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
    /// Its place, which the game's thread marks as a player's.
    const std::shared_ptr<Places> places_;
    const Places::Id place_;
    /// The network thread's own handle on it.
    Pass pass_;
    bool is_joined_ = false;
    std::atomic<bool> open_ = true;
    mutable std::mutex cause_mutex_;
    std::string cause_;
    std::atomic<std::size_t> backlog_ = 0;

    std::mutex inbox_mutex_;
    std::vector<Received> inbox_;
    std::size_t unread_ = 0;
    /// Reading waits for the inbox to be emptied.
    bool is_paused_ = false;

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
    HttpConnection(tcp::socket socket, std::string peer, const Site& site, const NetworkOptions& options,
                   const PeerHandler& on_peer)
        : stream_(std::move(socket)),
          peer_(std::move(peer)),
          site_(site),
          options_(options),
          on_peer_(on_peer),
          resting_(stream_.get_executor()) {}

    /// Once it has a place, it waits for its first request.
    void begin(Pass pass) {
        pass_ = std::move(pass);
        stream_.expires_after(request_timeout);
        stream_.async_read_some(buffer_.prepare(1024),
                                [self = shared_from_this()](error_code fault, std::size_t size) {
                                    if (fault) return;
                                    self->buffer_.commit(size);
                                    self->pass_.set(Doing::unfinished);
                                    self->read();
                                });
    }

    /// Before its request is read, which the browser may then make again. Without a place, it is answered
    /// and closed at once.
    void turn_away(Pass pass) {
        pass_ = std::move(pass);
        is_unread_ = true;
        refuse(http::status::service_unavailable, false);
    }

    /// Its place goes to a newcomer.
    void give_way() {
        resting_.cancel();
        stream_.close();
    }

private:
    void read() {
        parser_.emplace();
        stream_.expires_after(request_timeout);
        read_part();
    }

    /// A part at a time, for what it holds of a request that is not whole yet counts against what visitors
    /// may hold.
    void read_part() {
        if (buffer_.size() > 0 && is_read()) return;
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](error_code fault, std::size_t size) {
                                    if (fault) return;
                                    self->buffer_.commit(size);
                                    if (!self->is_read()) self->read_part();
                                });
    }

    /// Takes in what has come. True where reading is over: the request is whole and answered, or refused.
    bool is_read() {
        error_code fault;
        buffer_.consume(parser_->put(buffer_.data(), fault));
        if (fault == http::error::header_limit) {
            is_unread_ = true;
            refuse(http::status::request_header_fields_too_large, false);
            return true;
        }
        if (fault && fault != http::error::need_more) {
            stream_.close();
            return true;
        }
        if (!parser_->is_done()) {
            if (pass_.hold(buffer_.size())) return false;
            stream_.close();
            return true;
        }
        if (!pass_.hold(0)) {
            stream_.close();
            return true;
        }
        request_ = parser_->release();
        parser_.reset();
        answer();
        return true;
    }

    /// A page that a browser keeps open for its next request loads until it has waited a while, and is then
    /// idle, which gives way before a page that loads.
    void wait_for_more() {
        if (buffer_.size() > 0) return read();
        resting_.expires_after(pause_between_requests);
        resting_.async_wait([weak = weak_from_this()](error_code fault) {
            if (const auto connection = weak.lock(); connection && !fault) connection->pass_.set(Doing::idle);
        });
        stream_.expires_after(request_timeout);
        stream_.async_read_some(buffer_.prepare(1024),
                                [self = shared_from_this()](error_code fault, std::size_t size) {
                                    self->resting_.cancel();
                                    if (fault) return;
                                    self->buffer_.commit(size);
                                    self->pass_.set(Doing::loading);
                                    self->read();
                                });
    }

    void answer() {
        // Behind a proxy, whose client it is is known only now.
        std::vector<std::string_view> forwarded_for;
        const auto [first, end] = request_.equal_range("X-Forwarded-For");
        for (auto header = first; header != end; ++header) forwarded_for.push_back(header->value());
        Client client = client_of(peer_, forwarded_for, options_.trusted_proxies);
        if (client.unreadable) note_unreadable(options_.visitors, peer_, *client.unreadable);
        pass_.move(client.address);
        pass_.set(Doing::loading);

        // Which of two hosts it is for is anybody's guess, a proxy's or a cache's other than ours.
        if (request_.count(http::field::host) > 1) return refuse(http::status::bad_request, false);
        // Whatever another name leads here for, a page there is no page of this server's.
        if (!is_known_host(request_[http::field::host], options_.host_names))
            return refuse(http::status::forbidden);
        if (websocket::is_upgrade(request_) && std::string_view(request_.target()) == socket_path) {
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
        // A document that finds the server busy says so, and loads again.
        if (status == http::status::service_unavailable)
            return respond(status, {"text/html; charset=utf-8", busy_page()}, goes_on);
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
        response_.set("Content-Security-Policy", content_policy(file));
        response_.set("X-Content-Type-Options", "nosniff");
        if (status == http::status::service_unavailable)
            response_.set(http::field::retry_after, std::to_string(retry_after.count()));
        response_.keep_alive(goes_on && request_.keep_alive());
        response_.prepare_payload();
        if (request_.method() == http::verb::head) response_.body() = {};

        // One that has no place holds its descriptor no longer than a moment.
        stream_.expires_after(pass_ ? response_timeout : lingering);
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
        if (!pass_) {
            // What has come already is read, so that the answer is not torn down for it at least.
            char bytes[4096];
            stream_.socket().non_blocking(true, ignored);
            while (stream_.socket().read_some(asio::buffer(bytes), ignored) > 0) {
            }
            return stream_.close();
        }
        pass_.set(Doing::closing);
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
    std::optional<http::request_parser<http::empty_body>> parser_;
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
          places_(std::make_shared<Places>(most_connections(), most_bytes_for_visitors, options_.visitors)) {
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
            if (options_.visitors) options_.visitors->flush(real_time());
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
            if (fault) {
                socket.close(fault);
                return accept();
            }
            socket.set_option(tcp::no_delay(true), fault);
            const auto connection =
                std::make_shared<HttpConnection>(std::move(socket), peer, site_, options_, on_peer_);
            const std::string address = client_of(peer, {}, options_.trusted_proxies).address;
            const auto give_way = [weak = std::weak_ptr(connection)] {
                if (const auto gone = weak.lock()) gone->give_way();
            };
            if (const auto id = places_->enter(address, Doing::silent, real_time(), give_way))
                connection->begin(Pass(places_, *id));
            else if (const auto answered = places_->enter_for_answer(address, real_time(), give_way))
                connection->turn_away(Pass(places_, *answered));
            else
                connection->turn_away({});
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
    const std::shared_ptr<Places> places_;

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
        return {own.to_string(), own.is_loopback() && forwarded_for.empty()};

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
    if (!client) return {own.to_string(), false, std::string(last)};
    return {client->to_string(), false};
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
