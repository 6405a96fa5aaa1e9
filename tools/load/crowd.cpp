/*
 * Forks a process for the bots and steers it over a socket pair. The first message is the server's
 * port, and after it come orders of one byte: `act` moves the crowd on by one step, `report` is
 * answered with the tally. The bots read orders in sequence, so an answer also proves that the
 * earlier steps are done. Closing the server's end makes get() fail in play(), which ends the
 * process.
 */
#include "tools/load/crowd.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <stdexcept>

namespace ostwyn::load {
namespace {

enum class Order : char { act, report };

constexpr double mean_stay_seconds = 180;
/// About as fast as the server lets them in.
constexpr int steps_between_joins = 2;

// Sends the raw bytes, which suits two ends forked from one program. MSG_NOSIGNAL turns a lost
// partner into an exception where SIGPIPE would kill the process.
void put(int line, const auto& value) {
    if (::send(line, &value, sizeof value, MSG_NOSIGNAL) != sizeof value)
        throw std::runtime_error("the line between the server and the bots is broken");
}

/// False once the other end has gone.
bool get(int line, auto& value) {
    return ::recv(line, &value, sizeof value, MSG_WAITALL) == sizeof value;
}

void play(const CrowdOptions& options, int line) {
    std::uint16_t port = 0;
    if (!get(line, port)) return;
    Loopback loopback(port);
    Land land;
    Random random(1);
    Bot::Tally tally;
    // Declared last, so the bots are destroyed before the loopback and the land they were given.
    std::vector<std::optional<Bot>> bots(options.bots);

    int steps = 0;
    for (Order order{}; get(line, order);) {
        if (order == Order::report) {
            put(line, tally);
            continue;
        }
        loopback.poll();
        for (int number = 0; number < options.bots; ++number) {
            std::optional<Bot>& bot = bots[number];
            // With coming and going, the same chance applies to joining and leaving, so in the
            // long run about half are present. Otherwise bot 0 joins at step 0, bot 1 at step 2
            // and bot 99 at step 198, each just once.
            const bool comes_or_goes = options.come_and_go
                                           ? random.fraction() < step_seconds / mean_stay_seconds
                                           : steps == number * steps_between_joins;
            if (comes_or_goes && bot)
                bot.reset();
            else if (comes_or_goes)
                bot.emplace(number, options.habit, loopback, land, random, tally);
            else if (bot)
                bot->act();
        }
        ++steps;
    }
}

}  // namespace

Crowd::Crowd(const CrowdOptions& options) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0 || (process_ = ::fork()) < 0)
        throw std::runtime_error("the bots' process cannot be started");
    // The parent keeps ends[0] and the child ends[1]. Each closes the other one, or it would not
    // notice when its partner is gone.
    line_ = ends[process_ == 0];
    ::close(ends[process_ != 0]);
    if (process_ != 0) return;

    try {
        play(options, line_);
    } catch (const std::exception& fault) {
        std::cerr << "The bots failed: " << fault.what() << '\n';
    }
    ::_exit(0);
}

// The line closes first, because the child leaves its loop only then; waiting before that would
// not end.
Crowd::~Crowd() {
    ::close(line_);
    ::waitpid(process_, nullptr, 0);
}

void Crowd::invite_to(std::uint16_t port) const {
    put(line_, port);
}

void Crowd::cue() const {
    put(line_, Order::act);
}

Bot::Tally Crowd::catch_up() const {
    put(line_, Order::report);
    Bot::Tally tally;
    if (!get(line_, tally)) throw std::runtime_error("the bots have stopped");
    return tally;
}

}  // namespace ostwyn::load
