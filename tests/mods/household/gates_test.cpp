/*
 * Tries gates that stand on top of each other and swing together when one is clicked. build() and
 * column() turn text into a stack and a stack into text, so that a test can state the whole of it
 * before and after a click. Further tests cover who may open a gate, what keeps it from closing,
 * which way it swings, and what becomes of odd registrations and a wrong load order.
 */
#include "mods/gates/gates.h"

#include <stdexcept>

#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

const std::string classic = "gates_wooden:classic";

struct Gates : HouseholdTest {
    Gates() : HouseholdTest({"default", "gates", "gates_wooden"}) {}

    /// Columns are written from the floor up, "o" for an open gate and "x" for a closed one.
    void build(std::string_view states) {
        Pos pos = on_floor;
        // Cells above the last letter keep what they held, so a short stack built over a taller
        // one would still be read with the rest of the old one.
        for (const char state : states) {
            set_node(pos, state == 'o' ? classic + "_open" : classic);
            pos = pos.above();
        }
    }
    std::string column() {
        std::string states;
        // Reading ends at the first air. Whatever lacks the "_open" ending counts as closed, even
        // a node that is no gate.
        for (Pos pos = on_floor; name_at(pos) != "air"; pos = pos.above())
            states += name_at(pos).ends_with("_open") ? 'o' : 'x';
        return states;
    }
};

TEST_F(Gates, AColumnSwingsTogether) {
    auto ann = join("ann");
    // The clicked gate decides for the others. In "xoxx" the closed gate at 2 opens, and the
    // bottom one follows past the gate that was open already. In "ooxo" the open gate at 0 closes,
    // but the top one stays open beyond the gate that was closed already.
    const struct {
        const char* before;
        int clicked;
        const char* after;
    } cases[] = {{"xxxx", 1, "oooo"}, {"oooo", 2, "xxxx"}, {"xoxx", 2, "oooo"}, {"ooxo", 0, "xxxo"}};
    for (const auto& [before, clicked, after] : cases) {
        build(before);
        ann.right_click(on_floor.above(clicked));
        EXPECT_EQ(column(), after) << before;
    }
}

TEST_F(Gates, DoNotCloseOnAPlayer) {
    auto ann = join("ann");
    build("oooo");
    // The player fills the two lowest cells, so the gates there stay open, the clicked one
    // included, while the two above close.
    ann.stand_at({0, 0.5, 0});
    ann.right_click(on_floor);
    EXPECT_EQ(column(), "ooxx");
    ann.dig(on_floor);
    EXPECT_EQ(ann.count(classic), 1);
}

TEST_F(Gates, OpeningLetsSandFall) {
    auto ann = join("ann");
    build("x");
    set_node(on_floor.above(), "default:sand");
    ann.right_click(on_floor);
    EXPECT_THAT(entities("falling_node"), SizeIs(1));
}

TEST_F(Gates, OpenAwayFromThePlayer) {
    auto ann = join("ann");
    // Facing 0 points along +z, away from feet at z = -2, and 2 points the other way. A player off
    // to the side at x = 2 gives no direction, and the gate keeps the 0 it was set with.
    for (const auto& [feet, facing] : {std::pair{Vec3{0, 0.5, -2}, 0}, {{0, 0.5, 2}, 2}, {{2, 0.5, 0}, 0}}) {
        set_node(on_floor, "gates_wooden:long");
        ann.stand_at(feet);
        ann.right_click(on_floor);
        EXPECT_EQ(state_at(on_floor), concat("gates_wooden:long_open ", facing)) << pos_text(feet);
    }
}

TEST_F(Gates, EachOwnerOnlyGateOfAColumnAnswersToItsOwnOwner) {
    loaded<gates::Gates>().register_gate("test:gate",
                                         {.open_on_rightclick = true, .only_placer_can_open = true}, {}, {});
    auto ann = join("ann"), bob = join("bob");
    bob.place("test:gate", on_floor);
    // While sneaking, a click on the gate below places the next one instead of working it.
    bob.sneak();
    ann.sneak();
    ann.place("test:gate", on_floor.above());
    bob.place("test:gate", on_floor.above(2));
    bob.sneak(false);

    bob.right_click(on_floor.above());
    EXPECT_EQ(column(), "xxx");
    // The click passes over ann's gate in the middle and still opens bob's other gate beyond it.
    bob.right_click(on_floor);
    EXPECT_EQ(column(), "oxo");
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Owned by bob");
}

TEST_F(Gates, OldNamesStillLoad) {
    set_node(on_floor, "gates:gate");
    set_node(on_floor.above(), "gates:gate_open");
    EXPECT_EQ(column(), "xo");
    EXPECT_EQ(name_at(on_floor), classic);
}

TEST_F(Gates, OddRegistrations) {
    auto& gates = loaded<gates::Gates>();
    gates.register_gate("", {}, {}, {});
    EXPECT_THAT(errors(), ElementsAre(R"(GATES: in function "gates.register_gate": missing node name!)"));

    gates.register_node("test:gate", {}, {}, {}, "old");
    EXPECT_THAT(logged("info"), Contains(R"(GATES: in function "gates.register_node": 'mode' depreciated!)"));
    auto ann = join("ann");
    ann.place("test:gate", on_floor);
    // The empty options do not ask for opening on a right click, so the gate can be placed but
    // stays closed.
    ann.right_click(on_floor);
    EXPECT_EQ(column(), "x");
}

/// The wooden gates above the gates that they need.
struct GatesLoadedFirst : GameTest {
    GatesLoadedFirst() : GameTest(only({"default", "gates", "gates_wooden"})) {
        // The packages are read when game() starts, so swapping them here is early enough: the
        // order becomes default, gates_wooden, gates.
        std::swap(packages[1], packages[2]);
    }
};

TEST_F(GatesLoadedFirst, ThePackageThatHasNotLoadedIsNamedAsItsFolder) {
    EXPECT_THAT([&] { game(); }, testing::ThrowsMessage<std::runtime_error>(
                                     "The package gates_wooden failed to load: it needs gates, which has not "
                                     "loaded: load it earlier"));
}

}  // namespace
}  // namespace ostwyn
