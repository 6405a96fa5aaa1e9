#pragma once

#include <array>
#include <optional>

#include "engine/map/map.h"

namespace ostwyn {

/// Reads a map that holds still, from any thread: unlike the map's own reads it writes nothing that is
/// shared. It keeps the box of the cells that it has read, so that one can tell whether a change to the map
/// could matter to what it found.
class MapReader {
public:
    explicit MapReader(const Map& map) : map_(map) {}
    MapReader(const MapReader&) = delete;
    MapReader& operator=(const MapReader&) = delete;

    Cell cell(Pos pos);
    Node node(Pos pos) {
        const Cell held = cell(pos);
        return {&kind_of(held), held.param1, held.param2};
    }
    const ItemDef& kind(Pos pos) { return kind_of(cell(pos)); }
    const ItemDef& kind_of(Cell cell) const { return map_.items_.kind(cell.kind); }
    /// Null where it is not loaded. All of its cells count as read.
    const Block* find_block(Pos block);
    /// As `Map::find_near`. The cube that it searched counts as read.
    std::optional<Pos> find_near(Pos pos, int radius, const KindSet& wanted);

    /// The memory that reading the cell goes through, to be asked for ahead of a read on another thread;
    /// nulls where it is not loaded. It reads nothing of the cell itself.
    std::array<const void*, 4> places_of(Pos pos);

    /// Empty while nothing has been read.
    const Area& read() const { return read_; }
    /// As `read`, and forgets it.
    Area take_read();

private:
    struct Lookup {
        Pos block{0, 0, 0};
        const LoadedBlock* found = nullptr;
        bool known = false;
    };

    const LoadedBlock* block_at(Pos block);
    void note_read(const Area& cells);

    const Map& map_;
    std::array<Lookup, 8> recent_{};
    Area read_{{0, 0, 0}, {-1, -1, -1}};
};

}  // namespace ostwyn
