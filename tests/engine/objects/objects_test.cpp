/*
 * Tests the life of entities and players in Objects: spawning, stepping, queries, punches,
 * attachment and storage. Puppets carry the tests' callbacks, so a test can change the world in
 * the middle of a step, a removal or a punch and then look at what the handles report. Handles
 * outlast what they refer to, and many checks read one after its entity has gone. Stored records
 * leave through store_all or live_records and come back through activate.
 */
#include <limits>
#include <optional>

#include "engine/objects/motion.h"
#include "tests/engine/objects/test_objects.h"

namespace ostwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Entities : testing::Test, TestObjects {
    // The clock advances before the objects do, and finish_step closes the step. Time in storage
    // is measured with this clock, so tests about it must go through here.
    void step() {
        clock.step();
        objects.step(step_seconds);
        objects.finish_step();
    }
    std::vector<StoredEntity> store_all() {
        // No position passes the predicate, so everything that may be deactivated is.
        return objects.deactivate_outside([](Pos) { return false; });
    }
};

TEST_F(Entities, SpawningFailsCleanly) {
    EXPECT_FALSE(objects.spawn("unknown", {}));
    EXPECT_FALSE(spawn({40000, 0, 0}));
    EXPECT_FALSE(spawn({std::numeric_limits<double>::quiet_NaN(), 0, 0}));
    // This puppet removes itself in on_activate, so spawn has to hand back an empty handle
    // although activation began.
    EXPECT_FALSE(spawn({}, "leave at once"));
    EXPECT_THAT(objects.entities(), IsEmpty());
}

TEST_F(Entities, MoveFirstAndThenStep) {
    const Object ball = spawn();
    ball.set_velocity({20, 0, 0});
    Vec3 seen;
    // At speed 20 a step of 0.05 s covers 1, and the callback must already see that.
    puppet(ball).stepping = [&] { seen = ball.position(); };
    step();
    EXPECT_THAT(seen, at(1, 0, 0));
}

// The first puppet steps before the body and changes something the body's motion depends on. The
// expected motion is worked out right after that change, so a motion based on the state at the
// start of the step would not match.
TEST_F(Entities, ABodyMovesAsItIsWhenItsTurnComes) {
    struct Case {
        std::string_view what;
        std::function<void(const Object& body)> change;
    };
    const Case cases[] = {
        {"a node set in its way",
         [&](const Object&) {
             map.set({0, 0, 0}, "stone");
         }},
        {"the floor taken away",
         [&](const Object&) {
             map.remove({0, -1, 0});
         }},
        {"a push",
         [](const Object& body) {
             body.set_velocity({0, -40, 20});
         }},
        {"a body that no longer collides",
         [](const Object& body) { body.set_body({.box = body.body().box}); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Object first = spawn({5, 0, 5}), body = spawn({0, 1, 0});
        body.set_body({.box = {{-0.3, 0, -0.3}, {0.3, 1, 0.3}}, .collides = true});
        body.set_velocity({0, -40, 0});
        body.set_acceleration({0, -10, 0});
        const auto motion_now = [&] {
            return move_body(map, body.body(), {body.position(), body.velocity()}, body.acceleration(),
                             step_seconds);
        };
        const Motion unchanged = motion_now();
        Motion expected;
        puppet(first).stepping = [&] {
            test.change(body);
            expected = motion_now();
        };
        step();

        // Guards the test itself: if the change made no difference to the motion, the comparison
        // below would prove nothing.
        EXPECT_NE(expected.position, unchanged.position);
        EXPECT_EQ(body.position(), expected.position);
        EXPECT_EQ(body.velocity(), expected.velocity);
        first.remove();
        body.remove();
        // Puts the floor back and clears the cell above it, since the cases share one map.
        map.set({0, -1, 0}, "stone");
        map.remove({0, 0, 0});
    }
}

TEST_F(Entities, AStepSurvivesWhatItsCallbacksDo) {
    const Object first = spawn(), victim = spawn(), last = spawn();
    Object child;
    puppet(victim).stepping = [] { FAIL() << "a removed entity stepped"; };
    puppet(first).stepping = [&] {
        // The running closure belongs to the puppet being removed and goes on using its captures,
        // so the entity must live until the call returns.
        first.remove();
        victim.remove();
        // A hundred spawns make the collection grow while it is being stepped. The newcomers must
        // not get a turn in this step.
        for (int i = 0; i < 100; ++i) child = spawn({50, 0, 0});
        EXPECT_THAT(objects.within({}, 1), ElementsAre(last));
        // The exception has to end this callback alone: it is logged, and the last puppet still
        // steps.
        throw std::runtime_error("stumbled");
    };
    step();

    EXPECT_THAT(logged, ElementsAre(HasSubstr("stumbled")));
    EXPECT_EQ(puppet(last).steps, 1);
    EXPECT_EQ(puppet(child).steps, 0);
    EXPECT_FALSE(objects.find(victim.id()));
    EXPECT_EQ(objects.find(child.id()), child);
}

TEST_F(Entities, AGoneHandleReadsWhatLastHeldAndChangesNothing) {
    const Object gone = spawn({1, 2, 3});
    int deactivations = 0;
    puppet(gone).leaving = [&] {
        EXPECT_TRUE(gone);
        ++deactivations;
        // Removing again from within the removal must not call on_deactivate a second time; the
        // handle still counts as live at this point.
        gone.remove();
    };
    gone.remove();
    step();
    gone.set_position({});
    gone.punch({});

    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(gone.entity(), nullptr);
    EXPECT_THAT(gone.position(), at(1, 2, 3));
    // Ids are not reused, so an old handle cannot come to mean a newer object.
    EXPECT_GT(spawn().id(), gone.id());
}

TEST(Handles, OutliveTheWorldWithoutKeepingItsEntities) {
    std::optional<TestObjects> world(std::in_place);
    const Object one = world->spawn(), other = world->spawn();
    const Player ann = world->join("ann");
    auto token = std::make_shared<int>();
    // The two puppets hold handles to each other, which would keep both alive if handles owned
    // their entities. Each closure also holds a copy of the token, so a use count of 1 after the
    // reset shows that both closures were destroyed.
    puppet(one).stepping = [other, token] {};
    puppet(other).stepping = [one, token] {};
    ann.attach_to(one, {});
    world.reset();

    EXPECT_EQ(token.use_count(), 1);
    // Three kinds of empty player: one whose world is gone, one that never had a world, and a
    // handle to an entity taken as a player. Calls on them must do nothing.
    for (const Player& player : {ann, Player(), one.as_player()}) {
        player.set_wielded({"stone"});
        player.set_position({1, 1, 1});
        player.hud().add({});
        EXPECT_FALSE(player || player.parent());
        EXPECT_TRUE(player.wielded().empty());
    }
}

TEST_F(Entities, RadiusQueriesFollowMovesAndKeepTheOrderOfActivation) {
    const Object far = spawn({300, 0, 0}), beyond = spawn({17.01, 0, 0});
    const Player ann = join("ann", {13, 0, 0});
    far.set_position({17.0005, 0, 0});

    // The query reaches to x 17 with a small tolerance: 17.0005 is found and 17.01 is not. The
    // puppet comes first because it was activated first, although the player is slightly nearer.
    EXPECT_THAT(objects.within({15, 0, 0}, 2), ElementsAre(far, ann));
    // Nothing may be left behind at the place the puppet was spawned.
    EXPECT_THAT(objects.within({300, 0, 0}, 2), IsEmpty());
    EXPECT_THAT(objects.within({}, std::numeric_limits<double>::infinity()), ElementsAre(far, beyond, ann));

    objects.register_entity("marker", {.make = behaviour<Puppet>()});
    const Object marker = objects.spawn("marker", {16, 0, 0});
    EXPECT_THAT(objects.within({15, 0, 0}, 2, "puppet"), ElementsAre(far));
    EXPECT_THAT(objects.within({15, 0, 0}, 2, "marker"), ElementsAre(marker));
    marker.remove();
    EXPECT_THAT(objects.within({15, 0, 0}, 2, "marker"), IsEmpty());
}

TEST_F(Entities, TheCountAroundABlockLeavesOutAttachedAndUncounted) {
    objects.register_entity("litter", {.uncounted = true});
    objects.spawn("litter", {});
    spawn().attach_to(join("ann"), {});
    // Blocks are 16 wide, so x 31 and z -16 are the outermost cells of the blocks next to block 0,
    // and x 32 begins the one after.
    spawn({31, 0, -16});
    spawn({32, 0, 0});
    EXPECT_EQ(objects.count_around({0, 0, 0}), 2);
}

// Entities start with 10 hp. Damage is scaled by the armour's percentage and by the time since the
// last punch over the full interval, at most 1: 8 * 0.5 / 2 = 2 leaves 8. An interval of 0 counts
// as a full punch. Groups are summed before rounding: 0.4 + 0.4 gives 1, where rounding each would
// give 0.
TEST_F(Entities, PunchDamage) {
    const struct {
        Groups armour;
        Punch punch;
        int hp_left;
    } cases[] = {
        {{}, {.damage = {{"fleshy", 5}}}, 10},
        {{{"fleshy", 100}}, {.damage = {{"fleshy", 5}}, .seconds_since_last = 9}, 5},
        {{{"fleshy", 100}},
         {.damage = {{"fleshy", 8}}, .seconds_since_last = 0.5, .full_punch_interval = 2},
         8},
        {{{"fleshy", 100}},
         {.damage = {{"fleshy", 3}}, .seconds_since_last = 0, .full_punch_interval = 0},
         7},
        {{{"fleshy", 40}, {"snappy", 40}}, {.damage = {{"fleshy", 1}, {"snappy", 1}}}, 9},
        {{{"fleshy", 100}, {"immortal", 1}}, {.damage = {{"fleshy", 5}}}, 10},
    };
    for (const auto& [armour, punch, hp_left] : cases) {
        const Object target = spawn();
        target.set_armour(armour);
        target.punch(punch);
        EXPECT_EQ(target.hp(), hp_left);
    }
}

TEST_F(Entities, OnlyAPunchRemovesAtZeroAndItsCallbackMayStillSaveTheEntity) {
    const Object target = spawn();
    target.set_hp(-3);
    step();
    ASSERT_TRUE(target);

    target.set_armour({{"fleshy", 100}});
    // The callback runs before the check for zero, so raising hp here keeps the target, even
    // though the punch found it without health.
    puppet(target).punched = [&] { target.set_hp(2); };
    target.punch({});
    ASSERT_TRUE(target);

    puppet(target).punched = nullptr;
    // Far more than an int can hold, so the damage must be limited before it is converted.
    target.punch({.damage = {{"fleshy", 1e300}}});
    EXPECT_FALSE(target);
}

TEST_F(Entities, AttachedObjectsGoWithTheirParentAndFormNoLoop) {
    const Object cart = spawn(), crate = spawn({9, 9, 9}), flag = spawn();
    crate.attach_to(cart, {0, 5, 0});
    flag.attach_to(crate, {});
    // This would close a loop from cart to crate to flag and back, so it is refused and the cart
    // stays without a parent.
    cart.attach_to(flag, {});
    flag.set_velocity({0, 7, 0});
    cart.set_velocity({20, 0, 0});
    for (int i = 0; i < 20; ++i) step();

    EXPECT_FALSE(cart.parent());
    // A radius of 0 finds all three at the cart's place after 20 steps of 1. The crate's offset of
    // 5 and the flag's own velocity therefore do not show in their positions.
    EXPECT_THAT(objects.within({20, 0, 0}, 0), ElementsAre(cart, crate, flag));
    cart.remove();
    EXPECT_FALSE(crate.parent());
    EXPECT_EQ(flag.parent(), crate);
}

TEST_F(Entities, OnlyARealChangeOfLookRaisesTheRevision) {
    const Object object = spawn();
    const auto dress = [&] {
        object.set_textures({"fur.png"});
        object.set_appearance(object.appearance());
        object.set_animation({0, 20}, 15);
        return object.look_revision();
    };
    // The declarators are evaluated in order, so the first revision is read before dress() changes
    // anything.
    const auto undressed = object.look_revision(), dressed = dress();
    EXPECT_GT(dressed, undressed);
    EXPECT_EQ(dress(), dressed);
}

TEST_F(Entities, ComeBackFromStorageAsTheyWere) {
    const Object sheep = spawn({1, 2, 3}, "woolly");
    sheep.set_velocity({4, 5, 6});
    sheep.set_yaw(2);
    const std::vector<StoredEntity> records = store_all();
    ASSERT_EQ(records.size(), 1);
    EXPECT_FALSE(sheep);
    // Sixty steps of 0.05 s pass while the record is stored, which is the 3 seconds that
    // on_activate receives below. The stored velocity must not move it meanwhile.
    for (int i = 0; i < 60; ++i) step();

    ASSERT_TRUE(objects.activate(records[0]));
    const Object back = objects.entities().at(0);
    EXPECT_THAT(back.position(), at(1, 2, 3));
    EXPECT_THAT(back.velocity(), at(4, 5, 6));
    EXPECT_EQ(back.yaw(), 2);
    EXPECT_EQ(puppet(back).text, "woolly");
    EXPECT_DOUBLE_EQ(puppet(back).away, 3);

    EXPECT_EQ(objects.live_records().at(0).serial, records[0].serial);
    // The serial survives storage, while the old handle stays empty and a new one has to be
    // fetched.
    EXPECT_EQ(back.serial(), sheep.serial());
    EXPECT_NE(back.serial(), 0);
    back.remove();
    EXPECT_THAT(objects.live_records(), IsEmpty());
}

TEST_F(Entities, WhatIsNotStored) {
    objects.register_entity("spark", {.stored = false});
    objects.spawn("spark", {});
    const Object quitter = spawn(), hat = spawn(), horse = spawn();
    // Removing itself while being deactivated leaves nothing to store.
    puppet(quitter).leaving = [&] { quitter.remove(); };
    const Player ann = join("ann");
    hat.attach_to(ann, {});
    ann.attach_to(horse, {});

    // Quitter, hat and horse: taking records of live entities does not deactivate them, so the
    // quitter is still there.
    EXPECT_EQ(objects.live_records().size(), 3);
    EXPECT_THAT(store_all(), IsEmpty());
    // What a player wears or rides stays active with the player. The spark is dropped without a
    // record.
    EXPECT_THAT(objects.entities(), ElementsAre(hat, horse));
}

TEST_F(Entities, ASaveAsksEveryEntityOnceAndKeepsTheirOrder) {
    std::vector<Object> all;
    for (int i = 0; i < 300; ++i) all.push_back(spawn({i * 1.0, 0, 0}, concat("came as ", i)));
    for (int i = 0; i < 300; i += 3) puppet(all[i]).text = concat("now ", i);
    // This makes saved_state throw. The record then falls back to the text the entity came with,
    // and the single log line shows that it was asked once.
    puppet(all[7]).text = "tongue-tied";
    const std::vector<StoredEntity> records = objects.live_records();

    ASSERT_EQ(records.size(), all.size());
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(records[i].serial, all[i].serial());
        EXPECT_EQ(records[i].saved, i == 7 ? "came as 7" : puppet(all[i]).text);
    }
    EXPECT_THAT(logged, ElementsAre(HasSubstr("no words")));
}

TEST_F(Entities, ARecordThatCannotBeUsedIsNotLost) {
    // False tells the caller that the record was not taken up. A puppet that leaves at once did
    // use its record, so that gives true.
    EXPECT_FALSE(objects.activate({.serial = 7, .kind = "unknown"}));
    EXPECT_TRUE(objects.activate({.serial = 8, .kind = "puppet", .saved = "leave at once"}));
    EXPECT_TRUE(objects.activate({.serial = 9, .kind = "puppet", .saved = "unreadable"}));
    // The failed activation cleared the puppet's text, yet the record still carries the original
    // one, so saving again loses nothing.
    EXPECT_EQ(objects.live_records().at(0).saved, "unreadable");
}

}  // namespace
}  // namespace ostwyn
