#pragma once

#include "mods/load_order.h"
#include "tests/support/game_test.h"
#include "tools/driver/driver.h"

namespace ostwyn {

/// An end of a transfer in one of the player's own lists.
inline Value own(std::string_view list, int slot) {
    return Value::Table{{"own", true}, {"list", list}, {"slot", slot}};
}

/// An end of a transfer in a list that the open screen shows.
inline Value shown(std::string_view list, int slot = 1) {
    return Value::Table{{"list", list}, {"slot", slot}};
}

/// The whole game, played through the driver's requests.
class DrivenGame : public GameTest {
protected:
    DrivenGame() : GameTest(load_order()) {}

    /// The whole reply.
    Value send(std::string_view line) { return deserialize(Driver(game()).answer(line)).value(); }

    /// The result of a request that must succeed without an error in the log.
    Value ask(std::string_view verb, Value::Table fields = {}) {
        fields["do"] = verb;
        const Value reply = send(serialize(fields));
        EXPECT_EQ(reply["ok"], Value(true)) << serialize(fields) << " gave " << serialize(reply);
        for (const Value& event : reply["events"].list())
            EXPECT_NE(event["level"], Value("error")) << serialize(event);
        return reply["result"];
    }

    Value as(std::string_view player, std::string_view verb, Value::Table fields = {}) {
        fields["player"] = player;
        return ask(verb, std::move(fields));
    }

    void carry(std::string_view player, Value::List stacks) {
        as(player, "set_list", {{"list", "main"}, {"stacks", std::move(stacks)}});
    }
    void click(std::string_view player, std::string_view button, Pos pos) {
        as(player, button, {{"under", pos}, {"above", pos.above()}});
    }
};

}  // namespace ostwyn
