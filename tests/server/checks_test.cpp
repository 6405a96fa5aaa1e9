/*
 * Plays a page that reports moves, digs, punches and answers to the server, and checks which of
 * them the server lets stand. A refused move shows as a "place" message that puts the player back,
 * so most tests set ann somewhere with put_at(), report a path with follows(), and look for that
 * message. Messages left from one step would be read as a refusal in the next, so they are taken
 * off the page in between.
 */
#include "tests/server/server_test.h"

namespace ostwyn {
namespace {

class Checks : public ServerTest {
protected:
    static constexpr double walk_speed = 4.3;

    /// Reports a path, given by time, at this interval. Tells whether the server let all of it stand.
    bool follows(const std::function<Vec3(Seconds)>& path, Seconds duration,
                 Seconds interval = step_seconds) {
        for (Seconds time = interval; time < duration + 0.001; time += interval) {
            page.move_to(path(time));
            run(interval);
            if (!page.take("place").empty()) return false;
        }
        return true;
    }
    bool accepts(Vec3 position) {
        return follows([&](Seconds) { return position; }, step_seconds);
    }
    // Moves ann from the server's side and lets time pass, then drops the "place" message that
    // this causes, which follows() would otherwise take for a refusal.
    void put_at(Vec3 position, Seconds wait = 6) {
        ann.set_position(position);
        run(wait);
        page.take("place");
    }
    void start_digging(Pos pos) {
        page.say("left", {{"pointed", Value::Table{{"under", pos}, {"above", pos.above()}}}});
    }

    // Must stay above ann, since members are built in this order and the player can be looked up
    // only once she has entered.
    Page& page = enter("ann");
    Player ann = player("ann");
};

TEST_F(Checks, HonestMovesStandHoweverSeldomTheyAreReported) {
    fill({{-1, 20, -30}, {1, 20, 0}}, "test:stone");
    fill({{10, 1, 0}, {10, 12, 0}}, "test:ladder");
    // Height of a jump over time. It is back at 0 after 8 / 12.5 = 0.64 seconds, the period of the
    // hopping path, and highest at 0.32 seconds, with 2.56 - 1.28 = 1.28.
    const auto jump = [](Seconds time) { return 8 * time - 12.5 * time * time; };

    const std::pair<const char*, std::function<Vec3(Seconds)>> paths[] = {
        {"hopping along",
         [&](Seconds t) {
             return Vec3{0, 0.5 + jump(std::fmod(t, 0.64)), walk_speed * t};
         }},
        {"leaping off a cliff",
         [&](Seconds t) {
             return Vec3{0, std::max(0.5, 20.5 + jump(t)), 0.7 + walk_speed * t};
         }},
        {"along the very edge",
         [](Seconds t) {
             // The stone ends at x 1.5, so ann's middle is 0.299 beyond it and only the rim of her
             // box still rests on it.
             return Vec3{1.799, 20.5, -walk_speed * t};
         }},
        {"up a ladder",
         [](Seconds t) {
             return Vec3{10, 0.5 + 3 * std::min(t, 4.0), 0};
         }},
    };
    for (const auto& [name, path] : paths) {
        for (Seconds interval : {step_seconds, 0.5, 1.0}) {
            put_at(path(0));
            EXPECT_TRUE(follows(path, 6, interval)) << name << " every " << interval;
            EXPECT_LT(distance(ann.position(), path(6)), 0.001);
        }
    }
}

// Eighty steps at walking speed are sent before the server runs once, as after a stall, and none
// may be refused.
TEST_F(Checks, MovesThatWereHeldUpMayArriveTogether) {
    for (int step = 1; step <= 80; ++step)
        page.move_to(start_position + Vec3{walk_speed * step_seconds * step});
    run();
    EXPECT_THAT(page.take("place"), IsEmpty());
}

TEST_F(Checks, RunningTooFastAndFlyingAreRefused) {
    fill({{21, 1, -1}, {21, 20, 1}}, "test:stone");
    const std::pair<const char*, std::function<Vec3(Seconds)>> paths[] = {
        {"twice as fast",
         [](Seconds t) {
             return Vec3{0, 0.5, 2 * walk_speed * t};
         }},
        {"rising",
         [](Seconds t) {
             return Vec3{0, 0.5 + t, 0};
         }},
        {"gliding",
         [](Seconds t) {
             return Vec3{0, 14 - t, 2 * t};
         }},
        {"up a bare wall",
         [](Seconds t) {
             return Vec3{20.2, 0.5 + t, 0};
         }},
    };
    for (const auto& [name, path] : paths) {
        put_at(path(0));
        EXPECT_FALSE(follows(path, 8)) << name;
    }
    // Checks where the last path, up the bare wall, left her: from 0.5 she may have gained no more
    // than 1.6.
    EXPECT_LT(ann.position().y, 2.1);
}

TEST_F(Checks, NodesStopAPlayerWhoMayGoAroundThem) {
    fill({{-5, 1, 0}, {5, 3, 0}}, "test:stone");
    // Has to follow the wall, because it replaces two of its stones with the door.
    fill({{0, 1, 0}, {0, 2, 0}}, "test:door");

    put_at({3, 0.5, -0.8});
    EXPECT_FALSE(accepts({3, 0.5, 0.8}));
    EXPECT_FALSE(accepts({3, 0.5, -0.6}));
    EXPECT_FALSE(accepts({3, -3, -0.8}));
    EXPECT_EQ(ann.position(), (Vec3{3, 0.5, -0.8}));

    put_at({0, 0.5, -0.8});
    EXPECT_FALSE(accepts({0, 0.5, 0})) << "through a shut door";
    put_at({4.8, 0.5, -0.8});
    // The straight line between these points cuts through the wall, which ends at x 5.5: halfway
    // lies (5.3, -0.2). The move stands because there is a way around.
    EXPECT_TRUE(accepts({5.8, 0.5, 0.4})) << "around the corner";
    put_at({3, 0.5, 0});
    // At z 0.3 she is still partly in the wall, but a player already inside a node must be able to
    // get out.
    EXPECT_TRUE(accepts({3, 0.5, 0.3})) << "out of a node";
}

TEST_F(Checks, MovesFromBeforeATeleportAndWhileRidingAreIgnored) {
    const Vec3 far{200, 0.5, 0};
    ann.set_position(far);
    page.move_to(start_position + Vec3{0.2});
    run();
    // One message tells of the teleport. The old move is dropped without a second one.
    EXPECT_THAT(page.take("place"), SizeIs(1));
    EXPECT_EQ(ann.position(), far);

    const Object mount = engine().objects.spawn("test:crate", far);
    ann.attach_to(mount, {});
    mount.set_velocity({12, 0, 0});
    // 12 per second is far above walk_speed, but a rider's reported positions do not count, though
    // her keys still do.
    EXPECT_TRUE(follows([&](Seconds t) { return far + Vec3{12 * t}; }, 3));
    EXPECT_TRUE(ann.keys().forward);
    ann.detach();
    run();
    EXPECT_EQ(page.take("place").at(0)["position"].point(), ann.position());
}

TEST_F(Checks, APlayerMayWalkOnBlocksThatHaveNotArrived) {
    // Set before ann is moved, so that the blocks around her new place are held back while the
    // page has this much unread.
    page.unread = 1'000'000;
    put_at({0, 207.5, 0});
    EXPECT_TRUE(follows([](Seconds t) { return Vec3{walk_speed * t, 207.5, 0}; }, 4));
}

TEST_F(Checks, BlocksThatHaveNotArrivedAreNoStairs) {
    page.unread = 1'000'000;
    put_at({0, 207.5, 0});
    EXPECT_FALSE(follows([](Seconds t) { return Vec3{0, 207.5 + 2 * t, 0}; }, 4));
}

TEST_F(Checks, WhoeverHangsInTheAirIsSetDown) {
    const std::pair<const char*, std::function<Vec3(Seconds)>> paths[] = {
        {"standing",
         [](Seconds) {
             return Vec3{0, 30, 0};
         }},
        {"bobbing",
         [](Seconds t) {
             return Vec3{0, 29 + std::cos(t), 0};
         }},
    };
    for (const auto& [name, path] : paths) {
        // Waits a single step and not the usual six seconds, so that she is still in the air when
        // the reports begin.
        put_at(path(0), step_seconds);
        EXPECT_FALSE(follows(path, 15)) << name;
        EXPECT_LT(ann.position().y, 3) << name;
    }

    put_at({0, 30, 0}, 15);
    EXPECT_LT(ann.position().y, 3) << "silent";
}

TEST_F(Checks, WhoeverIsHeldUpOrFallsSlowlyIsLeftAlone) {
    fill({{10, 1, 0}, {10, 12, 0}}, "test:ladder");
    for (const Vec3 held : {Vec3{10, 10, 0}, Vec3{0, -8.5, 0}}) {
        put_at(held, 15);
        EXPECT_EQ(ann.position(), held);
    }

    put_at({0, 60, 0}, step_seconds);
    // A fall of 12.5 * t * t run at a quarter of the speed covers a sixteenth of the distance in
    // the same time. From 60 it reaches 0.5 after about 8.7 of the 12 seconds.
    const auto at_quarter_speed = [](Seconds t) { return Vec3{0, std::max(0.5, 60 - 12.5 * t * t / 16), 0}; };
    EXPECT_TRUE(follows(at_quarter_speed, 12));

    page.unread = 1'000'000;
    put_at({0, 300, 0}, 15);
    EXPECT_EQ(ann.position().y, 300) << "waiting for the blocks";
}

TEST_F(Checks, ADigTakesItsTimeAndARefusedOneIsPutRight) {
    const Pos pos{0, 0, 0}, other{1, 0, 0};
    const auto finishes = [&](Pos dug) {
        // The page clears the node before it asks, so a refusal must bring the node back; the
        // comparison below checks that both sides agree either way.
        page.blocks.at(block_of(dug)).kinds[index_in_block(dug)] = air_id;
        page.say("dig", {{"pos", dug}});
        run();
        EXPECT_EQ(page.kind_at(dug), engine().map.cell(dug).kind);
        return name_at(dug) == "air";
    };

    EXPECT_FALSE(finishes(pos)) << "never started";
    start_digging(pos);
    run(1);
    EXPECT_FALSE(finishes(pos)) << "too soon";
    // Starting on another node ends the first dig, so the full time spent here does not count for
    // pos.
    start_digging(other);
    run(stone_seconds);
    EXPECT_FALSE(finishes(pos)) << "started elsewhere";
    start_digging(pos);
    run(stone_seconds - 0.5);
    EXPECT_TRUE(finishes(pos)) << "its start was late in arriving";
}

TEST_F(Checks, HastyPunchesAreWeak) {
    const Object crate = engine().objects.spawn("test:crate", on_floor.centre());
    crate.set_armour({{"fleshy", 100}});
    crate.set_hp(50);
    for (int punch = 0; punch < 3; ++punch) {
        page.say("left", {{"pointed", Value::Table{{"object", crate.id()}}}});
        run(0.25);
    }
    // The first punch does its full 8, and the two that follow after only 0.25 seconds do a
    // quarter of that, 2 each, which leaves 38.
    EXPECT_EQ(crate.hp(), 50 - 8 - 2 - 2);
}

TEST_F(Checks, AnAnswerToAnEarlierScreenIsIgnored) {
    Lines submitted;
    engine().screens.on_submit.add(
        [&](const Submission& answer) { submitted.push_back(answer.screen_name); });
    for (const char* name : {"cheap", "dear"}) {
        engine().screens.show(ann, name, {});
        run();
    }
    // Both screens are answered after the second has replaced the first, so the serial of "cheap"
    // is out of date and only "dear" reaches the handler.
    for (const Value& screen : page.take("screen"))
        page.say("submit", {{"serial", screen["serial"]}, {"fields", Value::Table{}}, {"exit", true}});
    run();
    EXPECT_THAT(submitted, ElementsAre("dear"));
    EXPECT_THAT(page.take("screen_closed"), SizeIs(1));
}

}  // namespace
}  // namespace ostwyn
