#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/map/map.h"
#include "engine/map/map_reader.h"
#include "engine/objects/objects.h"
#include "engine/rules/active_area.h"

namespace ostwyn {

class Crew;
class PeriodicActions;

/// One run of a periodic action on one node.
struct Firing {
    Pos pos;
    Node node;
    const Objects& objects;
    /// What the action's test found ahead of time, where it still holds; else null.
    const std::any* foreseen = nullptr;

    /// The objects in the node's block and the 26 around it, without attached objects and dropped items.
    int objects_around() const { return objects.count_around(block_of(pos)); }
};

/// What a periodic action's test found ahead of time at a node.
struct Foresight {
    /// That `run` would do nothing there.
    bool idle = false;
    /// What `run` may take as found rather than work it out again, such as the answer of a search.
    std::any found;
};

struct PeriodicAction {
    ItemNames nodes;
    /// When given, one of the 26 cells around the node must hold one of these.
    ItemNames neighbours;
    /// Seconds.
    double interval = 1;
    /// In each interval it runs on one matching node in this many.
    int chance = 1;
    std::function<void(const Firing&)> run;
    /// When given, tells ahead of time whether `run` would do nothing at the node, and what it would find
    /// there. It runs on any thread while nothing writes, so it reads the map only through the reader, and of
    /// its own state only what no other node's firing changes. Where a firing before the node's turn changes
    /// a cell that it read, `run` is called after all, and without what it found.
    std::function<Foresight(MapReader& map, Pos pos, const Node& node)> foresee;
};

/// What happens as time passes.
class Rules {
public:
    Rules(const Items& items, Map& map, const Clock& clock, const Objects& objects, ActiveArea& active,
          Random& random, Log& log, Crew& crew);
    ~Rules();

    /// Each active block has its turn once in every interval, at a step of its own, so the work is spread
    /// evenly.
    void add_periodic_action(PeriodicAction action);
    /// Calls once, in the first step by which so many seconds have passed. Pending calls are not saved.
    void after(double seconds, std::function<void()> call);

    /// Every step, with its length in seconds.
    Event<double> on_step{"a per-step callback"};

    // The rest is for the engine.

    /// Runs the deferred calls, the per-step callbacks, the node timers and the periodic actions, once the
    /// clock has stepped.
    void step(double seconds);
    /// Runs the deferred calls that are due without any time passing.
    void run_due_calls();
    /// In no particular order.
    std::vector<PeriodicAction> periodic_actions() const;

private:
    struct DeferredCall {
        std::int64_t deferred_in_step;
        std::function<void()> call;
    };

    void run_calls_deferred_before(std::int64_t step);
    void note_change(Pos block);
    void review_changed_blocks();
    void run_timers(double seconds);

    Map& map_;
    const Clock& clock_;
    const ActiveArea& active_;
    Log& log_;
    std::unique_ptr<PeriodicActions> periodic_;
    /// By the step at which they are due.
    std::multimap<std::int64_t, DeferredCall> deferred_;
    /// Blocks in which there may be more to do than before, or less.
    std::vector<Pos> changed_;
    std::set<Pos> blocks_with_timers_;
};

}  // namespace ostwyn
