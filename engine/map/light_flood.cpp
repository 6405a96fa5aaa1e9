/*
 * Mends light by queueing cells and working the queues off in `run`. `check` compares a cell with
 * what its own kind and its neighbours give it: if too bright it goes to `darkened_`, if too dark
 * it is raised and goes to `bright_`. `run` first lets the darkness spread, collecting the lit
 * cells at its edge in `bright_`, then spreads light from the brightest level down. Levels are
 * written through `set_level`, which also lists the block in `changed_`.
 */
#include "engine/map/light_flood.h"

#include <algorithm>
#include <utility>

namespace ostwyn {

void note_light_change(LoadedBlock& block, std::vector<LoadedBlock*>& changed) {
    if (!std::exchange(block.light_work.light_changed, true)) changed.push_back(&block);
}

void LightFlood::check(CellRef cell) {
    correct(cell, due_level(cell));
}

void LightFlood::check_stored(CellRef cell) {
    const int due = due_level(cell);
    // Full sunlight is left out since only a cell above gives it, and `due_level` already allows
    // for a missing one.
    if (due < level(cell) && level(cell) < full_sunlight)
        for (Side side = 0; side < side_count; ++side)
            if (!cell.beside(side).block) return;
    correct(cell, due);
}

void LightFlood::run() {
    // `darken` appends to this list during the walk, hence the index instead of iterators and the
    // entry passed by value.
    for (std::size_t next = 0; next < darkened_.size(); ++next) darken_neighbours(darkened_[next]);
    for (int brightness = full_sunlight; brightness > 1; --brightness) {
        std::vector<CellRef>& cells = bright_[brightness];
        while (!cells.empty()) {
            const CellRef cell = cells.back();
            cells.pop_back();
            // The cell's level may have changed since it was queued, which makes this entry stale.
            if (level(cell) == brightness) brighten_neighbours(cell, brightness);
        }
    }
}

int LightFlood::due_level(CellRef cell) const {
    const KindTraits& kind = traits_[cell.kind()];
    int due = own_level(cell);
    if (!lets_light_in(kind)) return due;
    for (Side side = 0; side < side_count; ++side) {
        if (const CellRef neighbour = cell.beside(side); neighbour.block)
            due = std::max(due, light_received(kind, side, level(neighbour)));
        else if (side == top_side && kind.sunlight_passes && level(cell) == full_sunlight)
            return full_sunlight;
    }
    return due;
}

void LightFlood::correct(CellRef cell, int due) {
    if (level(cell) > due)
        darken(cell);
    else if (level(cell) < due)
        brighten(cell, due);
}

inline void LightFlood::set_level(CellRef cell, int level) {
    const PackedLight former = cell.light();
    cell.block->content->set_light(cell.index, channel_ == Channel::sun
                                                   ? pack_light(level, node_light_of(former))
                                                   : pack_light(sunlight_of(former), level));
    note_light_change(*cell.block, changed_);
}

void LightFlood::darken(CellRef cell) {
    darkened_.push_back({cell, level(cell)});
    const int own = own_level(cell);
    set_level(cell, own);
    if (own > 0) spread_from(cell);
}

void LightFlood::darken_neighbours(Darkened darkened) {
    for (Side side = 0; side < side_count; ++side) {
        const CellRef neighbour = darkened.cell.beside(side);
        if (!neighbour.block) continue;
        const int held = level(neighbour);
        if (held == 0) continue;
        // If the darkened cell had 10, it gave at most 9: a neighbour with 9 may have lived on it
        // and goes dark too, while one with 12 has another source and shines back in.
        const int given = light_received(traits_[neighbour.kind()], opposite(side), darkened.former_level);
        if (held <= given && held > own_level(neighbour))
            darken(neighbour);
        else
            spread_from(neighbour);
    }
}

void LightFlood::brighten(CellRef cell, int level) {
    set_level(cell, level);
    bright_[level].push_back(cell);
}

void LightFlood::brighten_neighbours(CellRef cell, int level) {
#pragma GCC unroll 6
    for (Side side = 0; side < side_count; ++side) {
        const CellRef neighbour = cell.beside(side);
        if (!neighbour.block) continue;
        const int held = this->level(neighbour);
        // The most that a neighbour can get is known before its kind is looked up, which spares
        // the lookup for those already bright enough.
        if (held >= (side == bottom_side ? level : level - 1)) continue;
        const int given = light_received(traits_[neighbour.kind()], opposite(side), level);
        if (given > held) brighten(neighbour, given);
    }
}

}  // namespace ostwyn
