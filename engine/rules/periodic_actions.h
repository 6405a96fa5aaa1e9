#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/crew.h"
#include "engine/rules/rules.h"

namespace ostwyn {

/// The first whole number of steps that lasts so long.
std::int64_t steps_in(double seconds);

/// Runs the periodic actions. It knows which active blocks hold a kind that an action wants, so a step looks
/// only at those of them whose turn it is.
class PeriodicActions {
public:
    PeriodicActions(const Items& items, Map& map, const Objects& objects, Random& random, Log& log,
                    Crew& crew);

    void add(PeriodicAction action) { added_.push_back(std::move(action)); }
    std::vector<PeriodicAction> all() const;
    /// Takes in the actions and the kinds that have been registered since the last call. True when there were
    /// any: every active block is then due for a review.
    bool catch_up();
    /// Notes what a block holds now; `content` is null for one that is not active or not loaded.
    void review(Pos block, const Block* content);
    void run(std::int64_t step);

private:
    struct Action {
        PeriodicAction definition;
        KindSet nodes, neighbours;
    };

    /// The actions that share an interval.
    struct Round {
        std::vector<Action> actions;
        KindSet nodes;
        /// The blocks that hold one of those kinds, by the step of the interval at which they have their
        /// turn.
        std::set<std::pair<std::int64_t, Pos>> turns;
    };

    /// A drawn cell, as the world was before the step's first firing.
    struct Drawn {
        int index;
        Node node;
        bool fires;
        /// The box of the cells that telling whether it fires read.
        Area read;
        /// What the action's own test found.
        std::any found;
    };

    /// An action's turn on a block, with the cells that it drew.
    struct Turn {
        const Action* action;
        Pos block;
        /// As the step found it; read only before any firing.
        const Block* content;
        std::vector<Drawn> drawn;
        /// The box of all that the cells' tests read.
        Area read{{0, 0, 0}, {-1, -1, -1}};
    };

    void foresee(Turn& turn, Random& random) const;
    void run_on_block(const Turn& turn);
    static Foresight foresee(const Action& action, MapReader& reader, Pos pos, const Node& node);
    static bool lies_around_block(MapReader& reader, const KindSet& kinds, Pos block);
    bool fires(const Action& action, Pos pos, const Node& node) const;
    static std::vector<int> draw_cells(const Action& action, const Block& content, Random& random);

    const Items& items_;
    Map& map_;
    const Objects& objects_;
    Random& random_;
    Log& log_;
    Crew& crew_;
    std::vector<PeriodicAction> added_;
    std::size_t known_items_ = 0;
    /// By their interval in steps.
    std::map<std::int64_t, Round> rounds_;
};

}  // namespace ostwyn
