#pragma once

#include <chrono>
#include <thread>

#include "engine/storage/database.h"
#include "engine/storage/sqlite.h"
#include "tests/support/game_test.h"

namespace ostwyn {

/// An entity that keeps a text, and knows how long it was last stored.
struct Keeper : Entity {
    void on_activate(std::string_view saved, double seconds) override {
        text = saved;
        seconds_stored = seconds;
    }
    std::string saved_state() const override { return text; }

    std::string text;
    double seconds_stored = 0;
};

class StorageTest : public GameTest {
protected:
    static constexpr Pos far_away{2000, 1, 0};
    /// Longer than an unneeded block stays loaded.
    static constexpr double unloading_seconds = 40;

    StorageTest() {
        add_package("test", [this](Engine& engine) {
            engine.items.register_node("test:rock", {});
            engine.items.register_alias("mapgen_cobble", "test:rock");
            engine.terrain.on_generated.add([this](const NewChunk& chunk) { ++generated[chunk.area.min]; });
            if (!knows_everything) return;

            engine.items.register_node("test:box", {.on_timer = [this](Pos) {
                                           ++timers_fired;
                                           return false;
                                       }});
            engine.objects.register_entity("test:keeper", {.make = behaviour<Keeper>()});
            engine.objects.register_entity("test:spark", {.stored = false, .make = behaviour<Keeper>()});
        });
    }

    Object spawn_keeper(Pos pos, std::string_view text) {
        return engine().objects.spawn("test:keeper", pos.centre(), text);
    }
    Lines keepers() {
        Lines texts;
        for (const Object& keeper : entities("test:keeper")) texts.push_back(keeper.entity<Keeper>()->text);
        return texts;
    }

    /// Steps while other threads work, for as long as they may reasonably take.
    [[nodiscard]] bool step_patiently_until(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 30000; ++tries) {
            if (condition()) return true;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    sqlite::Connection open_database() const {
        return sqlite::Connection(options.world_folder / database_file);
    }
    /// Every commit fails for as long as the result lives.
    sqlite::Connection block_commits() const {
        sqlite::Connection connection = open_database();
        connection.execute("PRAGMA busy_timeout = 60000; BEGIN IMMEDIATE");
        return connection;
    }

    bool knows_everything = true;
    int timers_fired = 0;
    /// How often each chunk's callback ran, by its low corner.
    std::map<Pos, int> generated;
};

}  // namespace ostwyn
