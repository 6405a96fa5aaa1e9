/*
 * Registers the items that creatures leave, the web node and the recipes that turn some items into
 * others. The names are shared with other packages, which refer to them as plain strings in their
 * drops and when laying webs, so renaming one here means changing it there too. The constants
 * below keep the names equal between registration and recipes.
 */
#include "mods/drosk/drosk_materials/drosk_materials.h"

namespace ostwyn::drosk_materials {
namespace {

struct Food {
    const char *name, *description;
    // Handed to actions.eat as it stands. A negative value makes the food harmful, as with raw
    // worm flesh at -1, which roasting turns into 3.
    int health;
};

constexpr Food foods[] = {
    {"duck_legs", "Duck Legs", 2},
    {"roasted_duck_legs", "Roasted Duck Legs", 4},
    {"worm_flesh", "Worm Flesh", -1},
    {"roasted_worm_flesh", "Roasted Worm Flesh", 3},
};

constexpr const char* claw = "drosk_materials:mantis_claw";
constexpr const char* sword = "drosk_materials:mantis_sword";
constexpr const char* energy = "drosk_materials:life_energy";
constexpr const char* globe = "drosk_materials:energy_globe";
constexpr const char* web = "drosk_materials:web";

void register_items(Items& items, Actions& actions) {
    // The short name serves twice: duck_legs becomes the item drosk_materials:duck_legs and the
    // image duck_legs.png. A new row therefore needs an image of that name.
    for (const auto& [name, description, health] : foods)
        items.register_craft_item(concat("drosk_materials:", name), {.description = description,
                                                                     .image = concat(name, ".png"),
                                                                     .groups = {{"meat", 1}, {"eatable", 1}},
                                                                     .on_use = actions.eat(health)});

    items.register_craft_item(claw, {.description = "Mantis Claw", .image = "mantis_claw.png"});
    // The interval also sets the wear in process_weapon: at 0.7 seconds the sword stands about 107
    // punches against the framework's creatures. The 100 uses belong to digging.
    const ToolCapabilities blade{
        .full_punch_interval = 0.7,
        .max_drop_level = 1,
        .digs = {{"fleshy", {.seconds = {{2, 1.0}, {3, 0.4}}, .uses = 100, .max_level = 1}}},
        .damage = {{"fleshy", 8}}};
    items.register_tool(sword, {.description = "Mantis Sword", .image = "mantis_sword.png", .tool = blade});
    items.register_craft_item(energy, {.description = "Life Energy", .image = "life_energy.png"});
    items.register_craft_item(globe, {.description = "Energy Globe", .image = "energy_globe.png"});
}

/// A liquid that never spreads, so that it holds back whoever is caught in it.
void register_web(Items& items) {
    // Source and flowing form are both the web itself, so no second node is needed. It is in the
    // group liquid but not in water, so creatures take no water damage in it and floating ones do
    // not rise.
    const Liquid sticky{.kind = Liquid::Kind::source,
                        .source = web,
                        .flowing = web,
                        .viscosity = 20,
                        .range = 0,
                        .renews = false};
    items.register_node(web, {.description = "Web",
                              .image = "web.png",
                              .groups = {{"flammable", 1}, {"snappy", 1}, {"liquid", 1}},
                              .form = Form::plant,
                              .tiles = {"web.png"},
                              .light_passes = true,
                              .walkable = false,
                              .liquid = sticky,
                              .drop = Drop::nothing()});
}

void add_recipes(Recipes& recipes) {
    // Two claws above a stick, all in the middle column.
    recipes.add_shaped(sword, {{"", claw, ""}, {"", claw, ""}, {"", "default:stick", ""}});
    recipes.add_shaped(globe, {{energy, energy, energy}, {energy, energy, energy}, {energy, energy, energy}});
    // The result comes first and the raw item second.
    recipes.add_cooking("drosk_materials:roasted_worm_flesh", "drosk_materials:worm_flesh");
    recipes.add_cooking("drosk_materials:roasted_duck_legs", "drosk_materials:duck_legs");
}

}  // namespace

DroskMaterials::DroskMaterials(Engine& engine) {
    register_items(engine.items, engine.actions);
    register_web(engine.items);
    add_recipes(engine.recipes);
}

}  // namespace ostwyn::drosk_materials
