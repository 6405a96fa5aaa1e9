/*
 * Sets up the whole package: farmland and hoes first, then the seeds hidden in the base grasses,
 * then the crops, and last the produce with its recipes. The base package's grasses must be
 * registered beforehand, because their definitions are copied and altered.
 */
#include "mods/farming/farming.h"

namespace ostwyn::farming {
namespace {

/// Takes over one of the base package's grasses, which from now on waves and may yield a seed instead.
void hide_seeds_in(Items& items, const std::string& name, Drop::Entry seed, const char* otherwise) {
    // Working on a copy keeps everything the base package defined except the waving and the drop.
    ItemDef grass = items.kind(name);
    grass.waving = true;
    grass.drop = Drop::one_of({std::move(seed), {otherwise}});
    items.register_node(":" + name, std::move(grass));
}

void register_produce(Engine& engine) {
    Items& items = engine.items;
    items.register_craft_item("farming:wheat", {.description = "Wheat", .image = "farming_wheat.png"});
    items.register_craft_item("farming:flour", {.description = "Flour", .image = "farming_flour.png"});
    items.register_craft_item(
        "farming:bread",
        {.description = "Bread", .image = "farming_bread.png", .on_use = engine.actions.eat(4)});
    items.register_craft_item("farming:string", {.description = "String", .image = "farming_string.png"});

    constexpr const char *wheat = "farming:wheat", *string = "farming:string";
    // Four wheat make one flour, and one flour bakes into one bread.
    engine.recipes.add_shapeless("farming:flour", {wheat, wheat, wheat, wheat});
    engine.recipes.add_cooking("farming:bread", "farming:flour", 15);
    engine.recipes.add_shaped("wool:white", {{string, string}, {string, string}});
}

}  // namespace

Farming::Farming(Engine& engine) : engine_(engine) {
    register_farmland();
    register_hoes();

    // Grass of any of the five sizes falls back to the smallest, whereas jungle grass falls back
    // to itself.
    for (int size = 1; size <= 5; ++size)
        hide_seeds_in(engine.items, concat("default:grass_", size), {"farming:seed_wheat", 5},
                      "default:grass_1");
    hide_seeds_in(engine.items, "default:junglegrass", {"farming:seed_cotton", 8}, "default:junglegrass");

    register_crops();
    register_produce(engine);
}

}  // namespace ostwyn::farming
