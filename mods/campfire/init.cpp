/*
 * Runs a cooking fire as two node kinds, unlit and burning, whose progress is kept in the node's
 * metadata. A periodic action calls tend on both kinds. It first spends fuel and cooks, then
 * either shows the progress, takes new fuel or lets the fire go out. The timers, lists and screens
 * come from the furnace helpers.
 */
#include "mods/campfire/campfire.h"

#include "mods/default/furnace.h"
#include "mods/default/sounds.h"

namespace ostwyn::campfire {
namespace {

constexpr const char* unlit = "campfire:campfire";
constexpr const char* burning = "campfire:campfire_active";

/// The seconds of burning and cooking that one run, once a second, is worth.
constexpr double pace = 0.25;

/// Changes the kind alone: the timers, the lists and the facing stay with the fire.
void hacky_swap_node(Map& map, Pos pos, std::string_view name) {
    if (map.name(pos) != name) map.swap(pos, name);
}

// Callers make sure that the stack is not empty: cook has an output from it, and refuel a burn
// time above zero.
void take_one(InventoryList& list) {
    const ItemStack stack = list.get(0);
    list.set(0, stack.with_count(stack.count - 1));
}

void cook(Engine& engine, Metadata& fire) {
    // At 0.25 a run, a recipe of 3 seconds that starts from zero is done on the 12th run.
    fire.set_number("src_time", fire.number("src_time") + pace);
    const Crafted cooked = engine.recipes.cook(fire.list("src").get(0));
    if (fire.number("src_time") < cooked.time) return;
    // Starts over even if the output then finds no room. The source item stays in that case and
    // cooks for the full time again.
    fire.set_number("src_time", 0);
    if (cooked.output.empty()) return;

    InventoryList& results = fire.list("dst");
    // Room is checked first, so the source item is used up only when the whole output fits.
    if (results.has_room_for(cooked.output) && results.add(cooked.output).empty())
        take_one(fire.list("src"));
    else
        engine.log.print("Could not insert '", cooked.output.stack_text(), "'");
}

/// False when there is nothing to burn. The fuel burns whole, with the bucket that it may come in.
bool refuel(const Recipes& recipes, Metadata& fire) {
    const double burn_time = recipes.burn(fire.list("fuel").get(0)).time;
    if (burn_time <= 0) return false;
    fire.set_number("fuel_totaltime", burn_time);
    fire.set_number("fuel_time", 0);
    take_one(fire.list("fuel"));
    return true;
}

void tend(Engine& engine, Pos pos) {
    Metadata& fire = engine.map.meta(pos);
    default_::start_furnace_timers(fire);
    if (default_::is_burning(fire)) {
        fire.set_number("fuel_time", fire.number("fuel_time") + pace);
        cook(engine, fire);
    }

    // Asked again because the fuel may have run out just above. A successful refuel changes
    // neither node nor screen; the next run does that, and cooks with the new fuel for the first
    // time.
    if (default_::is_burning(fire)) {
        const int percent = default_::burnt_percent(fire);
        fire.set_hover_text(concat("Furnace active: ", percent, "%"));
        hacky_swap_node(engine.map, pos, burning);
        fire.set_node_screen(default_::get_furnace_active_formspec(percent));
    } else if (!refuel(engine.recipes, fire)) {
        fire.set_hover_text("Put more wood on the fire!");
        hacky_swap_node(engine.map, pos, unlit);
        fire.set_node_screen(default_::furnace_inactive_formspec());
    }
}

ItemDef fire_node(Map& map, const char* description, Tile picture, Groups groups) {
    ItemDef node{.description = description,
                 .groups = std::move(groups),
                 .form = Form::plant,
                 .tiles = {std::move(picture)},
                 .walkable = false,
                 .sounds = default_::node_sound_stone_defaults()};
    // Digging is refused while the inventory holds anything, so the contents cannot be lost with
    // the node.
    node.can_dig = [&map](Pos pos, const Player&) { return map.meta(pos).inventory().is_empty(); };
    return node;
}

ItemDef unlit_node(Map& map) {
    ItemDef node = fire_node(map, "Camp Fire", "CampFire_off.png", {{"oddly_breakable_by_hand", 1}});
    node.orientation = Orientation::facing;
    node.light_passes = node.sunlight_passes = true;
    node.on_construct = [&map](Pos pos) {
        map.meta(pos).set_hover_text("Campfire");
        // The lists must exist before the first run, because cook and refuel fetch them by name
        // without a check.
        default_::make_furnace_lists(map.meta(pos));
    };
    return node;
}

ItemDef burning_node(Map& map) {
    ItemDef node = fire_node(map, "Campfire Active", {"CampFire.png", 3.0},
                             {{"cracky", 2}, {"not_in_creative_inventory", 1}});
    node.light = 8;
    // A burning fire gives back the ordinary unlit item.
    node.drop = unlit;
    node.on_construct = [&map](Pos pos) {
        Metadata& fire = map.meta(pos);
        fire.set_node_screen(default_::furnace_inactive_formspec());
        fire.set_hover_text("Furnace");
        default_::make_furnace_lists(fire);
    };
    return node;
}

}  // namespace

Campfire::Campfire(Engine& engine) {
    engine.items.register_node(unlit, unlit_node(engine.map));
    engine.items.register_node(burning, burning_node(engine.map));

    constexpr std::string_view stick = "default:stick";
    engine.recipes.add_shaped(unlit, {{"", stick, ""}, {stick, "", stick}});

    engine.rules.add_periodic_action({
        .nodes = {unlit, burning},
        .run = [&engine](const Firing& at) { tend(engine, at.pos); },
    });
}

}  // namespace ostwyn::campfire
