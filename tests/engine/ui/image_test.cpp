/*
 * Builds nested image expressions and checks their text, and that a file used in several places is
 * listed once.
 */
#include "engine/ui/image.h"

#include <gmock/gmock.h>

namespace ostwyn::image {
namespace {

TEST(Images, NestedExpressionsNameEachFileOnce) {
    const auto side = overlay("a.png", at(-1, 2, lower(50, turn(90, "b.png"))));
    EXPECT_EQ(side, "a.png^at(-1,2,lower(50,turn(90,b.png)))");
    EXPECT_THAT(files(cube(mirror("1.png"), side, clear(0, 0, 0, side))),
                testing::ElementsAre("1.png", "a.png", "b.png"));
}

}  // namespace
}  // namespace ostwyn::image
