/*
 * Builds the creature framework under the mod's name first, then registers the items, animals and
 * recipes and logs the mod as loaded.
 */
#include "mods/morvash/modules.h"
#include "mods/morvash/morvash.h"

namespace ostwyn::morvash {

Morvash::Morvash(Engine& engine)
    : Framework(engine, {.mod = "morvash", .floats = true, .always_jumps = true}) {
    register_beehive(engine);
    register_animals(*this);
    register_animal_items(engine);
    register_horses(engine);
    register_milk(engine);
    engine.packages.log_loaded("morvash");
}

}  // namespace ostwyn::morvash
