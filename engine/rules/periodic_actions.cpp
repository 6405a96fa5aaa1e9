#include "engine/rules/periodic_actions.h"

#include <algorithm>
#include <cmath>

namespace ostwyn {
namespace {

/// From this chance on, drawing the gaps between the hits costs less than drawing for every match.
constexpr int sparse_chance = 16;
/// With more candidates than this, it pays to ask the blocks around for the neighbours first.
constexpr std::size_t few_candidates = 2;

}  // namespace

std::int64_t steps_in(double seconds) {
    constexpr double rounding = 1e-6, never = 1e15;
    if (!(seconds > 0)) return 0;
    return static_cast<std::int64_t>(std::min(std::ceil(seconds / step_seconds - rounding), never));
}

PeriodicActions::PeriodicActions(const Items& items, const Map& map, const Objects& objects, Random& random,
                                 Log& log, Crew& crew)
    : items_(items), map_(map), objects_(objects), random_(random), log_(log), crew_(crew) {}

bool PeriodicActions::catch_up() {
    if (added_.empty() && known_items_ == items_.all().size()) return false;
    known_items_ = items_.all().size();
    for (PeriodicAction& action : std::exchange(added_, {})) {
        Round& round = rounds_[std::max<std::int64_t>(steps_in(action.interval), 1)];
        round.actions.push_back({std::move(action)});
    }

    for (auto& [interval, round] : rounds_)
        for (Action& action : round.actions) {
            action.nodes = items_.kinds(action.definition.nodes);
            action.neighbours = items_.kinds(action.definition.neighbours);
            round.nodes |= action.nodes;
        }
    return true;
}

std::vector<PeriodicAction> PeriodicActions::all() const {
    std::vector<PeriodicAction> actions = added_;
    for (const auto& [interval, round] : rounds_)
        for (const Action& action : round.actions) actions.push_back(action.definition);
    return actions;
}

void PeriodicActions::review(Pos block, const Block* content) {
    const auto lot = static_cast<std::int64_t>(Random(PosHash()(block)).bits() >> 1);
    for (auto& [interval, round] : rounds_) {
        if (content != nullptr && content->holds_any(round.nodes))
            round.turns.insert({lot % interval, block});
        else
            round.turns.erase({lot % interval, block});
    }
}

void PeriodicActions::run(std::int64_t step) {
    constexpr Pos before_all_blocks = whole_world.min;
    std::vector<Turn> turns;
    for (const auto& [interval, round] : rounds_) {
        const std::int64_t now = step % interval;
        for (auto turn = round.turns.lower_bound({now, before_all_blocks});
             turn != round.turns.end() && turn->first == now; ++turn)
            if (const Block* content = map_.find_block(turn->second))
                for (const Action& action : round.actions)
                    turns.push_back({&action, turn->second, content, {}});
    }

    // A draw reads nothing but its block, so all of the step's are made at once while the world holds still,
    // each with numbers of its own. A node that a firing sets therefore waits for the next interval, wherever
    // it lies; one that a firing changes is looked at again before its own turn.
    const std::uint64_t seed = random_.bits();
    crew_.for_each(turns.size(), [&](std::size_t index) {
        Turn& turn = turns[index];
        if (!turn.content->holds_any(turn.action->nodes)) return;
        Random random(seed + index * 0x9e3779b97f4a7c15U);
        turn.drawn = draw_cells(*turn.action, *turn.content, random);
    });
    for (const Turn& turn : turns)
        if (!turn.drawn.empty()) run_on_block(turn);
}

void PeriodicActions::run_on_block(const Turn& turn) {
    const Action& action = *turn.action;
    const bool needs_neighbour = !action.definition.neighbours.empty();
    if (needs_neighbour && turn.drawn.size() > few_candidates &&
        !lies_around_block(action.neighbours, turn.block))
        return;

    for (const int index : turn.drawn) {
        const Pos pos = cell_in_block(turn.block, index);
        const Node node = map_.node(pos);
        if (!action.nodes.contains(node.kind().id)) continue;
        if (needs_neighbour && !lies_around_cell(action.neighbours, pos)) continue;
        log_.guard("a periodic action", node.name(), [&] { action.definition.run({pos, node, objects_}); });
    }
}

std::vector<int> PeriodicActions::draw_cells(const Action& action, const Block& content, Random& random) {
    const int chance = action.definition.chance;
    std::vector<int> drawn;

    if (chance < sparse_chance) {
        for (const int index : content.cells().indices_of(action.nodes))
            if (chance <= 1 || random.one_in(chance)) drawn.push_back(index);
        return drawn;
    }

    // The number of misses before a hit follows the geometric distribution.
    const double log_of_miss = std::log1p(-1.0 / chance);
    const auto draw_gap = [&] {
        return static_cast<int>(
            std::min<double>(std::log(1 - random.fraction()) / log_of_miss, block_volume));
    };
    for (int index = draw_gap(); index < block_volume; index += 1 + draw_gap())
        if (action.nodes.contains(content.get(index).kind)) drawn.push_back(index);
    return drawn;
}

bool PeriodicActions::lies_around_block(const KindSet& kinds, Pos block) const {
    for (const Pos near : Area::around(block, 1)) {
        const Block* content = map_.find_block(near);
        if (content != nullptr ? content->holds_any(kinds) : kinds.contains(ignore_id)) return true;
    }
    return false;
}

bool PeriodicActions::lies_around_cell(const KindSet& kinds, Pos pos) const {
    for (const Pos near : Area::around(pos, 1))
        if (near != pos && kinds.contains(map_.cell(near).kind)) return true;
    return false;
}

}  // namespace ostwyn
