#pragma once

#include "engine/items/definition.h"

// The node sounds of each material. Every builder fills only the entries that its caller left out.
namespace ostwyn::default_ {

NodeSounds node_sound_defaults(NodeSounds own = {});
NodeSounds node_sound_stone_defaults(NodeSounds own = {});
NodeSounds node_sound_dirt_defaults(NodeSounds own = {});
NodeSounds node_sound_sand_defaults(NodeSounds own = {});
NodeSounds node_sound_wood_defaults(NodeSounds own = {});
NodeSounds node_sound_leaves_defaults(NodeSounds own = {});
NodeSounds node_sound_glass_defaults(NodeSounds own = {});

}  // namespace ostwyn::default_
