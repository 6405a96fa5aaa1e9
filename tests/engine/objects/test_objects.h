#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/objects/objects.h"
#include "tests/engine/map/test_map.h"

namespace ostwyn {

inline void PrintTo(Vec3 point, std::ostream* out) {
    *out << pos_text(point);
}

MATCHER_P(IsAt, point, "") {
    return distance(arg, point) < 1e-6;
}

inline auto at(double x, double y, double z) {
    return IsAt(Vec3{x, y, z});
}

/// An entity that does what a test tells it to, and keeps the text with which it was activated.
struct Puppet : Entity {
    void on_activate(std::string_view saved, double seconds_stored) override {
        text = saved;
        away = seconds_stored;
        if (saved == "leave at once") object.remove();
        if (saved == "unreadable") {
            text.clear();
            throw std::runtime_error("cannot read this");
        }
    }
    void on_step(double /*seconds*/) override {
        ++steps;
        if (stepping) stepping();
    }
    void on_punch(const Punch& /*punch*/) override {
        if (punched) punched();
    }
    void on_deactivate() override {
        if (leaving) leaving();
    }
    std::string saved_state() const override {
        if (text == "tongue-tied") throw std::runtime_error("no words");
        return text;
    }

    std::string text;
    double away = 0;
    int steps = 0;
    std::function<void()> stepping, punched, leaving;
};

inline Puppet& puppet(const Object& object) {
    return *object.entity<Puppet>();
}

/// The test map with objects on it, and damage on. The ground's top is at y -0.5.
struct TestObjects : TestMap {
    TestObjects() {
        config.set("enable_damage", "true");
        objects.register_entity("puppet", {.make = behaviour<Puppet>()});
    }

    Object spawn(Vec3 position = {}, std::string_view saved = "") {
        return objects.spawn("puppet", position, saved);
    }
    Player join(std::string name, Vec3 position = {0, -0.5, 0}) {
        return objects.add_player({.name = std::move(name), .position = position});
    }

    Config config;
    Crew crew{2};
    Objects objects{items, map, clock, config, log, crew};
};

}  // namespace ostwyn
