// Reading and writing many cells at once.

#include <algorithm>
#include <bit>

#include "engine/map/map.h"

namespace ostwyn {
namespace {

/// Up to this many changes in a block are lit, and told to the watchers, one by one.
constexpr int most_single_changes = 64;

bool has_removal_callback(const ItemDef& kind) {
    return kind.on_destruct || kind.after_destruct;
}

/// Walks a part of a block in the order in which its cells are stored.
void for_each_cell(const Area& cells, auto visit) {
    for (int y = cells.min.y; y <= cells.max.y; ++y)
        for (int z = cells.min.z; z <= cells.max.z; ++z) {
            // Indices run on by one only along x, so each row works out its start anew.
            int index = index_in_block({cells.min.x, y, z});
            for (int x = cells.min.x; x <= cells.max.x; ++x) visit(Pos{x, y, z}, index++);
        }
}

std::vector<Cell> all_cells(const Block& block) {
    return block.cells().is_uniform() ? std::vector(block_volume, block.get(0)) : block.cells().unpacked();
}

}  // namespace

/// `new_cell` gives a cell's new content from its position and its present content.
void Map::rewrite(const BlockPart& part, auto new_cell) {
    // Works on a copy, so that the changes can be counted before the block is touched.
    auto cells = all_cells(*part.block.content);
    int changes = 0;
    for_each_cell(part.cells, [&](Pos pos, int index) {
        const Cell cell = new_cell(pos, cells[index]);
        changes += std::bit_cast<std::uint32_t>(cell) != std::bit_cast<std::uint32_t>(cells[index]);
        cells[index] = cell;
    });
    // With 64 changes, each goes through `write_cell`. With 65, the block is stored at once and
    // reported as a whole.
    if (changes > most_single_changes) {
        part.block.content->set_cells(cells);
        report_rewritten(part.block);
    } else if (changes > 0) {
        // This walks the unchanged cells too, but `write_cell` passes over them.
        for_each_cell(part.cells, [&](Pos pos, int index) { write_cell(part.block, pos, cells[index]); });
    }
}

void Map::fill_block(LoadedBlock& block, Cell cell) {
    // Without this, filling a block with what it already holds would relight it and report it to
    // every watcher.
    if (block.content->cells().is_uniform() && block.content->get(0) == cell) return;
    block.content->fill(cell);
    report_rewritten(block);
}

void Map::fill_part(const BlockPart& part, Cell cell) {
    // Filling a copy gives the number of changes while the block keeps its old cells. `write_cell`
    // needs those to see a difference and to learn the former kind.
    PackedCells filled = part.block.content->cells();
    const int changes = filled.fill(index_in_block(part.cells.min), part.cells.size(), cell);
    if (changes > most_single_changes) {
        part.block.content->set_cells(std::move(filled));
        report_rewritten(part.block);
    } else if (changes > 0) {
        for_each_cell(part.cells, [&](Pos pos, int) { write_cell(part.block, pos, cell); });
    }
}

void Map::report_rewritten(LoadedBlock& block) {
    // Which cells differ is no longer known here, so the whole block is noted and its light is
    // queued as a whole.
    note_changed(block.pos, cells_of_block(block.pos));
    lighting_.block_changed(block);
    report({Change::What::whole_block, block.pos});
}

void Map::clear_metadata_and_timers(const BlockPart& part, const std::function<bool(Pos)>& is_cleared) {
    // Positions are gathered first, because clearing erases from the very containers walked here.
    // A cell with both metadata and a timer is listed twice, and the second clearing finds nothing
    // left.
    std::vector<Pos> held;
    const Block& content = *part.block.content;
    for (const auto& [index, metadata] : content.metadata)
        held.push_back(cell_in_block(part.block.pos, index));
    for (const auto& [index, timer] : content.timers) held.push_back(cell_in_block(part.block.pos, index));
    for (const Pos pos : held)
        if (part.cells.contains(pos) && is_cleared(pos)) clear_metadata_and_timer(part.block, pos);
}

void Map::set_cells_with_removal_callbacks(const Area& area, const Node& node) {
    KindSet with_callback;
    blocks_.for_each_part(area, [&](const BlockPart& part) {
        // These are the kinds of whole blocks, so some may occur only outside the area. The search
        // below is limited to the area.
        for (const auto held : part.block.content->kinds())
            if (has_removal_callback(items_.kind(held.kind))) with_callback.insert(held.kind);
    });
    // All positions are found before the first callback runs. A cell that a callback has changed
    // since is set all the same.
    for (const Pos pos : find_kinds(area, with_callback)) set(pos, node);
}

void Map::fill(const Area& area, const Node& node) {
    const Cell filling = node.cell();
    if (filling.kind == ignore_id) return;
    if (node.kind().on_construct) {
        blocks_.for_each_part(area, [&](const BlockPart& part) {
            // Only positions are used here, not `part.block`, since a callback may take the block
            // out of the map. `set` looks it up anew for each cell.
            for (const Pos pos : part.cells) set(pos, node);
        });
        return;
    }
    // Must come before the block by block writing, which runs no callbacks and would overwrite
    // these nodes unnoticed.
    set_cells_with_removal_callbacks(area, node);
    blocks_.for_each_part(area, [&](const BlockPart& part) {
        // Cells that already hold the filling lose their metadata and timer too, just as with
        // `set`.
        clear_metadata_and_timers(part, [](Pos) { return true; });
        if (part.is_whole())
            fill_block(part.block, filling);
        else
            fill_part(part, filling);
    });
}

std::int64_t Map::replace(const Area& area, std::string_view search, const Node& node) {
    const ItemDef& sought = items_.kind(search);
    const Cell replacement = node.cell();
    if (sought.id == ignore_id || replacement.kind == ignore_id) return 0;
    KindSet wanted;
    wanted.insert(sought.id);
    const auto matches = [&](Pos pos) { return cell(pos).kind == sought.id; };

    std::int64_t count = 0;
    if (node.kind().on_construct || has_removal_callback(sought)) {
        for (const Pos pos : find_kinds(area, wanted)) {
            // A callback for an earlier cell may have changed this one. It is then neither set nor
            // counted.
            if (!matches(pos)) continue;
            set(pos, node);
            ++count;
        }
        return count;
    }
    blocks_.for_each_part(area, [&](const BlockPart& part) {
        if (!part.block.content->holds_any(wanted)) return;
        // Must come before the rewriting, because `matches` reads the map and would no longer find
        // the sought kind.
        clear_metadata_and_timers(part, matches);
        // The block holds the sought kind and has a single entry, so every cell matches and none
        // needs looking at.
        if (part.is_whole() && part.block.content->kinds().size() == 1) {
            count += block_volume;
            return fill_block(part.block, replacement);
        }
        rewrite(part, [&](Pos, Cell held) {
            // `rewrite` calls this once for each cell, so nothing is counted twice. Matches count
            // even where the replacement equals the cell.
            count += held.kind == sought.id;
            return held.kind == sought.id ? replacement : held;
        });
    });
    return count;
}

VoxelBuffer Map::read_voxels(const Area& area) const {
    // Cells that are not loaded keep this "ignore", which `write_voxels` skips, so a buffer read
    // and written back leaves them alone.
    VoxelBuffer buffer(area, Cell{ignore_id});
    blocks_.for_each_part(area, [&](const BlockPart& part) {
        for_each_cell(part.cells, [&](Pos pos, int index) { buffer[pos] = part.block.content->get(index); });
    });
    return buffer;
}

void Map::write_voxels(const VoxelBuffer& buffer) {
    const auto written = [&](Pos pos, Cell held) {
        return buffer[pos].kind == ignore_id ? held : buffer[pos];
    };
    blocks_.for_each_part(buffer.area(), [&](const BlockPart& part) {
        // Compares with the cells before they are rewritten. A change of parameters alone keeps
        // the metadata and timer.
        clear_metadata_and_timers(part,
                                  [&](Pos pos) { return written(pos, cell(pos)).kind != cell(pos).kind; });
        rewrite(part, written);
    });
}

}  // namespace ostwyn
