/*
 * Tries bandages on players and on the wrong targets, with only the packages they need loaded.
 * Each is crafted from a padding between two sheets of paper, so the crafting is tested along with
 * the healing.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Bandages : GameTest {
    Bandages() : GameTest(only({"default", "wool", "bandages"})) {}
};

TEST_F(Bandages, HealTheLivingButNeverToFullHealth) {
    struct Case {
        const char* padding;
        int before, after;
    };
    auto ann = join("ann"), bob = join("bob");
    // A bandage that would bring the total to 20 is refused: green adds 5, so 14 becomes 19 but 15
    // stays. The dead, at 0, are refused too. Only a bandage that healed is used up.
    for (const auto& [padding, before, after] : {Case{"default:paper", 18, 19},
                                                 {"default:paper", 19, 19},
                                                 {"wool:white", 1, 4},
                                                 {"wool:green", 14, 19},
                                                 {"wool:green", 15, 15},
                                                 {"wool:green", 0, 0}}) {
        SCOPED_TRACE(concat(padding, " at ", before));
        ann.hold(crafted_from({{"default:paper", padding, "default:paper"}}));
        bob.force_hp(before);
        ann.left_click(bob);
        EXPECT_EQ(bob.hp(), after);
        EXPECT_EQ(ann.wielded().empty(), after != before);
    }
}

TEST_F(Bandages, OnlyTheSimpleOneLogsMisuse) {
    auto ann = join("ann");
    const Object thing = engine().dropped_items.spawn(on_floor.centre(), {"default:stick"});
    for (const char* bandage : {"bandages:bandage_1", "bandages:bandage_2"}) {
        ann.hold(bandage);
        ann.left_click(thing);
        ann.left_click();
    }
    // Of four misuses, only the two of one bandage are logged.
    EXPECT_THAT(errors(), ElementsAre("not player!", "not object!"));
}

}  // namespace
}  // namespace ostwyn
