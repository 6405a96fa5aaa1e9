/*
 * Puts bars over players and furnaces as entities whose texture is named after a level. Gauges
 * registers both kinds and hooks joins and placements; from then on a bar refreshes itself in its
 * own step and removes itself once what it measures is gone. A health bar is attached to its
 * player and holds the player handle, while a furnace bar stands still and knows its furnace only
 * by position, which is also what it saves.
 */
#include "mods/default/furnace.h"
#include "mods/gauges/gauges.h"

namespace ostwyn::gauges {
namespace {

constexpr const char* hp_bar = "gauges:hp_bar";
constexpr const char* furnace_bar = "gauges:furnace_bar";
constexpr int full_level = 20;
constexpr int percent_per_level = 100 / full_level;

std::vector<std::string> level_image(int level) {
    return {concat(level, ".png")};
}

class HealthBar : public Entity {
public:
    Player wielder;

private:
    void on_step(double /*seconds*/) override {
        if (!wielder) return object.remove();
        object.set_textures(level_image(wielder.hp()));
    }
};

class FurnaceBar : public Entity {
public:
    explicit FurnaceBar(const Map& map) : map_(map) {}

    std::optional<Pos> wielder;

private:
    // The text is what saved_state wrote, or what add_furnace_gauge passes for a new bar. Text
    // without a position leaves `wielder` empty, and the next step then removes the bar.
    void on_activate(std::string_view saved, double /*seconds_stored*/) override {
        wielder = deserialize(saved).value_or(Value()).pos();
    }

    std::string saved_state() const override { return serialize(wielder); }

    void on_step(double /*seconds*/) override {
        if (!wielder || map_.cell(*wielder).kind == air_id) return object.remove();
        object.set_textures(level_image(level()));
    }

    // Rounds up, so a burnt percentage of 1 already gives (1 + 4) / 5 = level 1, and 96 gives 20.
    // It reads `wielder` unchecked, so on_step has to test it first.
    int level() const {
        const Metadata* furnace = map_.find_meta(*wielder);
        if (furnace == nullptr || !default_::is_burning(*furnace)) return 0;
        return (default_::burnt_percent(*furnace) + percent_per_level - 1) / percent_per_level;
    }

    const Map& map_;
};

Appearance bar_of_size(Vec2 size) {
    return {.visual = Visual::sprite, .textures = level_image(full_level), .size = size};
}

}  // namespace

Gauges::Gauges(Engine& engine) : objects_(engine.objects) {
    // Every join makes a new health bar, so none is stored.
    objects_.register_entity(hp_bar, {.appearance = bar_of_size({1, 1.0 / 16}),
                                      .body = {.box = {}},
                                      .stored = false,
                                      .make = behaviour<HealthBar>()});
    objects_.register_entity(furnace_bar, {.appearance = bar_of_size({14.0 / 16, 1.0 / 20}),
                                           .body = {.box = {}},
                                           .make = behaviour<FurnaceBar>(engine.map)});

    engine.players.on_join.add([this](const Player& player) { add_HP_gauge(player); });
    engine.actions.on_place.add([this](Placement& placed) { add_furnace_gauge(placed.pos, placed.node); });
}

void Gauges::add_HP_gauge(const Player& player) {
    const Object bar = objects_.spawn(hp_bar, player.position());
    if (!bar) return;
    bar.attach_to(player, {0, 9, 0});
    // Has to be set before the bar's first step, which removes a bar without a player.
    bar.entity<HealthBar>()->wielder = player;
}

void Gauges::add_furnace_gauge(Pos pos, const Node& placed) {
    if (placed.name() != "default:furnace" && placed.name() != "default:furnace_active") return;
    const Vec3 place = pos.above().centre();
    // The bar of an earlier furnace is still there if no step has found the cell empty.
    for (const Object& object : objects_.within(place, 0))
        if (object.kind() == furnace_bar) object.remove();
    objects_.spawn(furnace_bar, place, serialize(pos));
}

}  // namespace ostwyn::gauges
