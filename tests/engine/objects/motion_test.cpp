/*
 * Drives move_body with one box over the test map and checks where the box ends and how fast it
 * still moves. The fixture's after() feeds each result into the next step, so a test gives a
 * start, a number of 0.05 s steps and an acceleration. Expected places follow from the ground's
 * top at y -0.5, node faces half a unit from the node's position and the body's half width of 0.3.
 */
#include "engine/objects/motion.h"

#include "tests/engine/objects/test_objects.h"

namespace ostwyn {
namespace {

constexpr Vec3 gravity{0, -10, 0};

struct Moving : testing::Test, TestMap {
    Moving() {
        items.register_node("slab", {.form = Form::boxes, .boxes = {{{-0.5, -0.5, -0.5}, {0.5, 0, 0.5}}}});
        items.register_node("gate", {.form = Form::boxes, .boxes = {{{-0.1, -0.5, -0.5}, {0.1, 0.5, 1}}}});
    }

    Motion after(int steps, Motion motion, Vec3 acceleration = gravity) {
        for (int i = 0; i < steps; ++i) motion = move_body(map, body, motion, acceleration, step_seconds);
        return motion;
    }

    Body body{.box = {{-0.3, 0, -0.3}, {0.3, 1.7, 0.3}}, .collides = true};
};

TEST_F(Moving, OnlyTheLandingEndsAJumpWithExactlyZero) {
    Motion motion{{0, -0.5, 0}, {0, 5, 0}};
    double highest = 0;
    // A velocity of exactly 0 at the top would end the loop there, at 5 * 5 / (2 * 10) = 1.25
    // above the start, and the check for -0.5 below would fail.
    do {
        motion = after(1, motion);
        highest = std::max(highest, motion.position.y);
    } while (motion.velocity.y != 0);

    EXPECT_NEAR(highest, 0.75, 1e-6);
    EXPECT_EQ(motion.position.y, -0.5);
    EXPECT_EQ(after(1, motion).velocity.y, 0);
    EXPECT_EQ(after(1, motion).position.y, -0.5);
}

TEST_F(Moving, SlidesAlongAWallWithoutCatchingOnItsSeams) {
    fill({{2, 0, -1}, {2, 1, 9}}, "stone");
    // The wall's face is at x 1.5, so the centre stops at 1.2 although the acceleration keeps
    // pushing; 40 steps at speed 3 still give z 6.
    const Motion motion = after(40, {{0, -0.5, 0}, {3, 0, 3}}, {1, -10, 0});
    EXPECT_THAT(motion.position, at(1.2, -0.5, 6));
    EXPECT_EQ(motion.velocity, (Vec3{0, 0, 3}));
}

TEST_F(Moving, WhatStopsAFastBody) {
    map.set({6, 0, 0}, "gate");
    map.set({6, 0, 5}, "torch");
    const struct {
        const char* what;
        double z, stops_at;
    } cases[] = {{"a thin shape", 0, 5.6},
                 {"the part of a shape outside its cell", 1.2, 5.6},
                 {"no torch, but the end of what is loaded", 5, 31.2}};
    // The gate begins at x 5.9, hence 5.6. At z 1.2 the body spans 0.9 to 1.5, outside the gate's
    // cell, yet meets the part reaching to z 1.
    for (const auto& [what, z, stops_at] : cases)
        EXPECT_THAT(after(10, {{0, -0.5, z}, {1e30, 0, 0}}).position, at(stops_at, -0.5, z)) << what;

    body.collides = false;
    EXPECT_THAT(after(1, {{}, {1e30, 0, 0}}, {}).position, at(max_speed * step_seconds, 0, 0));
}

TEST_F(Moving, StepsUpLowLedgesThatHaveRoomAbove) {
    const struct {
        const char *ledge, *overhead;
        double step_height;
        Vec3 acceleration, end;
    } cases[] = {
        {"slab", "air", 0.6, gravity, {3, 0, 0}},        {"slab", "air", 0, gravity, {1.2, -0.5, 0}},
        {"stone", "air", 0.6, gravity, {1.2, -0.5, 0}},  {"stone", "air", 1.1, {}, {3, 0.5, 0}},
        {"slab", "stone", 0.6, gravity, {1.2, -0.5, 0}},
    };
    // A slab rises 0.5 above the ground and a stone 1, so a step height of 0.6 climbs just the
    // former. Under stone at y 2, whose underside is 1.5, a body on the slab would reach 1.7.
    for (const auto& [ledge, overhead, step_height, acceleration, end] : cases) {
        fill({{2, 0, 0}, {4, 0, 0}}, ledge);
        fill({{2, 2, 0}, {4, 2, 0}}, overhead);
        body.step_height = step_height;
        EXPECT_THAT(after(20, {{0, -0.5, 0}, {3, 0, 0}}, acceleration).position, IsAt(end))
            << ledge << " under " << overhead << " with step height " << step_height;
    }
}

TEST_F(Moving, AnOverlappingBodyIsNeitherEjectedNorHeldFast) {
    const Vec3 sunk{0, -0.51, 0};
    EXPECT_THAT(after(20, {sunk, {4, 0, 0}}, {}).position, at(4, -0.51, 0));
    EXPECT_THAT(after(20, {sunk, {}}).position, IsAt(sunk));
    EXPECT_THAT(after(20, {{0, -2, 0}, {0, 2, 0}}, {}).position, at(0, 0, 0));
}

TEST_F(Moving, TouchingIsNoOverlap) {
    EXPECT_FALSE(hits_nodes(map, body.box.shifted({0, -0.5, 0})));
    EXPECT_TRUE(hits_nodes(map, body.box.shifted({0, -0.51, 0})));
    // At x 40 no block is loaded, and that counts as a hit.
    EXPECT_TRUE(hits_nodes(map, body.box.shifted({40, 5, 0})));
}

}  // namespace
}  // namespace ostwyn
