/*
 * Works out from a cell's neighbours what liquid it should hold, and brings cells that differ into
 * that state after a delay set by the viscosity. The map watcher schedules the cells around a
 * change, step() settles those that are due, and what it writes reaches the watcher again, so a
 * flood spreads or dries up cell by cell. Woken blocks are scanned for flow that was left
 * unfinished. Time is the sum of the seconds given to step().
 */
#include "engine/rules/liquids.h"

#include <algorithm>

namespace ostwyn {
namespace {

/// The level of a cell that is fed from above. A source counts as this too.
constexpr int full_level = 8;

constexpr Pos sideways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

// A flood that needs more than this slows down, and the game does not.
constexpr int most_cells_per_step = 2000;
constexpr int most_blocks_per_step = 32;

/// Four cells a second at viscosity 1, and one at viscosity 7.
double seconds_per_cell(int viscosity) {
    // A negative viscosity counts as 0 and gives 0.125 seconds. The delay stays above zero, so a
    // flood cannot run through many cells within one instant.
    return (std::max(viscosity, 0) + 1) / 8.0;
}

}  // namespace

Liquids::Liquids(Items& items, Map& map) : items_(items), map_(map) {
    map.watch([this](const Map::Change& change) {
        if (change.what == Map::Change::What::cell) cell_changed(change.cell);
        if (change.what == Map::Change::What::whole_block) {
            // Must come before wake(), which passes over blocks that are still marked as scanned.
            forget(change.block);
            wake(change.block);
        }
    });
}

void Liquids::wake(Pos block) {
    if (!scanned_.contains(block) && woken_blocks_.insert(block).second) woken_.push_back(block);
}

void Liquids::forget(Pos block) {
    scanned_.erase(block);
}

void Liquids::step(double seconds) {
    for (int scanned = 0; scanned < most_blocks_per_step && !woken_.empty(); woken_.pop_front()) {
        const Pos block = woken_.front();
        woken_blocks_.erase(block);
        if (!map_.find_block(block)) continue;
        scanned_.insert(block);
        // Blocks with nothing worth scanning do not use up the allowance.
        if (scan_block(block)) ++scanned;
    }
    now_ += seconds;
    const double latest = now_ + 1e-6;  // steps do not add up exactly
    for (int done = 0; done < most_cells_per_step && !due_.empty() && due_.begin()->first <= latest; ++done) {
        const Pos pos = due_.extract(due_.begin()).mapped();
        // The mark goes before the cell is settled, since the change made there may have to
        // schedule this same cell again.
        due_cells_.erase(pos);
        settle(pos);
    }
}

void Liquids::settle(Pos pos) {
    // Asked afresh, because the surroundings may have changed since the cell was scheduled.
    const auto next = next_state(pos);
    if (!next) return;
    const Node node{&items_.kind(next->kind), 0, next->param2};
    if (next->kind == map_.cell(pos).kind)
        map_.swap(pos, node);
    else
        map_.set(pos, node);
}

// Looks each liquid kind up once, on first use. The result is a copy, since a later call may
// resize the table. What is not liquid gets the default, with a range of 0.
Liquids::Flow Liquids::flow_of(KindId kind) {
    if (!items_.traits()[kind].liquid) return {};
    if (kind >= flows_.size()) flows_.resize(kind + 1U);
    if (!flows_[kind]) flows_[kind] = look_up_flow(items_.kind(kind).liquid);
    return *flows_[kind];
}

// Without a proper flowing form the range is 0, and the liquid stays where it is. A range above 7
// is cut to 7, as the lowest level that can be passed on is 1.
Liquids::Flow Liquids::look_up_flow(const Liquid& liquid) {
    const ItemDef &source = items_.kind(liquid.source), &flowing = items_.kind(liquid.flowing);
    return {.kind = liquid.kind,
            .source = source.id,
            .flowing = flowing.id,
            .range = flowing.liquid.kind == Liquid::Kind::flowing
                         ? std::clamp(liquid.range, 0, full_level - 1)
                         : 0,
            .renews = liquid.renews && source.is_liquid(),
            .seconds_per_cell = seconds_per_cell(liquid.viscosity)};
}

// The rules of flow.

std::optional<Cell> Liquids::next_state(Pos pos) {
    const Cell held = map_.cell(pos);
    const Flow flow = flow_of(held.kind);
    // Only air and flowing liquid ever change here; sources and other nodes stay. Air has no flow
    // that renews, so it must first be flowed into before it can become a source.
    if (held.kind != air_id && flow.kind != Liquid::Kind::flowing) return std::nullopt;
    const Cell next = renews(pos, flow) ? Cell{flow.source} : fed_state(pos, held.kind);
    if (next.kind == held.kind && (held.kind == air_id || next.param2 == held.param2)) return std::nullopt;
    return next;
}

// Takes the highest level offered, and the first of equals. With a range of 2, the lowest level
// accepted is 6: a source gives 7, the next cell 6, and the 5 after that is refused, so the flow
// ends two cells out. A flowing cell accepts only its own liquid, so another has to wait until it
// has dried up.
Cell Liquids::fed_state(Pos pos, KindId held) {
    Cell best;
    const auto offer = [&](Pos from, int level) {
        const Flow feed = flow_of(map_.cell(from).kind);
        const bool reaches = feed.range > 0 && level >= full_level - feed.range;
        if (reaches && level > best.param2 && (held == air_id || held == feed.flowing))
            best = {feed.flowing, 0, static_cast<std::uint8_t>(level)};
    };
    if (is_liquid(pos.above())) offer(pos.above(), full_level);
    for (const Pos way : sideways)
        if (is_liquid(pos + way)) offer(pos + way, level_given_sideways(pos + way));
    return best;
}

int Liquids::level_given_sideways(Pos from) {
    const Cell cell = map_.cell(from);
    const Flow flow = flow_of(cell.kind);
    if (flow.kind == Liquid::Kind::source) return full_level - 1;
    // Flowing liquid goes down first, and ends where it falls into more of itself.
    const KindId below = map_.cell(from.below()).kind;
    // A level of 0 is never accepted by fed_state(), so this stops the spread to the sides.
    if (below == air_id || below == ignore_id || flow_of(below).flowing == flow.flowing) return 0;
    return std::min<int>(cell.param2, full_level) - 1;
}

bool Liquids::renews(Pos pos, const Flow& flow) {
    if (!flow.renews) return false;
    const auto has_source = [&](Pos way) {
        const Flow other = flow_of(map_.cell(pos + way).kind);
        return other.kind == Liquid::Kind::source && other.flowing == flow.flowing;
    };
    const KindId below = map_.cell(pos.below()).kind;
    // Without this, flowing liquid between two sources would become a source even in mid-air.
    const bool carried = (below != ignore_id && items_.traits()[below].walkable) || has_source({0, -1, 0});
    return carried && std::ranges::count_if(sideways, has_source) >= 2;
}

// Finding the cells that are not at rest.

void Liquids::cell_changed(Pos pos) {
    const auto has_liquid = [&](Pos way) { return is_liquid(pos + way); };
    if (!is_liquid(pos) && std::ranges::none_of(face_directions, has_liquid)) return;
    schedule_with_outflow(pos);
    // Whether the cell above spreads depends on what it lies on.
    if (is_liquid(pos.above())) schedule_with_outflow(pos.above());
}

void Liquids::schedule_with_outflow(Pos pos) {
    schedule(pos);
    schedule(pos.below());
    for (const Pos way : sideways) schedule(pos + way);
}

void Liquids::schedule(Pos pos) {
    const auto next = next_state(pos);
    // The state is tested before the cell is marked, so cells at rest leave no mark behind. A cell
    // that is already due keeps its earlier time.
    if (!next || !due_cells_.insert(pos).second) return;
    // A cell that dries up goes at the pace of the liquid leaving it, any other at the pace of the
    // one arriving.
    const KindId liquid = next->kind == air_id ? map_.cell(pos).kind : next->kind;
    due_.emplace(now_ + flow_of(liquid).seconds_per_cell, pos);
}

Liquids::Holdings Liquids::holdings(Pos block) {
    Holdings found;
    const Block* content = map_.find_block(block);
    if (!content) return found;
    for (const auto held : content->kinds()) {
        const Flow flow = flow_of(held.kind);
        // A source without range cannot spread, so it gives no reason to scan.
        found.source |= flow.kind == Liquid::Kind::source && flow.range > 0;
        found.flowing |= flow.kind == Liquid::Kind::flowing;
        found.air |= held.kind == air_id;
    }
    return found;
}

bool Liquids::scan_block(Pos block) {
    bool scanned = false;
    const auto scan = [&](const Area& cells) {
        scanned = true;
        for (const Pos pos : cells)
            if (is_liquid(pos)) schedule_with_outflow(pos);
    };
    const Area cells = cells_of_block(block);
    const Holdings own = holdings(block);
    bool has_outlet = own.can_change();
    for (const Pos way : face_directions) {
        const Holdings other = holdings(block + way);
        // Liquid leaves a block sideways or downwards, so air above is no outlet.
        if (way.y <= 0) has_outlet |= other.can_change();
        // Only the layer of the neighbour that touches this block is scanned. Its sources matter
        // when they can flow in from the side or from above, its flowing cells on any side.
        if (other.flowing || (other.source && own.can_change() && way.y >= 0))
            scan(cells.shifted(way).overlap(cells_of_block(block + way)));
    }
    // A block filled with sources, with no air or flowing liquid in it, beside it or below it, is
    // passed over here.
    if (own.flowing || (own.source && has_outlet)) scan(cells);
    return scanned;
}

}  // namespace ostwyn
