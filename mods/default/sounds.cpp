/*
 * Builds sound sets in layers, where an entry that is already set beats what comes later: the
 * caller's own first, then the material's, then the general defaults. Hard materials end in
 * `node_sound_defaults`, while soft ones bring their own place sound and never reach it.
 */
#include "mods/default/sounds.h"

namespace ostwyn::default_ {
namespace {

// An entry that both sides lack stays unset. Snow shows the order: its footstep at 0.25 is kept,
// and dirt's at 1.0 is not used.
NodeSounds filled(NodeSounds own, const NodeSounds& usual) {
    for (const auto entry : {&NodeSounds::footstep, &NodeSounds::dig, &NodeSounds::dug, &NodeSounds::place})
        if (!(own.*entry)) own.*entry = usual.*entry;
    return own;
}

NodeSounds hard_material(NodeSounds own, const Sound& footstep, const Sound& dug) {
    // Footstep and dug are set by the inner call, so the defaults can add no more than the place
    // sound.
    return node_sound_defaults(filled(std::move(own), {.footstep = footstep, .dug = dug}));
}

NodeSounds soft_material(NodeSounds own, const Sound& footstep, const Sound& dug) {
    return filled(std::move(own),
                  {.footstep = footstep, .dug = dug, .place = Sound{"default_place_node", 1.0}});
}

}  // namespace

NodeSounds node_sound_defaults(NodeSounds own) {
    return filled(std::move(own), {.footstep = Sound{"", 1.0},
                                   .dug = Sound{"default_dug_node", 0.25},
                                   .place = Sound{"default_place_node_hard", 1.0}});
}

NodeSounds node_sound_stone_defaults(NodeSounds own) {
    return hard_material(std::move(own), {"default_hard_footstep", 0.5}, {"default_hard_footstep", 1.0});
}

NodeSounds node_sound_dirt_defaults(NodeSounds own) {
    return soft_material(std::move(own), {"default_dirt_footstep", 1.0}, {"default_dirt_footstep", 1.5});
}

NodeSounds node_sound_sand_defaults(NodeSounds own) {
    return soft_material(std::move(own), {"default_sand_footstep", 0.5}, {"default_sand_footstep", 1.0});
}

NodeSounds node_sound_wood_defaults(NodeSounds own) {
    return hard_material(std::move(own), {"default_wood_footstep", 0.5}, {"default_wood_footstep", 1.0});
}

NodeSounds node_sound_leaves_defaults(NodeSounds own) {
    // The dig sound is filled in beforehand because `soft_material` has no parameter for it; a dig
    // sound from the caller still wins.
    return soft_material(filled(std::move(own), {.dig = Sound{"default_dig_crumbly", 0.4}}),
                         {"default_grass_footstep", 0.35}, {"default_grass_footstep", 0.85});
}

NodeSounds node_sound_glass_defaults(NodeSounds own) {
    return hard_material(std::move(own), {"default_glass_footstep", 0.5}, {"default_break_glass", 1.0});
}

}  // namespace ostwyn::default_
