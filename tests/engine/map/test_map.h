#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/map/map.h"

namespace ostwyn {

/// A map with a few kinds of node and nothing else of the engine: "stone" at y -1 and below, under open sky.
struct TestMap {
    /// By default the cells from -32 to 31 are loaded.
    explicit TestMap(const Area& blocks = {{-2, -2, -2}, {1, 1, 1}}) {
        items.register_node("stone", {.groups = {{"cracky", 3}}});
        items.register_node("glass", {.light_passes = true, .sunlight_passes = true});
        items.register_node("leaves", {.light_passes = true});
        items.register_node("torch",
                            {.light_passes = true, .sunlight_passes = true, .light = 13, .walkable = false});
        items.register_node("furnace", {.groups = {{"cracky", 2}}, .light = 8});
        load_blocks(blocks);
    }

    void load_blocks(const Area& blocks) {
        for (const Pos pos : blocks) {
            const bool underground = pos.y < 0;
            auto block = std::make_unique<Block>(Cell{underground ? items.id_of("stone") : air_id});
            const PackedLight light = pack_light(underground ? 0 : full_sunlight, 0);
            block->set_lights({&light, 1});
            map.insert_block(pos, std::move(block));
        }
    }

    void fill(const Area& area, std::string_view name) { map.fill(area, map.make_node(name)); }

    std::vector<std::string> logged;
    Log log{[this](Log::Level, const std::string& line) { logged.push_back(line); }};
    Clock clock;
    Items items;
    Map map{items, clock, log};
};

}  // namespace ostwyn
