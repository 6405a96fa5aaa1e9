#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/actions/chat.h"
#include "engine/actions/detached_inventories.h"
#include "engine/actions/input.h"
#include "engine/actions/platform_commands.h"
#include "engine/actions/players.h"
#include "engine/core/crew.h"
#include "engine/core/facing.h"
#include "engine/items/recipes.h"
#include "engine/packages.h"
#include "engine/rules/liquids.h"
#include "engine/rules/rules.h"
#include "engine/storage/world_files.h"
#include "engine/terrain/terrain.h"
#include "engine/ui/image.h"

namespace ostwyn {

class Database;
class World;

struct EngineOptions {
    std::filesystem::path world_folder, mods_folder;
    Config config;
    /// For a new world; one that exists keeps its own.
    std::uint64_t seed = 1;
    bool flat = false;
    /// The seed of `Engine::random`.
    std::uint64_t random_seed = 1;
    /// Whether terrain is generated and routine saves are written on other threads, so that no step waits for
    /// them. Without that, the same input always gives the same game.
    bool background_work = false;
    /// Blocks within this many of a player's block are kept loaded, as well as the active area.
    int view_range = 0;
    /// Threads that share out the engine's own work, besides the game's.
    int crew_threads = Crew::suggested_threads();
    Log::Sink log;
};

/// Owns the platform's facilities and steps them. All of it belongs to one thread, which lends `crew` the
/// engine's own work while it waits.
class Engine {
public:
    /// Opens or creates the world. Throws when it is in use, unreadable or of a newer format.
    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Saves nothing: to end without `stop` is to crash.
    ~Engine();

    /// Loads the packages and runs the deferred calls of delay 0. Throws when a package fails to load.
    void start(const std::vector<PackageEntry>& load_order);
    /// Lets `step_seconds` pass.
    void step();
    /// Brings the loaded and active area up to date with where the players are, without time passing.
    void follow_players();
    /// To be called before messages leave for the players. If a world file was written, it waits for the save
    /// that records it, so that nobody is told what a crash could undo. False while that save fails: the
    /// messages should then be held back.
    bool settle();
    /// Lets the players leave and saves. False when that save failed.
    bool stop();

    Log log;
    Config config;
    /// The game's general random source.
    Random random;
    Clock clock;
    Crew crew;

private:
    std::unique_ptr<Database> database_;

public:
    Items items;
    Recipes recipes;
    Map map;
    Terrain terrain;
    Objects objects;
    Effects effects;
    ActiveArea active_area;
    Rules rules;
    DroppedItems dropped_items;
    FallingNodes falling_nodes;
    Liquids liquids;
    Protection protection;
    Privileges privileges;
    Chat chat;
    PlatformCommands platform_commands;
    DetachedInventories detached;
    Screens screens;
    Transfers transfers;
    Actions actions;
    Players players;
    Input input;
    WorldFiles files;
    Packages packages;

private:
    std::unique_ptr<World> world_;
};

namespace detail {
template <class Need>
decltype(auto) needed(Engine& engine) {
    if constexpr (std::is_pointer_v<Need>)
        return engine.packages.find<std::remove_pointer_t<Need>>();
    else
        return engine.packages.get<Need>();
}
}  // namespace detail

/// The line of a load order for a package whose constructor takes the engine and the packages that it calls,
/// which must come earlier. A pointer stands for one that may be absent: package<Hud, Armor*>("hud").
template <class Loaded, class... Needs>
PackageEntry package(std::string folder) {
    return {std::move(folder),
            [](Engine& engine) { return std::make_unique<Loaded>(engine, detail::needed<Needs>(engine)...); },
            &typeid(Loaded)};
}

}  // namespace ostwyn
