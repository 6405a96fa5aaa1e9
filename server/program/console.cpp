#include "server/program/console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "engine/core/text.h"

namespace ostwyn {

Console::Console() : open_(fcntl(STDIN_FILENO, F_GETFD) != -1) {
    // A shell's background job that reads the terminal is stopped, unless it asks for an error instead.
    std::signal(SIGTTIN, SIG_IGN);
}

std::vector<std::string> Console::take_lines() {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    if (!open_ || poll(&input, 1, 0) <= 0) return {};

    std::array<char, 4096> bytes;
    const auto count = read(STDIN_FILENO, bytes.data(), bytes.size());
    open_ = count > 0 || (count < 0 && errno == EIO);
    if (count > 0) unfinished_.append(bytes.data(), static_cast<std::size_t>(count));
    if (!open_) unfinished_ += '\n';

    const auto finished = unfinished_.rfind('\n') + 1;
    auto lines = split(std::string_view(unfinished_).substr(0, finished), "\r\n");
    unfinished_.erase(0, finished);
    return lines;
}

}  // namespace ostwyn
