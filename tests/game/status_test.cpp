/*
 * Checks that foods of two packages feed the hunger kept by a third, and that the craft guide
 * covers recipes from other packages.
 */
#include "mods/hud/hud.h"
#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

using PlayerStatus = DrivenGame;

TEST_F(PlayerStatus, TheFoodsOfFieldAndFarmFeedSaturation) {
    configure("enable_damage", "true");
    auto ann = join("ann");
    // The rounds build on each other: milk adds 4 to the 24 that bread left.
    for (const auto& [food, saturation] : {std::pair{"farming:bread", 24}, {"morvash:bucket_milk", 28}}) {
        ann.hold(food);
        ann.left_click();
        EXPECT_EQ(loaded<hud::Hud>().get_hunger(ann), saturation);
    }
    EXPECT_EQ(ann.wielded().name, "bucket:bucket_empty");
}

TEST_F(PlayerStatus, TheCraftGuideFindsARecipeAmongThoseOfAllPackages) {
    auto ann = join("ann");
    ann.press("plimm");
    ann.submit({{"plimm:throwing:bow_wood", ""}});
    // The bow's recipe shows string in three slots.
    EXPECT_THAT(ann.buttons(), Contains("plimm:farming:string").Times(3));
}

}  // namespace
}  // namespace ostwyn
