#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"

namespace ostwyn::default_ {

inline constexpr int chest_slots = 32;

/// The `main` list of the node whose screen it is, above the viewer's own.
ui::Screen chest_formspec();
/// The same for the node at this position, to be shown by name.
ui::Screen get_locked_chest_formspec(Pos pos);

/// The six faces of a chest with this front.
std::vector<Tile> chest_tiles(const std::string& front);

/// The rules of a store that only those who pass `may_access` can touch. Refusals and transfers are logged,
/// with `noun` for what the store is.
InventoryRules guarded_store(Engine& engine, const std::string& noun,
                             std::function<bool(const Metadata&, const Player&)> may_access);

}  // namespace ostwyn::default_
