/*
 * Wires the platform's parts together and drives them through loading, steps, settling and
 * closing. The parts hold no order of their own: the sequence of calls in `start`, `step` and
 * `stop` sets it, with the world opening, framing and closing the work of the others.
 */
#include "engine/engine.h"

#include "engine/storage/world.h"

namespace ostwyn {

// Members are initialised in the order of their declaration in the class, whatever this list says,
// so a part must be declared after those it takes. `terrain` reads its seed and flatness from the
// database rather than from the options, because an existing world keeps its own.
// `options.world_folder` is needed twice and so is not moved.
Engine::Engine(EngineOptions options)
    : log(std::move(options.log)),
      config(std::move(options.config)),
      random(options.random_seed),
      crew(options.crew_threads),
      database_(std::make_unique<Database>(options.world_folder, TerrainChoice{options.seed, options.flat})),
      recipes(items),
      map(items, clock, log),
      terrain(items, database_->terrain().seed, database_->terrain().flat),
      objects(items, map, clock, config, log, crew),
      effects(log),
      rules(items, map, clock, objects, active_area, random, log, crew),
      dropped_items(items, map, objects),
      falling_nodes(items, map, objects, dropped_items, random),
      liquids(items, map),
      protection(log),
      chat(objects, privileges, log),
      platform_commands(items, objects, dropped_items, privileges, chat, log),
      detached(items, dropped_items),
      screens(map, log),
      transfers(items, recipes, map, screens, detached, dropped_items, log),
      actions(items, map, effects, dropped_items, falling_nodes, protection, screens, random, log),
      players(map, terrain, objects, dropped_items, detached, screens, privileges, config, log),
      input(items, map, dropped_items, actions, screens, transfers, chat, log),
      files(options.world_folder, *database_, log),
      packages(std::move(options.mods_folder), config, log),
      world_(std::make_unique<World>(*database_,
                                     World::Parts{log, clock, items, map, terrain, objects, active_area,
                                                  liquids, privileges, players, files, crew},
                                     options.background_work, options.view_range)) {}

Engine::~Engine() {
    // First, while everything that a package may touch on its way out still stands.
    packages.unload();
}

void Engine::start(const std::vector<PackageEntry>& load_order) {
    // Due calls come last, when the packages are loaded and the map is open.
    packages.load(*this, load_order);
    world_->open_map();
    rules.run_due_calls();
}

void Engine::step() {
    world_->begin_step();
    // The clock moves first, so that objects and rules work with the new time. The finishing calls
    // wait until objects, rules and liquids have all had their turn.
    clock.step();
    objects.step(step_seconds);
    rules.step(step_seconds);
    liquids.step(step_seconds);
    objects.finish_step();
    map.finish_step();
    world_->finish_step();
}

void Engine::follow_players() {
    world_->follow_players();
}

bool Engine::settle() {
    // A package may have changed a crafting grid.
    for (const Player& player : players.connected()) transfers.show_craft_result(player);
    return world_->settle();
}

bool Engine::stop() {
    // Players leave before the world closes, so that what their leaving changes can still be
    // saved.
    for (const Player& player : players.connected()) players.leave(player);
    return world_->close();
}

}  // namespace ostwyn
