/*
 * Sets up the game that these tests share, with a rock that the pick can dig, a block that needs
 * no tool, and plain items to carry; packages added by a test come on top.
 */
#pragma once

#include "tests/support/game_test.h"

namespace ostwyn {

/// A game of one small test package, with damage on.
class Workshop : public GameTest {
protected:
    Workshop() {
        configure("enable_damage", "true");
        add_package("workshop", [](Engine& engine) {
            Items& items = engine.items;
            items.register_node("test:rock", {.groups = {{"cracky", 1}}, .drop = "test:pebble 2"});
            items.register_alias("mapgen_cobble", "test:rock");
            items.register_node("test:block", {.groups = {{"dig_immediate", 3}}});
            items.register_craft_item("test:pebble", {});
            items.register_craft_item("test:cup", {});
            items.register_tool("test:pick", {.tool = ToolCapabilities{.digs = {{"cracky", {{{1, 1.0}}, 3}}},
                                                                       .damage = {{"fleshy", 4}}}});
        });
    }

    /// Registers a node that anything digs, before the game starts.
    void add_node(const std::string& name, ItemDef definition) {
        // Changes this function's own copy, and replaces any value the caller gave for that group.
        definition.groups["dig_immediate"] = 3;
        // The name and definition are captured by copy, since the package may be set up after this
        // call has returned.
        add_package(name,
                    [name, definition](Engine& engine) { engine.items.register_node(name, definition); });
    }
};

}  // namespace ostwyn
