#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/items/definition.h"
#include "engine/objects/player.h"

namespace ostwyn {

inline constexpr double default_hear_distance = 32;

struct PlayedSound {
    Sound sound;
    Vec3 position;
    double hear_distance = default_hear_distance;
    /// When true, the sound follows this object.
    Object source;
    /// When true, this player alone hears it, from no direction.
    Player listener;
};

/// Each particle draws its values evenly from these ranges.
struct ParticleSpawner {
    template <class T>
    struct Range {
        T min, max;
    };

    int amount = 1;
    /// The seconds over which they appear.
    double seconds = 0;
    Range<Vec3> position, velocity, acceleration;
    Range<double> lifetime{1, 1};
    /// In tenths of a node.
    Range<double> size{1, 1};
    std::string texture;
};

/// What players hear and see without its changing the world. A sound without a name is not played.
class Effects {
public:
    explicit Effects(Log& log) : log_(log) {}

    void play_at(Vec3 position, const Sound& sound, double hear_distance = default_hear_distance) {
        play({.sound = sound, .position = position, .hear_distance = hear_distance});
    }
    void play_on(const Object& source, const Sound& sound, double hear_distance = default_hear_distance) {
        play({.sound = sound,
              .position = source.position(),
              .hear_distance = hear_distance,
              .source = source});
    }
    void play_to(const Player& listener, const Sound& sound) {
        if (listener) play({.sound = sound, .position = listener.position(), .listener = listener});
    }
    void spawn_particles(const ParticleSpawner& spawner) { on_particles.fire(log_, spawner); }

    /// For whoever carries them to the players.
    Event<const PlayedSound&> on_sound{"sending a sound"};
    Event<const ParticleSpawner&> on_particles{"sending particles"};

private:
    void play(const PlayedSound& played) {
        if (!played.sound.name.empty()) on_sound.fire(log_, played);
    }

    Log& log_;
};

}  // namespace ostwyn
