#pragma once

#include <memory>

#include "tests/fuzz/fuzz.h"
#include "tests/support/temporary_folder.h"
#include "tools/driver/headless.h"

namespace ostwyn {

/// The whole game on a plain, with two players: ann holds every privilege, and bob those of a new player.
class Playground {
public:
    /// The cells in front of the players, which are cleared for each input.
    static constexpr Area stage{{-2, 1, 0}, {2, 3, 1}};

    explicit Playground(bool creative = false);

    /// Puts the players back empty-handed, and clears the stage.
    void tidy();
    /// Lets a step pass. What a callback has thrown since the last call is a finding.
    void step();
    /// Types a line, unless it orders so much world editing that it would hold the search up.
    void say(const Player& player, std::string_view line);

    TemporaryFolder folder;
    Headless game;
    Engine& engine = game.engine;
    Player ann, bob;
};

/// To make a world takes as long as to try hundreds of inputs, so each serves many. A fault may therefore
/// need what earlier inputs left behind.
template <class World = Playground>
class Reused {
public:
    World& tidied(const auto&... arguments) {
        if (uses_++ % inputs_per_world == 0) {
            world_.reset();
            world_ = std::make_unique<World>(arguments...);
        }
        world_->tidy();
        return *world_;
    }

private:
    static constexpr int inputs_per_world = 2000;

    std::unique_ptr<World> world_;
    int uses_ = 0;
};

}  // namespace ostwyn
