#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <functional>
#include <thread>

#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

/// A connection to the server from `from`, a visitor's address, or from loopback's through the proxy there
/// when `from` is empty. It waits so long at most for what it reads.
tcp::socket connect_from(asio::io_context& context, const std::string& from, std::uint16_t port,
                         boost::system::error_code& fault, int receive_buffer = 0) {
    tcp::socket socket(context);
    socket.open(tcp::v4(), fault);
    if (fault) return socket;
    const timeval patience{.tv_sec = 10};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (receive_buffer > 0)
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    const auto address =
        from.empty() ? asio::ip::address(asio::ip::address_v4::loopback()) : asio::ip::make_address(from);
    if (!from.empty()) socket.bind({address, 0}, fault);
    if (!fault) socket.connect({address, port}, fault);
    return socket;
}

std::string request_for(std::uint16_t port, std::string_view target, std::string_view forwarded = "") {
    return concat("GET ", target, " HTTP/1.1\r\nHost: 127.0.0.1:", port, "\r\n",
                  forwarded.empty() ? "" : concat("X-Forwarded-For: ", forwarded, "\r\n"), "\r\n");
}

/// The status of the answer to the request on a new connection, or 0 where there is none.
unsigned status_from(const std::string& from, std::uint16_t port, const std::string& request) {
    asio::io_context context;
    boost::system::error_code fault;
    tcp::socket socket = connect_from(context, from, port, fault);
    if (!fault) asio::write(socket, asio::buffer(request), fault);
    asio::streambuf answer;
    if (!fault) asio::read_until(socket, answer, "\r\n", fault);
    const std::string line(asio::buffers_begin(answer.data()), asio::buffers_end(answer.data()));
    return line.starts_with("HTTP/1.1 ") ? static_cast<unsigned>(std::stoi(line.substr(9))) : 0;
}

struct Places : ProgramTest {
    Places() {
        write_world_file("main.js", "export {};\n");
        write_world_file("main.css", "body { margin: 0; }\n");
    }
};

TEST_F(Places, ConnectionsABrowserOpensAheadAndLeavesSilentTurnNoRequestOfItsAddressAway) {
    const std::string household = visitors_address();
    Program program(options.world_folder, 0, "0.0.0.0");
    const std::uint16_t port = program.port();

    asio::io_context context;
    std::vector<tcp::socket> ahead;
    for (int count = 0; count < 40; ++count) {
        boost::system::error_code fault;
        ahead.push_back(connect_from(context, household, port, fault));
        ASSERT_FALSE(fault) << fault.message();
    }
    std::this_thread::sleep_for(100ms);
    for (const std::string target : {"/", "/main.js", "/main.css"})
        EXPECT_EQ(status_from(household, port, request_for(port, target)), 200) << target;
    EXPECT_THAT(program.output(), Not(HasSubstr(household)));
}

TEST_F(Places, OnlyANewcomerOfTheAddressThatHoldsEveryPlaceIsToldThatTheServerIsBusy) {
    write_world_file("main.js.map", std::string(3'600'000, 'm'));
    const std::string elsewhere = visitors_address();
    Program program(options.world_folder, 200, "0.0.0.0");
    const std::uint16_t port = program.port();

    // Requests that are being answered, for their readers read nothing, straight from loopback's address.
    asio::io_context context;
    std::vector<tcp::socket> readers;
    for (int count = 0; count < 200; ++count) {
        boost::system::error_code fault;
        tcp::socket& reader = readers.emplace_back(connect_from(context, "", port, fault, 4096));
        if (!fault) asio::write(reader, asio::buffer(request_for(port, "/main.js.map")), fault);
    }
    std::this_thread::sleep_for(300ms);

    boost::system::error_code fault;
    tcp::socket late = connect_from(context, "", port, fault);
    asio::write(late, asio::buffer(request_for(port, "/")));
    asio::streambuf answer;
    asio::read_until(late, answer, "</html>", fault);
    const std::string text(asio::buffers_begin(answer.data()), asio::buffers_end(answer.data()));
    EXPECT_THAT(text, StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(text, HasSubstr("Retry-After: 1\r\n"));
    EXPECT_THAT(text, HasSubstr("<meta http-equiv=\"refresh\" content=\"1\" />"));
    EXPECT_THAT(text, HasSubstr("The server is busy"));
    EXPECT_EQ(status_from(elsewhere, port, request_for(port, "/")), 200);
    program.await_output("127.0.0.1 holds the most of those that may make way");
}

TEST_F(Places, OneAddressThatReopensAsFastAsItCanKeepsNobodyElseOut) {
    const std::string flooder = visitors_address();
    enrol("alice");
    stop();
    Program program(options.world_folder, 1024, "0.0.0.0");
    const std::uint16_t port = program.port();

    // Unfinished requests, each held for about a second while the next are opened, and then closed.
    std::atomic<bool> done = false;
    std::atomic<std::size_t> opened = 0;
    std::vector<std::jthread> flood;
    for (int thread = 0; thread < 4; ++thread)
        flood.emplace_back([&] {
            asio::io_context context;
            std::deque<tcp::socket> held;
            const std::string unfinished = request_for(port, "/").substr(0, 20);
            for (int count = 0; count < 100'000 && !done; ++count) {
                boost::system::error_code fault;
                tcp::socket& socket = held.emplace_back(connect_from(context, flooder, port, fault));
                if (!fault) asio::write(socket, asio::buffer(unfinished), fault);
                if (!fault) ++opened;
                if (held.size() > 1000) held.pop_front();
            }
        });
    while (opened < 6000) std::this_thread::sleep_for(10ms);

    const Seconds before = real_time();
    for (int page = 0; page < 20; ++page)
        EXPECT_EQ(status_from("", port, request_for(port, "/", concat("198.51.100.", page + 1))), 200);
    EXPECT_EQ(join_through_proxy(port, "198.51.100.20", "alice", "secret"), "welcome");
    EXPECT_LT(real_time() - before, 5);
    done = true;
    flood.clear();
    program.await_output(concat(flooder, " holds the most of those that may make way"));
}

TEST_F(Places, ABlockThatHoldsEveryPlaceWithPagesThatLoadMakesWayForAPlayerFromElsewhere) {
    write_world_file("main.js.map", std::string(3'600'000, 'm'));
    enrol("alice");
    stop();
    Program program(options.world_folder, 1200);
    const std::uint16_t port = program.port();

    // Twelve addresses of one /24, each with a hundred requests for the largest file that read nothing.
    asio::io_context context;
    std::vector<tcp::socket> readers;
    for (int address = 1; address <= 12; ++address)
        for (int count = 0; count < 100; ++count) {
            boost::system::error_code fault;
            tcp::socket socket = connect_from(context, "", port, fault, 4096);
            if (!fault)
                asio::write(socket,
                            asio::buffer(request_for(port, "/main.js.map", concat("198.51.100.", address))),
                            fault);
            if (!fault) readers.push_back(std::move(socket));
        }
    std::this_thread::sleep_for(500ms);
    program.await_output("The server holds as many connections as it may");

    const Seconds before = real_time();
    EXPECT_EQ(join_through_proxy(port, "203.0.113.7", "alice", "secret"), "welcome");
    EXPECT_LT(real_time() - before, 5);
    EXPECT_EQ(status_from("", port, request_for(port, "/", "203.0.113.8")), 200);
}

/// What the server's memory grows by while so many visitors from loopback's address hold what `visit` had
/// each of them send; a page from elsewhere is answered meanwhile.
std::size_t growth_while_held(Program& program, std::uint16_t port, int visitors,
                              const std::function<void(tcp::socket&, int)>& visit) {
    (void)status_from("", port, request_for(port, "/"));
    const std::size_t at_first = program.resident_bytes();
    asio::io_context context;
    std::vector<tcp::socket> held;
    for (int count = 0; count < visitors; ++count) {
        boost::system::error_code fault;
        tcp::socket& socket = held.emplace_back(connect_from(context, "", port, fault));
        if (!fault) visit(socket, count);
    }
    std::this_thread::sleep_for(1s);
    const std::size_t grown = program.resident_bytes() - std::min(at_first, program.resident_bytes());
    EXPECT_EQ(status_from("", port, request_for(port, "/", "198.51.100.1")), 200);
    return grown;
}

TEST_F(Places, AThousandVisitorsPartWayThroughALargeMessageHoldLittle) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    // Each says that its message is 200 KB long, and sends most of it.
    std::string frame{'\x82', '\xff', 0, 0, 0, 0, 0, 3, 0x0d, 0x40, 0, 0, 0, 0};
    frame += std::string(190'000, 'x');
    [[maybe_unused]] const std::size_t grown =
        growth_while_held(program, port, 1000, [&](tcp::socket& socket, int count) {
            const std::string upgrade =
                concat("GET /socket HTTP/1.1\r\nHost: 127.0.0.1:", port,
                       "\r\nConnection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nX-Forwarded-For: 2001:db8:",
                       count / 256, ':', count % 256, "::1\r\n\r\n");
            boost::system::error_code fault;
            asio::write(socket, asio::buffer(upgrade), fault);
            asio::streambuf answer;
            if (!fault) asio::read_until(socket, answer, "\r\n\r\n", fault);
            if (!fault) asio::write(socket, asio::buffer(frame), fault);
        });
    // The address sanitizer keeps what was freed for a while.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(grown, 100u << 20);
#endif
}

TEST_F(Places, TenThousandVisitorsPartWayThroughALargeRequestHoldLittle) {
    // As many descriptors as the server's visitors, and then some.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    constexpr int visitors = 10'000;
    if (limit.rlim_max < visitors + 1000)
        GTEST_SKIP() << "this process may open only " << limit.rlim_max << " files";
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    // Each sends most of the longest head that a request may have.
    const std::string head =
        concat("GET / HTTP/1.1\r\nHost: 127.0.0.1:", port, "\r\nX-Filler: ", std::string(7000, 'x'), "\r\n");
    [[maybe_unused]] const std::size_t grown =
        growth_while_held(program, port, visitors, [&](tcp::socket& socket, int) {
            boost::system::error_code fault;
            asio::write(socket, asio::buffer(head), fault);
        });
#if !defined(__SANITIZE_ADDRESS__)
    // The budget for what visitors hold is some 32 MiB, and their 70 MB is more than that.
    EXPECT_LT(grown, 60u << 20);
#endif
}

}  // namespace
}  // namespace ostwyn
