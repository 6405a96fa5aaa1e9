#pragma once

#include <string>
#include <vector>

namespace ostwyn {

/// The lines typed at the server's standard input. Without one, or once it has ended, there are none.
class Console {
public:
    /// Before any file is opened, which could take the place of a standard input that is closed.
    Console();

    /// Never waits.
    std::vector<std::string> take_lines();

private:
    bool open_;
    std::string unfinished_;
};

}  // namespace ostwyn
