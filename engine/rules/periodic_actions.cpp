#include "engine/rules/periodic_actions.h"

#include <algorithm>
#include <cmath>

namespace ostwyn {
namespace {

/// From this chance on, drawing the gaps between the hits costs less than drawing for every match.
constexpr int sparse_chance = 16;
/// With more candidates than this, it pays to ask the blocks around for the neighbours first.
constexpr std::size_t few_candidates = 2;
constexpr std::size_t turns_worth_sharing = 64;

/// Whether one of the 26 cells around holds one of the kinds.
bool lies_around(const KindSet& kinds, Pos pos, auto kind_at) {
    for (const Pos near : Area::around(pos, 1))
        if (near != pos && kinds.contains(kind_at(near))) return true;
    return false;
}

}  // namespace

std::int64_t steps_in(double seconds) {
    constexpr double rounding = 1e-6, never = 1e15;
    if (!(seconds > 0)) return 0;
    return static_cast<std::int64_t>(std::min(std::ceil(seconds / step_seconds - rounding), never));
}

PeriodicActions::PeriodicActions(const Items& items, Map& map, const Objects& objects, Random& random,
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

    // The draws, and the tests of the cells drawn, read a world that holds still, so all of the step's are
    // made at once, each with numbers of its own. A node that a firing sets therefore waits for the next
    // interval, wherever it lies. A firing changes what the tests after it read only now and then: where it
    // has, the cells that follow are tested again in their turn.
    const std::uint64_t seed = random_.bits();
    const auto foresee_turn = [&](std::size_t index) {
        Random random(seed + index * 0x9e3779b97f4a7c15U);
        foresee(turns[index], random);
    };
    // Waking the crew costs more than a few turns do.
    if (turns.size() < turns_worth_sharing) {
        for (std::size_t index = 0; index < turns.size(); ++index) foresee_turn(index);
    } else {
        crew_.for_each(turns.size(), foresee_turn);
    }
    const NotingChanges noting(map_);
    for (const Turn& turn : turns)
        if (!turn.drawn.empty()) run_on_block(turn);
}

void PeriodicActions::foresee(Turn& turn, Random& random) const {
    const Action& action = *turn.action;
    if (!turn.content->holds_any(action.nodes)) return;
    MapReader reader(map_), around(map_);
    const std::vector<int> drawn = draw_cells(action, *turn.content, random);
    const bool needs_neighbour = !action.definition.neighbours.empty();
    // Where none of the blocks around holds a neighbour, what they hold is all that the answer rests on.
    const bool may_fire = !needs_neighbour || drawn.size() <= few_candidates ||
                          lies_around_block(around, action.neighbours, turn.block);
    for (const int index : drawn) {
        const Pos pos = cell_in_block(turn.block, index);
        const Node node = reader.node(pos);
        const bool may_fire_here =
            may_fire && (!needs_neighbour || lies_around(action.neighbours, pos,
                                                         [&](Pos near) { return reader.cell(near).kind; }));
        Foresight foresight = may_fire_here ? foresee(action, reader, pos, node) : Foresight{.idle = true};
        const Area read = may_fire ? reader.take_read() : around.read();
        turn.drawn.push_back({index, node, !foresight.idle, read, std::move(foresight.found)});
        turn.read = turn.read.joined(read);
    }
}

bool PeriodicActions::lies_around_block(MapReader& reader, const KindSet& kinds, Pos block) {
    for (const Pos near : Area::around(block, 1)) {
        const Block* content = reader.find_block(near);
        if (content != nullptr ? content->holds_any(kinds) : kinds.contains(ignore_id)) return true;
    }
    return false;
}

void PeriodicActions::run_on_block(const Turn& turn) {
    const Action& action = *turn.action;
    // What a cell's tests found holds while no change has been noted where they read. While none has been
    // noted anywhere in the turn's box, that holds for all of its cells at once.
    bool untouched = true;
    std::size_t changes_seen = 0;
    for (const Drawn& drawn : turn.drawn) {
        if (untouched && map_.changes_noted() != changes_seen) {
            untouched = !map_.changed_since_noting(turn.read);
            changes_seen = map_.changes_noted();
        }
        const bool foreseen = untouched || !map_.changed_since_noting(drawn.read);
        const Pos pos = cell_in_block(turn.block, drawn.index);
        const Node node = foreseen ? drawn.node : map_.node(pos);
        if (foreseen ? !drawn.fires : !fires(action, pos, node)) continue;
        log_.guard("a periodic action", node.name(), [&] {
            action.definition.run({pos, node, objects_, foreseen ? &drawn.found : nullptr});
        });
    }
}

Foresight PeriodicActions::foresee(const Action& action, MapReader& reader, Pos pos, const Node& node) {
    if (!action.definition.foresee) return {};
    // A test that fails leaves the firing to tell, where the failure is logged.
    try {
        return action.definition.foresee(reader, pos, node);
    } catch (...) {
        return {};
    }
}

bool PeriodicActions::fires(const Action& action, Pos pos, const Node& node) const {
    return action.nodes.contains(node.kind().id) &&
           (action.definition.neighbours.empty() ||
            lies_around(action.neighbours, pos, [&](Pos near) { return map_.cell(near).kind; }));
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

}  // namespace ostwyn
