/*
 * Drives creatures from one package with items from others, purely through requests, and reads the
 * results back the same way. The constructor joins ann and turns her to look along +z, so each
 * test starts with her in place and needs only to fill her hand and summon a creature. The first
 * slot of her main list serves as that hand, both when it is filled and when it is read.
 */
#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

/// The creatures among the other packages: the field's wheat, the real bucket, hunger, footprints, and the
/// health bar that hangs on every player.
struct Ranch : DrivenGame {
    Ranch() {
        configure("enable_damage", "true");
        as("ann", "join", {{"pos", start_position}});
        as("ann", "pose", {{"look", Vec3{0, 0, 1}}});
    }

    Value summon(const char* kind, Vec3 place = {0, 0.51, 0}) {
        return ask("spawn", {{"name", kind}, {"pos", place}});
    }
    void hold(const char* stack) {
        as("ann", "set_list", {{"list", "main"}, {"stacks", Value::List{stack}}});
    }
    std::string held() { return stack_from(as("ann", "player")["lists"]["main"].list().at(0)).stack_text(); }
};

TEST_F(Ranch, WheatTamesASheepAndTheMilkGivesItsBucketBack) {
    hold("farming:wheat 3");
    as("ann", "right", {{"object", summon("morvash:sheep")}});
    EXPECT_EQ(held(), "farming:wheat 2");

    hold("bucket:bucket_empty");
    as("ann", "right", {{"object", summon("morvash:cow")}});
    EXPECT_EQ(held(), "morvash:bucket_milk");
    as("ann", "left");
    EXPECT_EQ(held(), "bucket:bucket_empty");
}

TEST_F(Ranch, ACaughtHorseCarriesItsRiderOverTheGroundThatTheyTrample) {
    ask("fill", {{"min", Pos{-1, 0, -1}}, {"max", Pos{1, 0, 30}}, {"name", "default:dirt_with_grass"}});
    as("ann", "right", {{"object", summon("morvash:horse")}});
    // She sets the horse down on the floor, where it appears as `morvash:horseh1`, the entity that
    // she then mounts.
    as("ann", "right", {{"under", on_floor.below()}, {"above", on_floor}});
    as("ann", "right", {{"object", entities("morvash:horseh1").at(0).id()}});
    as("ann", "pose", {{"keys", Value::List{"forward"}}});
    // The strip runs to z 30 and the ride should end between 21 and 23, so there is grass below
    // her to the end.
    ask("step", {{"seconds", 5}});
    EXPECT_NEAR(as("ann", "player")["pos"].point().value().z, 22, 1);
}

TEST_F(Ranch, ADiscSweepsAwayAMonsterButNotTheHealthBarOfABystander) {
    // Bob stands at z 20, behind the duck at z 8 on the same line, so both he and his bar are in
    // the disc's direction.
    as("bob", "join", {{"pos", Vec3{0, 0.5, 20}}});
    ask("step", {{"seconds", 2}});
    summon("duck:duck", {0, 0.5, 8});
    hold("tolvarin:tolvarin_hand");
    as("ann", "left");
    ask("step", {{"seconds", 1.5}});

    EXPECT_THAT(entities("duck:duck"), IsEmpty());
    EXPECT_THAT(entities("gauges:hp_bar"), SizeIs(2));
    EXPECT_EQ(as("bob", "player")["hp"], Value(max_health));
}

}  // namespace
}  // namespace ostwyn
