#include <csignal>
#include <future>

#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

using Running = ProgramTest;

TEST_F(Running, PlayersComeAndGoInANewWorldUntilItIsStopped) {
    Program program(options.world_folder);
    const std::uint16_t port = program.port();
    std::vector<std::future<void>> players;
    for (const char* name : {"ann", "bob", "cat"})
        players.push_back(std::async(std::launch::async, [=] {
            for (int visit = 0; visit < 2; ++visit) {
                RemotePage page(port, name);
                page.await([&] { return page.blocks.size() >= 20; });
                page.say("chat", {{"text", "/money"}});
                page.await_chat("$100");
            }
        }));
    for (auto& player : players) player.get();

    RemotePage last(port, "ann");
    EXPECT_EQ(program.end(SIGTERM), 0) << program.output();
    EXPECT_EQ(last.await("goodbye")["reason"], "The server has stopped.");
    EXPECT_TRUE(engine().privileges.knows("cat"));
}

TEST_F(Running, OnAFullDiskNothingIsConfirmedUntilItIsSaved) {
    enrol("ann");
    enrol("bob");
    stop();
    // Room for the accounts' file, but for nothing of the database.
    constexpr rlim_t little_room = 1000;

    Program program(options.world_folder);
    RemotePage ann(program.port(), "ann");
    const auto pay = [&](int amount, std::string_view answer) {
        ann.say("chat", {{"text", concat("/money pay bob ", amount)}});
        ann.await_chat(answer);
    };
    pay(1, "took your $1.");

    program.limit_files_to(0);
    pay(2, "Nothing has changed.");

    program.limit_files_to(little_room);
    pay(4, "cannot be saved just now");
    program.await_output("error: The world cannot be saved: disk");
    ann.take("time");
    ann.await("time");
    EXPECT_THAT(ann.transcript, Not(HasSubstr("took your $4.")));

    program.limit_files_to(RLIM_INFINITY);
    ann.await_chat("took your $4.");
    program.await_output("The world is being saved again.");

    program.limit_files_to(little_room);
    pay(8, "cannot be saved just now");
    EXPECT_EQ(program.end(SIGTERM), EXIT_FAILURE);
    ann.await("goodbye");
    EXPECT_THAT(ann.transcript, Not(HasSubstr("took your $8.")));

    EXPECT_EQ(money_of("ann"), 95);
    EXPECT_EQ(money_of("bob"), 105);
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("accounts differs from the last save")));
}

}  // namespace
}  // namespace ostwyn
