#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include "tests/server/server_test.h"

namespace ostwyn {

/// The real server program, on a free port of this machine. It does not outlive this object.
class Program {
public:
    /// With a limit of so many open files, if that is given, listening on that address.
    explicit Program(const std::filesystem::path& world, rlim_t open_files = 0,
                     const std::string& listen = "127.0.0.1");
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// Waits until it listens.
    std::uint16_t port();
    /// Waits until its output or its log holds the text. Throws if it ends first.
    void await_output(std::string_view text);
    /// From now on its writes fail where they would reach beyond so many bytes of a file.
    void limit_files_to(rlim_t bytes) const;
    /// Sends the signal and waits for the end. Gives the exit status, or the negative of the signal that
    /// ended it.
    int end(int signal);
    const std::string& output() const { return output_; }
    pid_t pid() const { return process_; }
    /// What of its memory is in use now.
    std::size_t resident_bytes() const;

private:
    bool read_output();

    const std::string listen_;
    pid_t process_ = 0;
    int pipe_ = -1;
    std::string output_;
};

/// An address of this machine's that is not loopback's, from which a connection to the server counts as a
/// visitor's that comes straight from its address. Throws, saying why, where there is none.
std::string visitors_address();

struct Disconnected : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A page that has joined over a real socket. What it says leaves when it next waits.
class RemotePage : public Page {
public:
    RemotePage(std::uint16_t port, std::string_view name);
    ~RemotePage() override;

    /// Takes in what the server sends until the condition holds. Throws Disconnected.
    void await(const std::function<bool()>& condition);
    /// The first message of the type since that was last taken.
    Value await(std::string_view type);
    /// Waits for a chat message that holds the text, and takes all chat.
    void await_chat(std::string_view text);
    void await_cell(Pos cell);

    /// `button` is "left" or "right".
    void click(std::string_view button, Pos cell);
    /// Right-clicks the node, and gives the serial of the screen that opens.
    Value open(Pos cell);

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
};

/// A page's socket and nothing more. It answers pings only while it reads, which it does only when told.
class BareSocket {
public:
    explicit BareSocket(std::uint16_t port);
    ~BareSocket();

    /// With a closing frame, and an answer to it.
    void close(std::uint16_t code, std::string_view reason);
    /// With a closing frame and no waiting for the answer, as a browser does when its tab closes.
    void close_at_once(std::uint16_t code);
    /// Without a word, or with `reset` tearing the connection down.
    void hang_up(bool reset);
    /// Takes in what comes for that long.
    void read_for(Seconds seconds);

private:
    struct Socket;
    std::unique_ptr<Socket> socket_;
};

/// Joins over a real socket as a proxy on this machine would for the client at that address. Gives the reason
/// of the goodbye, or "welcome".
std::string join_through_proxy(std::uint16_t port, std::string_view client, std::string_view name,
                               std::string_view password);
/// Joins over a real socket from that address of this machine, to a server that listens there, with no proxy
/// between. Gives the reason of the goodbye, or "welcome".
std::string join_from(std::string_view address, std::uint16_t port, std::string_view name,
                      std::string_view password);
/// The status of the answer to a request for the page under that Host, or for a socket when `origin` is
/// given.
unsigned status_of(std::uint16_t port, const std::string& host,
                   std::optional<std::string> origin = std::nullopt);

/// The whole game, in a world that a test arranges and inspects in its own process, and that the program
/// runs in between.
class ProgramTest : public GameTest {
protected:
    ProgramTest();

    /// Starts over with a world of its own, in which nothing hurts.
    void choose_world(const std::string& name);
    /// As `join`, with a password that is quick to check, and with money.
    TestPlayer enrol(const std::string& name, const Privileges::Names& privileges = {});
    double money_of(std::string_view name);
};

}  // namespace ostwyn
