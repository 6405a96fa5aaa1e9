// What a moving player does to the ground.

#include <cmath>
#include <utility>

#include "mods/trail/trail.h"

namespace ostwyn::trail {
namespace {

/// Where a mark is looked for, or made.
enum class Layer {
    /// The node that the player stands on.
    ground,
    /// The cell of the feet, while they are near its floor.
    plant,
    /// The cell of the feet, at any height.
    water,
};

struct Footprint {
    Layer layer;
    std::string_view found, left;
    double chance = 1;
};

constexpr std::string_view flat_wheat = "trail:wheat_walked", walked_snow = "trail:snow_walked";

/// The first row that finds its node decides.
// clang-format off
constexpr Footprint footprints[] = {
    {Layer::ground, "default:dirt_with_grass",      "trail:dirt_with_grass_walked"},
    {Layer::ground, "trail:dirt_with_grass_walked", "trail:trail", TRACHA},
    {Layer::ground, "default:dirt",                 "trail:dirt_walked"},
    {Layer::ground, "default:sand",                 "trail:sand_walked"},
    {Layer::ground, "default:desert_sand",          "trail:desert_sand_walked"},
    {Layer::water,  "default:water_source",         "trail:water_source_swam"},
    {Layer::plant,  "farming:wheat_5",              flat_wheat},
    {Layer::plant,  "farming:wheat_6",              flat_wheat},
    {Layer::plant,  "farming:wheat_7",              flat_wheat},
    {Layer::plant,  "farming:wheat_8",              flat_wheat},
    {Layer::plant,  "snow:snow",                    walked_snow},
    {Layer::plant,  walked_snow,                    "snow:ice", ICECHA},
    {Layer::ground, "snow:snow_block",              "trail:snow_block_walked"},
    {Layer::ground, "trail:snow_block_walked",      "snow:ice", ICECHA},
};
// clang-format on

/// The cell in the player's column whose height is that of the feet plus the offset, rounded down.
Pos cell_at(Vec3 feet, double offset) {
    return cell_of(feet.with_y(std::floor(feet.y + offset)));
}

/// Nothing unless the probe falls into the very cell that would be marked: feet in the air leave no print,
/// and feet sunk into the ground must not overwrite what lies beneath it.
std::optional<Pos> touched_cell(Vec3 feet, Layer layer) {
    const Pos target = cell_at(feet, layer == Layer::ground ? -0.5 : 0.5);
    if (layer == Layer::water) return target;
    const Pos probe = cell_at(feet, layer == Layer::ground ? 0.4 : 1.2);
    return probe == target ? std::optional(target) : std::nullopt;
}

void make_mark(Engine& engine, Pos pos, const Footprint& print) {
    if (print.found == walked_snow) {
        // Snow that lies on a flag or on what else nobody could dig or build over does not freeze into it.
        if (!engine.items.can_be_changed(engine.map.cell(pos.below()).kind)) return;
        engine.map.set(pos.below(), print.left);
        engine.actions.dig(pos);
    } else {
        engine.map.set(pos, print.left, print.left == flat_wheat ? engine.random.between(0, 1) : 0);
    }
}

void tread(Engine& engine, Vec3 feet) {
    for (const Footprint& print : footprints) {
        const auto pos = touched_cell(feet, print.layer);
        if (!pos || engine.map.name(*pos) != print.found) continue;
        if (engine.random.fraction() <= print.chance) make_mark(engine, *pos, print);
        return;
    }
}

}  // namespace

void Trail::register_footprints() {
    engine_.players.on_join.add([this](const Player& player) { player_pos_previous_[player.name()] = {}; });
    engine_.players.on_leave.add([this](const Player& player) { player_pos_previous_.erase(player.name()); });
    engine_.rules.on_step.add([this](double) {
        if (engine_.random.fraction() >= FUNCHA) return;
        for (const Player& player : engine_.players.connected())
            if (engine_.random.fraction() <= FOOCHA) follow(player);
    });
}

void Trail::follow(const Player& player) {
    const auto record = player_pos_previous_.find(player.name());
    if (record == player_pos_previous_.end()) return;
    const Pos player_pos = cell_at(player.position(), 0.2);
    const Pos previous = std::exchange(record->second, player_pos);

    // Rising alone is no move, but landing is one.
    if (player_pos.x != previous.x || player_pos.y < previous.y || player_pos.z != previous.z)
        tread(engine_, player.position());
}

}  // namespace ostwyn::trail
