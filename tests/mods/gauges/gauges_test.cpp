/*
 * Counts the bar entities over players and furnaces and reads the image each shows, making sure
 * that leaving, restarting or replacing a node leaves no second bar behind.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Gauges : GameTest {
    Gauges() : GameTest(only({"default", "gauges"})) {}

    /// What the bars of a kind show after the next step.
    Lines shown(std::string_view kind) {
        // Bars take on new values during a step, so reading them sooner could give the old image.
        step();
        Lines images;
        for (const Object& bar : entities(kind)) images.push_back(bar.appearance().textures.at(0));
        return images;
    }
};

TEST_F(Gauges, EveryPlayerCarriesExactlyOneHealthBar) {
    auto ann = join("ann");
    ann.force_hp(13);
    ann.stand_at({500, 0.5, 0});
    EXPECT_THAT(shown("gauges:hp_bar"), ElementsAre("13.png"));

    ann.leave();
    rejoin("ann");
    EXPECT_THAT(shown("gauges:hp_bar"), ElementsAre("13.png"));
    restart();
    rejoin("ann");
    EXPECT_THAT(entities("gauges:hp_bar"), SizeIs(1));
}

TEST_F(Gauges, AFurnaceHasOneBarForAsLongAsItStands) {
    auto ann = join("ann");
    ann.place("default:furnace", on_floor);
    set_node(on_floor, "air");
    ann.place("default:furnace", on_floor);
    EXPECT_THAT(shown("gauges:furnace_bar"), ElementsAre("0.png"));

    restart();
    join("ann");
    meta_at(on_floor).set_number("fuel_totaltime", 40);
    // The image is the burnt share of 20, with halves going up: 11 of 40 is 5.5 and shows 6. Fuel
    // that is used up, 40 of 40, shows 0.
    for (const auto& [burnt, image] :
         {std::pair{10, "5.png"}, {11, "6.png"}, {39, "20.png"}, {40, "0.png"}}) {
        meta_at(on_floor).set_number("fuel_time", burnt);
        EXPECT_THAT(shown("gauges:furnace_bar"), ElementsAre(image));
    }
    set_node(on_floor, "air");
    EXPECT_THAT(shown("gauges:furnace_bar"), IsEmpty());
}

}  // namespace
}  // namespace ostwyn
