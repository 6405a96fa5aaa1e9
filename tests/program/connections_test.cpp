/*
 * Runs a Network by itself and checks which cause it gives when a connection ends. A test opens a
 * BareSocket, takes the matching Peer with await_peer(), lets the page close, hang up or fall
 * silent, and reads the words from await_end(). Pings and timeouts are fractions of a second, so
 * that silence is noticed soon.
 */
#include <thread>

#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

using namespace std::chrono_literals;

/// The network alone, in a hurry.
class Connections : public ProgramTest {
protected:
    // Polls for up to 10 s and throws if nobody comes. Further peers taken in the same batch are
    // dropped, so connect one page at a time.
    std::shared_ptr<Peer> await_peer(Network& network) {
        for (const Seconds deadline = real_time() + 10; real_time() < deadline;) {
            if (auto peers = network.take_new_peers(); !peers.empty()) return peers.front();
            std::this_thread::sleep_for(10ms);
        }
        throw std::runtime_error("nobody connected");
    }
    /// Gives the cause once the connection has ended.
    std::string await_end(const Peer& peer) {
        for (const Seconds deadline = real_time() + 10; peer.is_open();) {
            // Words instead of an exception, so that a connection which does not end fails the
            // comparison with a readable text.
            if (real_time() > deadline) return "still open";
            std::this_thread::sleep_for(10ms);
        }
        return peer.end_cause();
    }

    const Site site{options.world_folder, {}, engine().log};
    Patience hurried{.ping_interval = 50ms, .silence_timeout = 300ms};
};

TEST_F(Connections, EachEndHasItsCause) {
    Network network(site, "127.0.0.1", 0, {.patience = hurried});
    // Port 0 lets the system choose, so the number is read back from the address, after 7
    // characters of scheme, 9 of host and a colon.
    const std::uint16_t port = static_cast<std::uint16_t>(std::stoi(network.url().substr(17)));
    struct Case {
        std::function<void(BareSocket&)> end;
        std::string cause;
    };
    const Case cases[] = {
        {[](BareSocket& page) { page.close(1001, "going away"); },
         R"(The page closed the connection with code 1001 and the words "going away".)"},
        {[](BareSocket& page) { page.close(1000, ""); }, "The page closed the connection with code 1000."},
        {[](BareSocket& page) { page.close_at_once(1001); },
         "The page closed the connection with code 1001."},
        {[](BareSocket& page) { page.hang_up(false); },
         "The other end hung up without closing the connection."},
        {[](BareSocket& page) { page.hang_up(true); }, "The connection failed: Connection reset by peer."},
    };
    for (const Case& row : cases) {
        BareSocket page(port);
        const auto peer = await_peer(network);
        row.end(page);
        EXPECT_EQ(await_end(*peer), row.cause);
    }
}

TEST_F(Connections, APageThatReadsNothingIsWaitedForWhileItsMachineAnswersButNotForEver) {
    Network network(site, "127.0.0.1", 0, {.patience = hurried});
    const std::uint16_t port = static_cast<std::uint16_t>(std::stoi(network.url().substr(17)));
    BareSocket sleeper(port);
    const auto peer = await_peer(network);
    // This is 1.5 s, five times the silence timeout. The page reads nothing and so answers no
    // ping, but its system still acknowledges the bytes, which keeps the peer open.
    std::this_thread::sleep_for(5 * hurried.silence_timeout);
    EXPECT_TRUE(peer->is_open());
    sleeper.read_for(0.2);
    EXPECT_TRUE(peer->is_open());

    // Where its machine has not acknowledged in time, the page is given up.
    hurried.unacknowledged_timeout = 0s;
    // With 0 s allowed, the first silence of 300 ms is enough, and the message gives it in whole
    // seconds, as 0.
    Network impatient(site, "127.0.0.1", 0, {.patience = hurried});
    BareSocket gone(static_cast<std::uint16_t>(std::stoi(impatient.url().substr(17))));
    EXPECT_THAT(await_end(*await_peer(impatient)),
                AllOf(StartsWith("Nothing came from the page for 0 seconds, not even the answer to a ping"),
                      HasSubstr("and its machine has acknowledged nothing for 0 seconds.")));

    // However well its machine answers, a page that stays silent for too long is given up too.
    Network tired(site, "127.0.0.1", 0,
                  {.patience = {.ping_interval = 50ms, .silence_timeout = 300ms, .longest_silence = 1s}});
    BareSocket asleep(static_cast<std::uint16_t>(std::stoi(tired.url().substr(17))));
    const auto since = real_time();
    EXPECT_THAT(await_end(*await_peer(tired)),
                AllOf(StartsWith("Nothing came from the page for 1 seconds, not even the answer to a ping"),
                      testing::EndsWith(", though its machine still acknowledges what it is sent.")));
    // The silence timeout of 300 ms passes without an end, which comes at 1 s; the limit of 2 s
    // leaves room for a slow machine.
    EXPECT_LT(real_time() - since, 2);
}

}  // namespace
}  // namespace ostwyn
