#pragma once

#include "tests/support/game_test.h"

namespace ostwyn {

/// A game in which a test can put single cells under protection.
struct HouseholdTest : GameTest {
    explicit HouseholdTest(const std::vector<std::string>& names) : GameTest(only(names)) {}

    void protect(Pos cell) {
        Protection& protection = engine().protection;
        protection.wrap([cell](Pos pos, std::string_view player, const Protection::Query& earlier) {
            return pos == cell || earlier(pos, player);
        });
        protection.on_violation.add([this, cell](Pos pos, std::string_view) {
            if (pos == cell) violations.push_back(pos);
        });
    }

    /// The node's name and its param2, as in "stairs:slab_wood 20".
    std::string state_at(Pos pos) { return concat(name_at(pos), " ", node_at(pos).param2); }

    std::vector<Pos> violations;
};

}  // namespace ostwyn
