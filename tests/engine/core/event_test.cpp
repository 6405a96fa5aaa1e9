/*
 * Checks that an event passes its argument to its handlers in the order they were added, and that
 * one which throws costs only a log line, with its newline escaped.
 */
#include "engine/core/event.h"

#include <gmock/gmock.h>

namespace ostwyn {
namespace {

TEST(Event, AHandlerThatThrowsIsLoggedOnOneLineAndTheRestRun) {
    std::vector<std::string> lines;
    Log log([&](Log::Level, const std::string& line) { lines.push_back(line); });
    Event<int> event("a join");
    event.add([](int) { throw std::runtime_error("no\nroom"); });
    event.add([&](int number) { log.info("got ", number); });

    event.fire(log, 7);
    EXPECT_THAT(lines, testing::ElementsAre("Error in a join: no\\nroom", "got 7"));
}

}  // namespace
}  // namespace ostwyn
