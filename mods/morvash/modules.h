#pragma once

#include "mods/drosk/creatures/framework.h"

namespace ostwyn::morvash {

/// Wild and rideable horses have the same body as the other large animals.
inline constexpr Box large_animal_box{{-0.4, -0.01, -0.4}, {0.4, 1, 0.4}};

void register_beehive(Engine& engine);
void register_animals(creatures::Framework& framework);
/// The caught rat and bee, meat and honey.
void register_animal_items(Engine& engine);
void register_horses(Engine& engine);
void register_milk(Engine& engine);

/// An item that, when placed, becomes an entity of the same identifier. Creative mode uses it up too.
void register_release_item(Engine& engine, const std::string& name, std::string description,
                           std::string image);

}  // namespace ostwyn::morvash
