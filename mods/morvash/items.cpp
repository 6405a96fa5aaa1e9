// The beehive, caught animals and foods.

#include "mods/default/sounds.h"
#include "mods/morvash/modules.h"

namespace ostwyn::morvash {
namespace {

constexpr double cook_time = 5;

constexpr char beehive[] = "morvash:uley";
/// The text of a beehive item whose bee is out.
constexpr char hive_without_bee[] = "empty";

void register_food(Engine& engine, std::string_view name, std::string description, std::string image,
                   int health, std::string replacement = "") {
    engine.items.register_craft_item(name, {.description = std::move(description),
                                            .image = std::move(image),
                                            .on_use = engine.actions.eat(health, std::move(replacement))});
}

}  // namespace

void register_release_item(Engine& engine, const std::string& name, std::string description,
                           std::string image) {
    ItemDef item{.description = std::move(description), .image = std::move(image)};
    item.on_place = [&objects = engine.objects, name](const Player& player, const PointedNode& at) {
        if (objects.spawn(name, at.above.centre())) player.take_wielded();
    };
    engine.items.register_craft_item(name, std::move(item));
}

void register_beehive(Engine& engine) {
    ItemDef hive{.description = "Uley",
                 .image = "uley.png",
                 .groups = {{"fleshy", 3}, {"dig_immediate", 3}},
                 .form = Form::plant,
                 .tiles = {"uley.png"},
                 .light_passes = true,
                 .sunlight_passes = true,
                 .walkable = false,
                 // It drops itself, remembering whether its bee is out: see after_dig.
                 .drop = Drop::nothing(),
                 .sounds = default_::node_sound_defaults(),
                 .on_use = engine.actions.eat(4)};
    // The bee is what is left of the three that were crafted into the hive, so it comes out only once: a
    // placed hive keeps param2 1 once its bee is out, and so does the item that it drops.
    hive.after_place = [&engine](Placement& placed) {
        if (!placed.placer) return;
        const ItemStack& held = placed.placer.wielded();
        const bool has_bee = held.name != beehive || held.text != hive_without_bee;
        engine.map.set(placed.pos, beehive, 1);
        if (has_bee) engine.objects.spawn("morvash:bee", placed.pos.centre());
    };
    hive.after_dig = [&engine](Pos pos, const Node& former, const Player& digger) {
        const ItemStack dropped{.name = beehive, .text = former.param2 != 0 ? hive_without_bee : ""};
        engine.actions.node_drop_handler(pos, {{dropped}}, digger);
    };
    engine.items.register_node(beehive, std::move(hive));
    engine.recipes.add_shaped(beehive, {{"morvash:bee", "morvash:bee", "morvash:bee"}});
}

void register_animal_items(Engine& engine) {
    engine.items.register_craft_item("morvash:meat_raw",
                                     {.description = "Raw Meat", .image = "mobs_meat_raw.png"});
    register_food(engine, "morvash:meat", "Meat", "mobs_meat.png", 8);
    engine.recipes.add_cooking("morvash:meat", "morvash:meat_raw", cook_time);

    register_release_item(engine, "morvash:rat", "Rat", "mobs_rat_inventory.png");
    register_food(engine, "morvash:rat_cooked", "Cooked Rat", "mobs_cooked_rat.png", 3);

    register_release_item(engine, "morvash:bee", "bee", "mobs_bee_inventar.png");
    register_food(engine, "morvash:med_cooked", "Cooked med", "mobs_med_inventar.png", 6);
    engine.recipes.add_cooking("morvash:med_cooked", "morvash:bee", cook_time);
}

void register_milk(Engine& engine) {
    register_food(engine, "morvash:bucket_milk", "Bucket of Milk", "bucket_milk.png", 8,
                  "bucket:bucket_empty");
}

}  // namespace ostwyn::morvash
