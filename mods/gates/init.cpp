#include "mods/gates/gates.h"

namespace ostwyn::gates {
namespace {

/// A gate stays open while an object is this near to the centre of the cell below it.
constexpr double clearance = 0.9;

/// A gate that faces the player is turned about, so that its wings swing away.
int turned_away(int param2, Pos gate, const Player& player) {
    const int towards_gate = facing_of(gate.centre() - player.position());
    return param2 == (towards_gate + 2) % 4 ? towards_gate : param2;
}

/// The rules of one kind of gate.
class Gate {
public:
    Gate(Engine& engine, const std::string& name, bool owner_only)
        : engine_(engine), map_(engine.map), closed_(name), open_(name + "_open"), owner_only_(owner_only) {}

    void toggle(Pos pos, const Player& player) const {
        if (!check_player_priv(pos, player)) return;
        const Node clicked = map_.node(pos);
        const Swing swing{player, clicked.name() == closed_, turned_away(clicked.param2, pos, player)};

        engine_.falling_nodes.update(swing_column(pos, {0, 1, 0}, swing));
        swing_column(pos.below(), {0, -1, 0}, swing);
    }

private:
    struct Swing {
        Player player;
        bool opening;
        int param2;
    };

    bool check_player_priv(Pos pos, const Player& player) const {
        return !owner_only_ || (player && map_.meta(pos).text("gates_owner") == player.name());
    }

    /// Opening passes through gates that are open already; closing ends at a closed one. A gate that is
    /// somebody else's is passed over. Gives the first cell beyond the column.
    Pos swing_column(Pos pos, Pos way, const Swing& swing) const {
        for (; map_.name(pos) == open_ || (swing.opening && map_.name(pos) == closed_); pos = pos + way) {
            if (!check_player_priv(pos, swing.player)) continue;
            if (swing.opening)
                open_gate(pos, swing.param2);
            else
                close_gate(pos, swing.param2);
        }
        return pos;
    }

    void open_gate(Pos pos, int param2) const { map_.swap(pos, map_.make_node(open_, param2)); }

    void close_gate(Pos pos, int param2) const {
        if (engine_.objects.within(pos.below().centre(), clearance).empty())
            map_.swap(pos, map_.make_node(closed_, param2));
    }

    Engine& engine_;
    Map& map_;
    std::string closed_, open_;
    bool owner_only_;
};

}  // namespace

void Gates::register_gate(const std::string& name, const SharedDef& shared, ItemDef open, ItemDef closed) {
    if (name.empty())
        return engine_.log.error(R"(GATES: in function "gates.register_gate": missing node name!)");

    if (shared.properties) {
        shared.properties(open);
        shared.properties(closed);
    }
    if (shared.open_on_rightclick) {
        const Gate gate(engine_, name, shared.only_placer_can_open);
        open.on_right_click = [gate](Pos pos, const Player& player) { gate.toggle(pos, player); };
        closed.on_right_click = open.on_right_click;
    }
    if (shared.only_placer_can_open) {
        closed.after_place = [&map = engine_.map](Placement& placed) {
            map.meta(placed.pos).set_text("gates_owner", placed.placer.name());
            map.meta(placed.pos).set_hover_text("Owned by " + placed.placer.name());
        };
    }
    engine_.items.register_node(name + "_open", std::move(open));
    engine_.items.register_node(name, std::move(closed));
}

void Gates::register_node(const std::string& name, const SharedDef& shared, ItemDef open, ItemDef closed,
                          const std::optional<std::string>& mode) {
    register_gate(name, shared, std::move(open), std::move(closed));
    if (mode) engine_.log.info(R"(GATES: in function "gates.register_node": 'mode' depreciated!)");
}

}  // namespace ostwyn::gates
