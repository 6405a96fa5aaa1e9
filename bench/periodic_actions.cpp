// A second of the game's periodic actions around one player, against a walk over every active cell that draws
// wherever an action wants the kind. Both run the actions that they hit.

#include "engine/rules/periodic_actions.h"

#include "bench/bench.h"

namespace ostwyn::bench {
namespace {

// Holds the actions by their interval in steps, so that a block is walked once for all the actions
// that share one and each cell's kind is read once for them.
class PlainActions {
public:
    explicit PlainActions(Engine& engine) : engine_(engine) {
        for (const PeriodicAction& action : engine.rules.periodic_actions())
            by_interval_[steps_in(action.interval)].push_back(
                {action, engine.items.kinds(action.nodes), engine.items.kinds(action.neighbours)});
    }

    void step() {
        engine_.rules.on_step.fire(engine_.log, step_seconds);
        for (const auto& [interval, actions] : by_interval_) {
            std::int64_t turn = engine_.clock.steps();
            // Counting on from the clock spreads the blocks over the interval. With an interval of
            // 20 and the clock at 40, the 20th block is walked now and the 19th in the next step.
            for (const Pos block : engine_.active_area.blocks())
                if (++turn % interval == 0) walk(block, actions);
        }
    }

private:
    struct Action {
        PeriodicAction definition;
        KindSet nodes, neighbours;
    };

    void walk(Pos block, const std::vector<Action>& actions) {
        const Block& content = *engine_.map.find_block(block);
        for (int index = 0; index < block_volume; ++index) {
            const KindId kind = content.get(index).kind;
            // The chance is drawn only for a kind that the action wants. The kind was read before
            // any action ran, so one that changes the cell does not alter which others may hit it
            // in this walk.
            for (const Action& action : actions)
                if (action.nodes.contains(kind) && engine_.random.one_in(action.definition.chance))
                    run(action, cell_in_block(block, index));
        }
    }

    void run(const Action& action, Pos pos) {
        // Neighbours are looked at only after the draw has hit, which spares most cells the search
        // around them.
        if (has_neighbour(action, pos)) action.definition.run({pos, engine_.map.node(pos), engine_.objects});
    }

    bool has_neighbour(const Action& action, Pos pos) const {
        // The definition's own list is tested, not the set made from it: a list whose names match
        // no kind must stop the action, not free it of the condition.
        if (action.definition.neighbours.empty()) return true;
        for (const Pos near : Area::around(pos, 1))
            if (near != pos && action.neighbours.contains(engine_.map.cell(near).kind)) return true;
        return false;
    }

    Engine& engine_;
    std::map<std::int64_t, std::vector<Action>> by_interval_;
};

void periodic_actions(benchmark::State& state) {
    Game plain_game, our_game;
    PlainActions plain(plain_game.engine);
    const auto run_a_second = [](Game& game, auto step) {
        // The clock is moved by hand because the engine's own step is not run here, and the plain
        // walk takes its turns from the clock.
        for (auto steps = steps_in(1); steps > 0; --steps) {
            game.engine.clock.step();
            step();
        }
    };

    Race race(state);
    for (auto _ : state) {
        race.plain([&] { run_a_second(plain_game, [&] { plain.step(); }); });
        race.ours([&] { run_a_second(our_game, [&] { our_game.engine.rules.step(step_seconds); }); });
    }
}

BENCHMARK(periodic_actions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostwyn::bench
