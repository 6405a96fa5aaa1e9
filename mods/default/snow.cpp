/*
 * Registers ice, the snow layer and the snow block, which share the "melts" group but differ in
 * what they melt to. Layer and block use one set of sounds, and the layer also turns grass beneath
 * it snowy. Its callback holds a reference to the map, which must outlive the item.
 */
#include "mods/default/modules.h"

namespace ostwyn::default_ {

void register_snow(Engine& engine) {
    // Takes the dirt sounds and replaces footstep and dug, so dirt supplies just the place sound
    // here. The dig entry stays unset, as neither side gives one.
    const NodeSounds crunching = node_sound_dirt_defaults(
        {.footstep = Sound{"default_snow_footstep", 0.25}, .dug = Sound{"default_snow_footstep", 0.75}});

    // Ice and the full block leave a water source, whereas the thin layer below leaves flowing
    // water.
    engine.items.register_node("default:ice", {.description = "Ice",
                                               .groups = {{"cracky", 3}, {"melts", 1}},
                                               .tiles = {"default_ice.png"},
                                               .light_passes = true,
                                               .ground = true,
                                               .melts_to = "default:water_source",
                                               .sounds = node_sound_glass_defaults()});
    ItemDef layer{.description = "Snow",
                  .image = "default_snowball.png",
                  .groups = {{"crumbly", 3}, {"falling_node", 1}, {"melts", 1}, {"float", 1}},
                  .form = Form::levelled,
                  .tiles = {"default_snow.png"},
                  .level = 7,
                  .light_passes = true,
                  .replaceable = true,
                  .ground = true,
                  .melts_to = "default:water_flowing",
                  .sounds = crunching};
    // Runs when a layer comes into being and changes the node beneath only if it is plain grassy
    // dirt; other ground, including dirt that is already snowy, stays as it is.
    layer.on_construct = [&map = engine.map](Pos pos) {
        if (map.name(pos.below()) == "default:dirt_with_grass")
            map.set(pos.below(), "default:dirt_with_snow");
    };
    engine.items.register_node("default:snow", std::move(layer));
    engine.items.register_alias("snow", "default:snow");
    engine.items.register_node("default:snowblock", {.description = "Snow Block",
                                                     .groups = {{"crumbly", 3}, {"melts", 1}},
                                                     .tiles = {"default_snow.png"},
                                                     .ground = true,
                                                     .melts_to = "default:water_source",
                                                     .sounds = crunching});
}

}  // namespace ostwyn::default_
