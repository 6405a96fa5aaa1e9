/*
 * A game with a player, ann, who holds the brannok privilege, shared by the Brannok tests; replies
 * of several lines come back joined by "|".
 */
#pragma once

#include "mods/brannok/brannok.h"
#include "tests/support/game_test.h"

namespace ostwyn {

struct Editor : GameTest {
    explicit Editor(const std::vector<std::string>& names = {"default", "brannok"}) : GameTest(only(names)) {}

    /// Far from the player, where nothing is loaded.
    static constexpr Pos far{500, 10, 500};

    // Writes the positions straight into the loaded mod, so no command runs and the corners keep
    // the order given.
    void select(Pos a, Pos b) {
        loaded<brannok::Brannok>().pos1["ann"] = a;
        loaded<brannok::Brannok>().pos2["ann"] = b;
    }

    std::string run(std::string_view line) { return ostwyn::join(ann.say(line), "|"); }

    struct Exchange {
        std::string line, reply;
    };
    void expect_replies(std::initializer_list<Exchange> script) {
        for (const auto& [line, reply] : script) EXPECT_EQ(run(line), reply) << line;
    }

    TestPlayer ann = join("ann", {"brannok"});
};

}  // namespace ostwyn
