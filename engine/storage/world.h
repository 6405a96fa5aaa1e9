#pragma once

#include <cstdint>

#include "engine/rules/liquids.h"
#include "engine/storage/block_store.h"
#include "engine/storage/entity_store.h"
#include "engine/storage/player_store.h"
#include "engine/storage/records.h"
#include "engine/storage/views.h"
#include "engine/storage/world_files.h"

namespace ostwyn {

/// Keeps the part of the world that players are in alive and the rest in the database, and saves the whole as
/// of one moment.
class World {
public:
    /// What holds the world's state while the server runs.
    struct Parts {
        Log& log;
        Clock& clock;
        Items& items;
        Map& map;
        Terrain& terrain;
        Objects& objects;
        ActiveArea& active_area;
        Liquids& liquids;
        Privileges& privileges;
        Players& players;
        WorldFiles& files;
        Crew& crew;
    };

    /// Restores the clock and the privileges. No block loads before `open_map`.
    World(Database& database, Parts parts, bool in_background, int view_range);

    /// To be called once every kind, alias and ore is registered.
    void open_map();
    /// Loads what the players have come near, and wakes what has become active.
    void follow_players();
    /// The same, and stores the entities that are outside the active area.
    void begin_step();
    /// Unloads, and starts the routine save when that is due.
    void finish_step();

    /// Whether the database holds every change to a world file, after waiting for that.
    bool settle();
    /// The last save. False when it failed.
    bool close();

private:
    void wake(Pos block);
    void record_changes();
    bool clock_needs_saving() const;
    void save();
    bool files_are_saved() const;
    bool wait_for_saves();

    Parts parts_;
    bool in_background_;
    Records records_;
    /// The clock as of the last save. It is restored here, ahead of the stores that read the time.
    Clock saved_clock_;
    BlockStore blocks_;
    Views views_;
    EntityStore entities_;
    PlayerStore players_;

    int steps_since_routine_save_ = 0;
    /// The number of the save that records the last change to a world file.
    std::int64_t save_with_files_ = 0;
};

}  // namespace ostwyn
