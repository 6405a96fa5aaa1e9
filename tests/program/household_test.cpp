#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <filesystem>
#include <limits>
#include <thread>

#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using namespace std::chrono_literals;

/// As large as the client's largest file, its script's map.
constexpr std::size_t largest_file_size = 3'600'000;

tcp::socket connect_to(asio::io_context& context, std::uint16_t port, int receive_buffer = 0) {
    tcp::socket socket(context);
    socket.open(tcp::v4());
    // Set before connecting, so that the window stays as small.
    if (receive_buffer > 0)
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    const timeval patience{.tv_sec = 10};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    socket.connect({asio::ip::address_v4::loopback(), port});
    return socket;
}

http::request<http::empty_body> request_for(std::uint16_t port, std::string_view target,
                                            std::string_view client) {
    http::request<http::empty_body> request{http::verb::get, target, 11};
    request.set(http::field::host, concat("127.0.0.1:", port));
    if (!client.empty()) request.set("X-Forwarded-For", client);
    return request;
}

/// Asks one kept-open connection, as a proxy on this machine for that client would, for each file in turn,
/// and gives how many were answered whole.
std::size_t load(std::uint16_t port, std::string_view client, const std::vector<std::string>& targets) {
    asio::io_context context;
    tcp::socket socket = connect_to(context, port);
    beast::flat_buffer buffer;
    std::size_t answered = 0;
    for (const std::string& target : targets) {
        beast::error_code fault;
        http::write(socket, request_for(port, target, client), fault);
        http::response_parser<http::string_body> response;
        response.body_limit(boost::none);
        if (!fault) http::read(socket, buffer, response, fault);
        if (fault) break;
        if (response.get().result() == http::status::ok && !response.get().body().empty()) ++answered;
    }
    return answered;
}

/// The status of the answer to what is written as it stands, once the server has read it or enough of it.
unsigned status_of_request(std::uint16_t port, const std::string& text) {
    asio::io_context context;
    tcp::socket socket = connect_to(context, port);
    boost::system::error_code fault;
    asio::write(socket, asio::buffer(text), fault);
    asio::streambuf answer;
    asio::read_until(socket, answer, "\r\n", fault);
    const std::string line(asio::buffers_begin(answer.data()), asio::buffers_end(answer.data()));
    return line.starts_with("HTTP/1.1 ") ? static_cast<unsigned>(std::stoi(line.substr(9))) : 0;
}

std::size_t open_descriptors(pid_t process) {
    const auto entries = std::filesystem::directory_iterator(concat("/proc/", process, "/fd"));
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

struct Household : ProgramTest {
    /// The packages' images, which a page loads one after another on each of its connections.
    std::vector<std::string> images() {
        std::vector<std::string> names;
        for (const auto& [name, folder] : engine().packages.folders()) {
            std::error_code fault;
            for (const auto& file : std::filesystem::directory_iterator(folder / "media", fault))
                if (file.path().extension() == ".png")
                    names.push_back("/media/" + file.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(Household, FortyEightConnectionsOfOneAddressEachLoadSixtyFilesInTurn) {
    const std::vector<std::string> names = images();
    ASSERT_GE(names.size(), 60u);
    stop();
    Program program(options.world_folder);
    const std::uint16_t port = program.port();

    // A dozen browsers behind one address, as their proxy passes them on.
    constexpr std::size_t connections = 48, files = 60;
    std::atomic<std::size_t> answered = 0;
    std::vector<std::jthread> pages;
    for (std::size_t page = 0; page < connections; ++page)
        pages.emplace_back([&, page] {
            std::vector<std::string> targets;
            for (std::size_t file = 0; file < files; ++file)
                targets.push_back(names[(page * files + file) % names.size()]);
            answered += load(port, "198.51.100.7", targets);
        });
    pages.clear();
    EXPECT_EQ(answered, connections * files);
    EXPECT_THAT(program.output(), Not(HasSubstr("198.51.100.7")));
}

TEST_F(Household, TwelvePlayersOfOneAddressStraightFromTheServerMakeTheirAccountsAtOnce) {
    const std::string address = visitors_address();
    Program program(options.world_folder, 0, address);
    const std::uint16_t port = program.port();
    std::vector<std::string> verdicts(12);
    {
        std::vector<std::jthread> pages;
        for (std::size_t page = 0; page < verdicts.size(); ++page)
            pages.emplace_back([&, page] {
                try {
                    verdicts[page] = join_from(address, port, concat("player", page), "secret");
                } catch (const std::exception& fault) {
                    verdicts[page] = fault.what();
                }
            });
    }
    EXPECT_THAT(verdicts, Each(testing::Eq("welcome")));
    // As a visitor, and not as this machine's own.
    program.await_output(concat("player0 connects from ", address));
}

TEST_F(Household, SlowReadersOfTheLargestFileShareOneCopyOfIt) {
    write_world_file("main.js.map", std::string(largest_file_size, 'm'));
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    ASSERT_EQ(load(port, "", {"/main.js.map"}), 1u);
    const std::size_t before = program.resident_bytes();

    // Each of another address, with a window that takes little of the file.
    constexpr std::size_t readers = 300;
    asio::io_context context;
    std::vector<tcp::socket> sockets;
    for (std::size_t reader = 0; reader < readers; ++reader) {
        sockets.push_back(connect_to(context, port, 4096));
        http::write(
            sockets.back(),
            request_for(port, "/main.js.map", concat("198.51.", 100 + reader / 200, '.', reader % 200 + 1)));
    }
    std::this_thread::sleep_for(1s);
    const std::size_t after = program.resident_bytes();
    std::cout << "resident before " << before / 1'000'000 << " MB, with " << readers << " readers "
              << after / 1'000'000 << " MB\n";
    EXPECT_LT(after - before, 300'000'000u);

    // They were all being answered.
    char first[16];
    for (tcp::socket& socket : sockets) {
        boost::system::error_code fault;
        asio::read(socket, asio::buffer(first), fault);
        EXPECT_EQ(std::string_view(first, sizeof first), "HTTP/1.1 200 OK\r") << fault.message();
    }
}

TEST_F(Household, AnAmbiguousOrOversizedRequestIsAnsweredWithWhy) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    const std::string host = concat("Host: 127.0.0.1:", port, "\r\n");
    const std::pair<std::string, unsigned> requests[] = {
        {concat("GET / HTTP/1.1\r\n", host, "\r\n"), 200},
        {concat("GET / HTTP/1.1\r\n", host, host, "\r\n"), 400},
        {concat("GET / HTTP/1.1\r\n", host, "Host: evil.example\r\n\r\n"), 400},
        {concat("GET / HTTP/1.1\r\n", host, "Cookie: ", std::string(7000, 'c'), "\r\n\r\n"), 200},
        {concat("GET / HTTP/1.1\r\n", host, "Cookie: ", std::string(9000, 'c'), "\r\n\r\n"), 431},
        {concat("GET / HTTP/1.1\r\n", host, "Cookie: ", std::string(100'000, 'c'), "\r\n\r\n"), 431},
    };
    for (const auto& [request, status] : requests)
        EXPECT_EQ(status_of_request(port, request), status) << request.substr(0, 80);
}

TEST_F(Household, TheWholeReserveOfDescriptorsIsLeftToTheWorld) {
    constexpr rlim_t open_files = 200;
    Program program(options.world_folder, open_files);
    const std::uint16_t port = program.port();

    asio::io_context context;
    std::vector<tcp::socket> flood;
    for (rlim_t count = 0; count < open_files; ++count) flood.push_back(connect_to(context, port));
    program.await_output("The server holds as many connections as it may");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(open_descriptors(program.pid()), open_files - 64);
}

/// A socket's ping, and how long its answer took.
Seconds ping(tcp::socket& socket) {
    const Seconds sent = real_time();
    // Masked with zeros, as a page must mask what it sends.
    const std::array<unsigned char, 6> frame{0x89, 0x80, 0, 0, 0, 0};
    asio::write(socket, asio::buffer(frame));
    std::array<unsigned char, 2> pong{};
    asio::read(socket, asio::buffer(pong));
    EXPECT_EQ(pong[0], 0x8a);
    return real_time() - sent;
}

/// The median ping of a page's socket while 32 connections pull the file at the speed at which this machine
/// reads: the best of a few rounds, so that a moment when the machine is busy with other work does not count.
Seconds ping_behind_downloads(std::uint16_t port, tcp::socket& socket, const std::string& file) {
    std::atomic<bool> done = false;
    std::vector<std::jthread> downloads;
    for (int count = 0; count < 32; ++count)
        downloads.emplace_back([&] {
            while (!done) (void)load(port, "", std::vector<std::string>(4, file));
        });
    std::this_thread::sleep_for(500ms);
    Seconds best = std::numeric_limits<Seconds>::infinity();
    for (int round = 0; round < 3; ++round) {
        std::vector<Seconds> times;
        for (int count = 0; count < 40; ++count, std::this_thread::sleep_for(20ms))
            times.push_back(ping(socket));
        std::ranges::sort(times);
        best = std::min(best, times[times.size() / 2]);
    }
    done = true;
    return best;
}

TEST_F(Household, APagesPingDoesNotWaitBehindDownloads) {
    write_world_file("main.js.map", std::string(largest_file_size, 'm'));
    // Answered in one slice.
    write_world_file("small.js.map", std::string(16'000, 's'));
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    asio::io_context context;
    tcp::socket socket = connect_to(context, port);
    asio::write(socket, asio::buffer(concat("GET /socket HTTP/1.1\r\nHost: 127.0.0.1:", port,
                                            "\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                                            "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: ",
                                            "dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n")));
    asio::streambuf answer;
    asio::read_until(socket, answer, "\r\n\r\n");

    const Seconds small = ping_behind_downloads(port, socket, "/small.js.map");
    const Seconds large = ping_behind_downloads(port, socket, "/main.js.map");
    std::cout << "median ping " << small * 1000 << " ms behind small downloads, " << large * 1000
              << " ms behind large ones\n";
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Some 0.2 and 1.3 ms here, or 0.35 and 2.5 ms while other tests keep the machine busy, and 3.7 ms behind
    // large ones when each answer was written whole. The sanitizers slow both forms too much to tell them
    // apart.
    EXPECT_LT(large, std::max(0.0025, 10 * small));
#endif
}

}  // namespace
}  // namespace ostwyn
