// Players repeat one act each until the server is killed. Every act changes the world in two places, and
// both must then give the same count of acts.

#include <csignal>
#include <future>
#include <random>
#include <thread>

#include "mods/devaririvaveza/ctf/ctf.h"
#include "mods/money/money.h"
#include "server/network.h"
#include "tests/program/program_test.h"

namespace ostwyn {
namespace {

constexpr Pos shop{0, 1, 0}, chest{8, 1, 0}, throwing_place{0, 1, 12}, flag{0, 1, -30};
constexpr char goods[] = "default:brick";
constexpr int stack_size = 2000, riches = 2000;
/// Before the goods or the money can run out.
constexpr int kills_per_world = 10;

enum Habit { paying, buying, capturing, storing, throwing, habit_count };
using Tally = std::array<int, habit_count>;

/// When an act was sent, and when the player saw that it was done, if they did.
struct Act {
    Seconds sent;
    std::optional<Seconds> confirmed;
};

/// Repeats an act until the connection breaks. `done` is the count of such acts in the world so far.
std::vector<Act> play(Habit habit, std::uint16_t port, int done) {
    std::vector<Act> acts;
    const auto repeat = [&](const std::function<void()>& act) {
        while (true) {
            acts.push_back({.sent = real_time()});
            act();
            acts.back().confirmed = real_time();
            ++done;
        }
    };
    const auto slot = [](const char* kind, int index) {
        return Value::Table{{"inventory", Value::Table{{"kind", kind}}}, {"list", "main"}, {"slot", index}};
    };

    try {
        constexpr const char* players[] = {"payer", "buyer", "red", "storer", "thrower"};
        RemotePage page(port, players[habit]);
        page.await("carried");
        if (habit == paying) {
            repeat([&] {
                page.say("chat", {{"text", "/money pay payee 1"}});
                page.await_chat("took your");
            });
        } else if (habit == buying) {
            const Value serial = page.open(shop);
            repeat([&] {
                page.say("submit",
                         {{"serial", serial}, {"fields", Value::Table{{"buttonbuy", ""}}}, {"exit", false}});
                page.await_chat("You bought");
            });
        } else if (habit == capturing) {
            RemotePage blue(port, "blue");
            repeat([&] {
                RemotePage& attacker = done % 2 == 0 ? blue : page;
                attacker.click("left", flag);
                attacker.await_chat(done % 2 == 0 ? "by blue" : "by red");
            });
        } else if (habit == storing) {
            const Value serial = page.open(chest);
            repeat([&] {
                page.say("transfer", {{"serial", serial},
                                      {"from", slot("viewer", 0)},
                                      {"to", slot("this_node", done % 32)},
                                      {"count", 1}});
                page.await("carried");
            });
        } else {
            page.await_cell(throwing_place);
            repeat([&] {
                page.say("drop", {{"count", 1}});
                page.await("carried");
            });
        }
    } catch (const Disconnected&) {
    }
    return acts;
}

class Killing : public ProgramTest {
protected:
    void build_world(const std::string& name) {
        choose_world(name);
        enrol("payer");
        enrol("payee");
        enrol("buyer");
        for (const char* rich : {"payer", "buyer"})
            ASSERT_EQ(loaded<money::Money>().set_money(rich, riches), money::Outcome::done);

        const auto seller = enrol("seller");
        seller.place("money:shop", shop);
        seller.right_click(shop);
        seller.submit({{"shopname", "Bricks"},
                       {"action", "S"},
                       {"nodename", goods},
                       {"amount", "1"},
                       {"costsell", "1"}});
        meta_at(shop).list("main").set(0, {goods, stack_size});

        set_node(chest, "default:chest");
        for (const auto& [name, place] : {std::pair{"storer", chest}, {"thrower", throwing_place}}) {
            const auto player = enrol(name);
            player.stand_by(place);
            player.set_wielded({goods, stack_size});
        }

        for (const std::string team : {"blue", "red"}) {
            const auto player = enrol(team, {"team"});
            player.say("/team add " + team);
            player.say("/join " + team);
            player.stand_by(flag);
            if (team == "red") player.place("ctf:flag", flag);
        }
        stop();
    }

    /// Opens a copy, so that the program's next start finds the world as the kill left it.
    Tally count_acts() {
        const auto world = std::exchange(options.world_folder, folder.path() / "copy");
        std::filesystem::remove_all(options.world_folder);
        std::filesystem::copy(world, options.world_folder, std::filesystem::copy_options::recursive);

        Tally tally{};
        tally[paying] = riches - static_cast<int>(money_of("payer"));
        EXPECT_EQ(money_of("payee"), 100 + tally[paying]);

        tally[buying] = rejoin("buyer").count(goods);
        EXPECT_EQ(meta_at(shop).list("main").count(goods), stack_size - tally[buying]);
        EXPECT_EQ(money_of("buyer"), riches - tally[buying]);
        EXPECT_EQ(money_of("seller"), 100 + tally[buying]);

        auto& teams = loaded<ctf::Ctf>().teams;
        tally[capturing] = static_cast<int>(teams.at("red").log.size());
        EXPECT_THAT(teams.at("blue").log, SizeIs(tally[capturing]));
        EXPECT_THAT(teams.at("blue").flags, SizeIs(tally[capturing] % 2));
        EXPECT_THAT(teams.at("red").flags, SizeIs(1 - tally[capturing] % 2));

        tally[storing] = stack_size - rejoin("storer").count(goods);
        EXPECT_EQ(meta_at(chest).list("main").count(goods), tally[storing]);

        tally[throwing] = stack_size - rejoin("thrower").count(goods);
        EXPECT_EQ(dropped()[goods], tally[throwing]);

        EXPECT_THAT(errors(), Each(HasSubstr("differs from the last save")));
        crash();
        options.world_folder = world;
        return tally;
    }

    /// Gives how long before the kill the oldest act that was lost had been seen done.
    Seconds kill_once(Tally& tally) {
        Program program(options.world_folder);
        std::array<std::future<std::vector<Act>>, habit_count> playing;
        if (random.one_in(10)) {
            // While it may still be mending what the last kill left.
            std::this_thread::sleep_for(std::chrono::milliseconds(random.between(0, 100)));
        } else {
            // The first three save at each act. Without them, all depends on the routine saves.
            for (int habit = random.one_in(2) ? paying : storing; habit < habit_count; ++habit)
                playing[habit] =
                    std::async(std::launch::async, play, Habit(habit), program.port(), tally[habit]);
            std::this_thread::sleep_for(std::chrono::microseconds(random.between(0, 3'500'000)));
        }
        const Seconds killed = real_time();
        EXPECT_EQ(program.end(SIGKILL), -SIGKILL) << program.output();
        EXPECT_THAT(program.output(), Not(HasSubstr(" ends: ")));

        const Tally before = std::exchange(tally, count_acts());
        Seconds last_kept_sent = 0, first_lost_seen = killed;
        for (int habit = 0; habit < habit_count; ++habit) {
            SCOPED_TRACE(concat("habit ", habit));
            const std::vector<Act> acts = playing[habit].valid() ? playing[habit].get() : std::vector<Act>();
            const int kept = tally[habit] - before[habit];
            EXPECT_TRUE(kept >= 0 && kept <= std::ssize(acts)) << kept << " of " << acts.size();
            if (kept > 0) last_kept_sent = std::max(last_kept_sent, acts.at(kept - 1).sent);
            acts_kept[habit] += kept;
            if (kept == std::ssize(acts) || !acts.at(kept).confirmed) continue;

            EXPECT_GE(habit, storing) << "an act is lost although its message had arrived";
            first_lost_seen = std::min(first_lost_seen, *acts[kept].confirmed);
        }
        EXPECT_LT(last_kept_sent, first_lost_seen) << "the world is not of one moment";
        return killed - first_lost_seen;
    }

    Random random{std::random_device()()};
    Tally acts_kept{};
};

TEST_F(Killing, TheWorldComesBackAsOfOneMomentWithAllThatWasConfirmed) {
    const char* const asked = std::getenv("OSTWYN_KILLS");
    const int kills = asked != nullptr ? std::stoi(asked) : 3;
    Tally tally{};
    Seconds longest_loss = 0;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        if (kill % kills_per_world == 0) {
            build_world(concat("world", kill));
            tally = {};
        }
        longest_loss = std::max(longest_loss, kill_once(tally));
    }
    // Only reported, for it depends on the machine. The storage tests hold the saves to the game's own clock.
    std::cout << kills << " kills, at most " << longest_loss
              << " s lost. Acts kept, by habit: " << testing::PrintToString(acts_kept) << '\n';
}

}  // namespace
}  // namespace ostwyn
