/*
 * Puts a line-by-line JSON interface on a Headless game. A request enters through answer(),
 * perform() hands it to one of the private methods, and reply() packs the Value that comes back.
 * The methods work on one shared game, so a request finds the state that earlier ones left.
 */
#pragma once

#include <string>
#include <string_view>

#include "tools/driver/headless.h"
#include "tools/driver/request.h"

namespace ostwyn {

/// Plays a game by JSON requests, as tools/driver/README.md describes them.
class Driver {
public:
    // The engine is a member of the game, so both references hold as long as the game does, and it
    // must outlive the driver.
    explicit Driver(Headless& game) : game_(game), engine_(game.engine) {}

    /// The reply that tells that the game has started.
    std::string greeting() { return reply({}); }
    // Failures derived from std::exception come back as a reply instead of leaving this call.
    std::string answer(std::string_view line);

private:
    std::string reply(Value result);
    Value perform(const Request& request);

    // What players do.
    Value join(const Request& request);
    Value leave(const Request& request);
    Value respawn(const Request& request);
    Value pose(const Request& request);
    Value chat(const Request& request);
    Value left(const Request& request);
    Value right(const Request& request);
    Value dig(const Request& request);
    Value drop(const Request& request);
    Value submit(const Request& request);
    Value close(const Request& request);
    Value transfer(const Request& request);

    // Looking at the world, and arranging it.
    Value step(const Request& request);
    Value time(const Request& request);
    Value fill(const Request& request);
    Value node(const Request& request);
    Value count(const Request& request);
    Value spawn(const Request& request);
    Value objects(const Request& request);
    Value player(const Request& request);
    Value set_list(const Request& request);
    Value recipe(const Request& request);
    Value catalogue(const Request& request);

    // Throws BadRequest when the named player is not connected.
    Player actor(const Request& request) const;
    Pointed target(const Request& request) const;
    SlotRef slot(const Player& player, const Request& end);
    Pos loaded_cell(const Request& request);
    Area loaded_area(const Request& request);

    Headless& game_;
    Engine& engine_;
};

}  // namespace ostwyn
