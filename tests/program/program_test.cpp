#include "tests/program/program_test.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>

#include "mods/load_order.h"
#include "mods/money/money.h"

namespace ostwyn {

Program::Program(const std::filesystem::path& world, rlim_t open_files, const std::string& listen)
    : listen_(listen) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe could be made");
    pipe_ = ends[0];
    // Nobody reads the output while the players play.
    fcntl(pipe_, F_SETPIPE_SZ, 1 << 20);

    process_ = fork();
    if (process_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        const rlimit limit{open_files, open_files};
        if (open_files > 0 && setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(EXIT_FAILURE);
        // Another build may be tried against the same tests.
        const char* const program = std::getenv("OSTWYN_PROGRAM");
        execl(program ? program : OSTWYN_PROGRAM, "ostwyn", "--world", world.c_str(), "--client",
              world.c_str(), "--listen", listen.c_str(), "--port", "0", "--view-range", "2", nullptr);
        _exit(EXIT_FAILURE);
    }
    ::close(ends[1]);
    if (process_ < 0) throw std::runtime_error("no process could be started");
}

Program::~Program() {
    if (process_ > 0) end(SIGKILL);
    ::close(pipe_);
    EXPECT_THAT(output_, Not(testing::ContainsRegex("Sanitizer|runtime error|Error in ")));
}

std::size_t Program::resident_bytes() const {
    std::ifstream status(concat("/proc/", process_, "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

std::string visitors_address() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) throw std::runtime_error("this machine's addresses cannot be read");
    std::string found;
    for (const ifaddrs* entry = list; entry && found.empty(); entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK) ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN]{};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text,
                  sizeof text);
        found = text;
    }
    freeifaddrs(list);
    if (found.empty())
        throw std::runtime_error(
            "this machine has no IPv4 address but loopback's, so no connection can come to the server as a "
            "visitor's would: give it one, such as on a veth pair");
    return found;
}

std::uint16_t Program::port() {
    const std::string host = listen_ == "0.0.0.0" || listen_ == "::"  ? "localhost"
                             : listen_.find(':') == std::string::npos ? listen_
                                                                      : concat('[', listen_, ']');
    const std::string before = concat("Play at http://", host, ':');
    await_output(before);
    return static_cast<std::uint16_t>(std::stoi(output_.substr(output_.find(before) + before.size())));
}

void Program::await_output(std::string_view text) {
    // Long enough for a minute that the server counts, and short of the test runner's own limit, so that a
    // line that never comes fails the test with what came instead.
    using std::chrono::steady_clock;
    const steady_clock::time_point given_up = steady_clock::now() + std::chrono::seconds(120);
    while (output_.find(text) == std::string::npos) {
        pollfd ready{.fd = pipe_, .events = POLLIN};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(given_up - steady_clock::now()).count();
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) == 0)
            throw std::runtime_error(concat("the server did not say \"", text, "\" but:\n", output_));
        if (!read_output()) throw std::runtime_error("the server has ended:\n" + output_);
    }
}

void Program::limit_files_to(rlim_t bytes) const {
    const rlimit limit{bytes, RLIM_INFINITY};
    ASSERT_EQ(prlimit(process_, RLIMIT_FSIZE, &limit, nullptr), 0);
}

int Program::end(int signal) {
    kill(process_, signal);
    while (read_output()) continue;
    int status = 0;
    waitpid(std::exchange(process_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool Program::read_output() {
    char bytes[4096];
    const auto count = read(pipe_, bytes, sizeof bytes);
    if (count > 0) output_.append(bytes, static_cast<std::size_t>(count));
    return count > 0;
}

ProgramTest::ProgramTest() : GameTest(load_order()) {
    configure("only_peaceful_mobs", "true");
    choose_world("world");
}

void ProgramTest::choose_world(const std::string& name) {
    options.world_folder = folder.path() / name;
    write_world_file("ostwyn.toml", "only_peaceful_mobs = true\n");
    // It serves as the client's folder too, so that these tests need none built.
    write_world_file("index.html", "");
}

TestPlayer ProgramTest::enrol(const std::string& name, const Privileges::Names& privileges) {
    Accounts(options.world_folder / "passwords.json", Accounts::Effort::least).log_in(name, "secret");
    const TestPlayer player = join(name, privileges);
    // A new account would wait for the first payment.
    EXPECT_TRUE(loaded<money::Money>().save_accounts());
    return player;
}

double ProgramTest::money_of(std::string_view name) {
    return loaded<money::Money>().get_money(name);
}

}  // namespace ostwyn
