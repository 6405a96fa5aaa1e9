#pragma once

#include "mods/default/default.h"

// The base package's modules that keep no state. Only its entry calls them.
namespace ostwyn::default_ {

void register_growth(Engine& engine);
void register_nodes(Items& items);
void register_plants(Engine& engine);
void register_liquids(Items& items);
void register_sign(Engine& engine);
void register_chests(Engine& engine);
void register_furnace(Engine& engine);
void register_snow(Engine& engine);
void register_tools(Items& items);
void register_craftitems(Items& items);
void register_crafting(Recipes& recipes);
void register_mapgen(Engine& engine);
void register_decoration(Engine& engine);

}  // namespace ostwyn::default_
