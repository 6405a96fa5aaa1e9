#pragma once

#include <cstdint>
#include <string>

#include "engine/items/definition.h"

namespace ostwyn {

/// A cell's content as blocks and voxel buffers store it.
struct Cell {
    KindId kind = air_id;
    std::uint8_t param1 = 0, param2 = 0;

    bool operator==(const Cell&) const = default;
};

/// A cell's content as packages read it.
struct Node {
    const ItemDef* definition;
    int param1 = 0, param2 = 0;

    const ItemDef& kind() const { return *definition; }
    const std::string& name() const { return definition->name; }
    Node with_param2(int value) const { return {definition, param1, value}; }
    Cell cell() const {
        return {definition->id, static_cast<std::uint8_t>(param1), static_cast<std::uint8_t>(param2)};
    }

    bool operator==(const Node&) const = default;
};

}  // namespace ostwyn
