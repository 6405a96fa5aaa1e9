/*
 * Checks a campfire as a slow furnace: a player places, fuels, loads and empties one at on_floor
 * while step() moves time on by seconds. light_with() brings a fire to the point of burning, and
 * the tests then step up to the edge of a change and one second past it. Names, hover texts and
 * lists tell what the fire did.
 */
#include "mods/default/furnace.h"
#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

struct Campfires : HouseholdTest {
    Campfires() : HouseholdTest({"default", "bucket", "campfire"}) {}

    /// Leaves the player at the screen of a fire that has just taken the fuel.
    TestPlayer light_with(std::string_view fuel) {
        auto ann = join("ann");
        ann.report_look({1, 0, 0});
        ann.place("campfire:campfire", on_floor);
        // The fire gets its screen in its first run; without this second the click would open
        // nothing for put() to fill.
        step(1);
        ann.right_click(on_floor);
        ann.put(fuel, "fuel");
        step(1);
        return ann;
    }
    std::string held_in(std::string_view list) { return meta_at(on_floor).list(list).get(0).stack_text(); }
};

TEST_F(Campfires, HaveNoScreenUntilTheirFirstRun) {
    auto ann = join("ann");
    ann.place("campfire:campfire", on_floor);
    ann.right_click(on_floor);
    EXPECT_FALSE(ann.has_screen_open());
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Campfire");

    step(1);
    ann.right_click(on_floor);
    EXPECT_TRUE(ann.has_screen_open());
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Put more wood on the fire!");
}

TEST_F(Campfires, BurnAndCookAtAQuarterPaceAndKeepTheirContentsThroughout) {
    auto ann = light_with("default:tree");  // 30 seconds
    EXPECT_EQ(state_at(on_floor), "campfire:campfire 1");
    step(1);
    EXPECT_EQ(state_at(on_floor), "campfire:campfire_active 1");
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Furnace active: 0%");

    ann.put("default:cobble 2", "src");
    // A cobble takes 12 seconds here, so 11 leave dst empty and one more brings the stone.
    step(11);
    EXPECT_EQ(held_in("dst"), "");
    step(1);
    EXPECT_EQ(held_in("dst"), "default:stone");
    EXPECT_EQ(held_in("src"), "default:cobble");
    EXPECT_EQ(meta_at(on_floor).node_screen(), default_::get_furnace_active_formspec(10));

    // Counting the second that lit it, the fire has burned 1 + 12 + 106 = 119 seconds after this.
    // The next makes 120, four times the fuel's 30, and puts it out.
    step(106);
    EXPECT_EQ(name_at(on_floor), "campfire:campfire_active");
    step(1);
    EXPECT_EQ(state_at(on_floor), "campfire:campfire 1");
    // The stones in dst keep even a dead fire from being dug.
    EXPECT_FALSE(ann.dig(on_floor));
    ann.take("dst");
    EXPECT_EQ(ann.count("default:stone"), 2);
    EXPECT_TRUE(ann.dig(on_floor));
}

TEST_F(Campfires, BurnALavaBucketWholeAndKeepWhatHasNoRoom) {
    auto ann = light_with("bucket:bucket_lava");
    EXPECT_EQ(held_in("fuel"), "");
    for (int slot = 0; slot < 4; ++slot) ann.put("default:dirt", "dst", slot);
    ann.put("default:cobble", "src");
    // Two rounds of 12 seconds, and each finds the slots full of dirt, prints its message and
    // leaves the cobble in src.
    step(24);
    EXPECT_EQ(held_in("src"), "default:cobble");
    EXPECT_THAT(printed(),
                ElementsAre("Could not insert 'default:stone'", "Could not insert 'default:stone'"));
}

}  // namespace
}  // namespace ostwyn
