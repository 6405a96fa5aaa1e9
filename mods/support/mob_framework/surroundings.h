#pragma once

#include <algorithm>

#include "engine/engine.h"

// Small questions that the framework's modules all ask.
namespace ostwyn::mob_framework {

/// This far from every player, a creature may appear or vanish.
inline constexpr double unnoticed_distance = 20;

inline bool is_player_within(const Objects& objects, Vec3 position, double radius) {
    return std::ranges::any_of(objects.within(position, radius), &Object::is_player);
}

inline Box box_of(const Object& object) {
    return object.body().box.shifted(object.position());
}

inline Vec3 middle_of(const Object& object) {
    const Box box = box_of(object);
    return (box.min + box.max) * 0.5;
}

/// The cell that an object stands in, rather than on.
inline Pos feet_of(const Object& object) {
    return cell_of(object.position().raised(object.body().box.min.y + 0.4));
}

inline double number_between(Random& random, double low, double high) {
    return low + (high - low) * random.fraction();
}

inline bool happens(Random& random, double chance) {
    return random.fraction() < chance;
}

}  // namespace ostwyn::mob_framework
