/*
 * Measures a server without players, as a separate process started from the real program.
 * ServerProcess forks it with its output on a pipe, and run_idle() reads that until the server
 * reports that it runs. Only then does the processor time start to count, so the start is timed
 * apart from the idling. Of the settings, only `seconds` matters here.
 */
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <thread>

#include "tools/load/scenarios.h"
#include "tools/load/usage.h"

namespace ostwyn::load {
namespace {

/// The program `ostwyn`, for as long as this object or its process lives.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& world) {
        int ends[2];
        if (::pipe(ends) != 0 || (id = ::fork()) < 0) throw std::runtime_error("no process can be started");
        // The child asks for SIGTERM when its parent dies. _exit() is reached only if the program
        // cannot be executed; the pipe then closes and the waiting parent throws.
        if (id == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(STDIN_FILENO);
            ::execl(OSTWYN_PROGRAM, "ostwyn", "--port", "0", "--world", world.c_str(), nullptr);
            ::_exit(1);
        }
        ::close(ends[1]);
        output_ = ends[0];
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    ~ServerProcess() {
        ::kill(id, SIGTERM);
        ::waitpid(id, nullptr, 0);
        ::close(output_);
    }

    void wait_until_it_says(std::string_view text) const {
        std::array<char, 4096> bytes;
        // Collects everything read so far, because the text may arrive split over two reads. An
        // end of the output means that the server has quit.
        for (std::string said; said.find(text) == std::string::npos;) {
            const auto count = ::read(output_, bytes.data(), bytes.size());
            if (count <= 0) throw std::runtime_error("the server did not start");
            said.append(bytes.data(), static_cast<std::size_t>(count));
        }
    }

    pid_t id = 0;

private:
    int output_ = -1;
};

}  // namespace

void run_idle(const Settings& settings) {
    // Declared before the server, so the folder is removed only after the process has ended.
    const TemporaryFolder world;
    const Seconds started = real_time();
    const ServerProcess server(world.path());
    server.wait_until_it_says("Ostwyn is running");
    std::printf("Ready after %.0f ms.\n", (real_time() - started) * 1000);

    // A clock for the processor time of the whole other process, with its threads. If it advances
    // by 0.6 s in 120 s, that is 0.50 % of a core.
    clockid_t processor_time{};
    ::clock_getcpuclockid(server.id, &processor_time);
    const Seconds used_to_start = seconds_on(processor_time);
    std::this_thread::sleep_for(std::chrono::seconds(settings.seconds));
    std::printf("Idle for %d s: %.2f %% of a core, %.0f MiB at most.\n", settings.seconds,
                (seconds_on(processor_time) - used_to_start) / settings.seconds * 100,
                mebibytes(server.id, "VmHWM:"));
}

}  // namespace ostwyn::load
