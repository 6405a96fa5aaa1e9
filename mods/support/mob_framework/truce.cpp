#include "mods/support/mob_framework/truce.h"

namespace ostwyn::mob_framework {
namespace {

constexpr double seconds_after_respawn = 60;
constexpr double radius_around_spawn_point = 48;
/// Dawn and dusk count as day while the sky is at least this bright.
constexpr int least_daylight = 7;

}  // namespace

Truce::Truce(Engine& engine) : engine_(engine) {
    engine.players.on_respawn.add([this](const Respawn& respawn) {
        spared_until_[respawn.player.id()] = engine_.clock.game_time() + seconds_after_respawn;
    });
    engine.players.on_leave.add([this](const Player& player) { spared_until_.erase(player.id()); });
}

bool Truce::covers(const Player& player) {
    const auto spared = spared_until_.find(player.id());
    if (spared != spared_until_.end() && engine_.clock.game_time() < spared->second) return true;
    return engine_.clock.daylight() >= least_daylight &&
           distance(player.position(), spawn_point()) <= radius_around_spawn_point;
}

Vec3 Truce::spawn_point() {
    if (!spawn_point_) spawn_point_ = parse_pos(engine_.config.text("static_spawnpoint").value_or(""));
    if (!spawn_point_) spawn_point_ = engine_.terrain.spawn_cell().centre();
    return *spawn_point_;
}

}  // namespace ostwyn::mob_framework
