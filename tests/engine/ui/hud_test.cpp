/*
 * Removes one element and adds another, to check that an outdated id finds nothing rather than the
 * newcomer.
 */
#include "engine/ui/hud.h"

#include <gtest/gtest.h>

namespace ostwyn::ui {
namespace {

TEST(Hud, TheIdOfARemovedElementNeverReachesAnother) {
    Hud hud;
    const auto removed = hud.add({.text = "old"});
    hud.remove(removed);
    const auto added = hud.add({.text = "new"});
    EXPECT_EQ(hud.find(removed), nullptr);
    EXPECT_EQ(hud.find(added)->text, "new");
}

}  // namespace
}  // namespace ostwyn::ui
