/*
 * Turns the yield of dug nodes into objects on the ground and brings dropped items to players.
 * handle_drops scatters the stacks and marks them with `collect`; in each server step gather then
 * picks up what lies close to a player and pulls marked items from further away. The two halves
 * share no state but the dropped item itself, and pulling ends in a delayed finish_pull.
 */
#include "mods/item_drop/item_drop.h"

namespace ostwyn::item_drop {
namespace {

constexpr double pickup_height = 0.5;
constexpr double pickup_radius = 1;
constexpr double pull_height = 0.2;
constexpr double pull_radius = 2;
/// The speed of a pulled item for each node that it has left to go.
constexpr double pull_rate = 3;
constexpr double pull_seconds = 1;

/// The object's item if there is one and all of it fits, else null.
DroppedItem* item_for(const Player& player, const Object& object) {
    auto* item = object.entity<DroppedItem>();
    return item != nullptr && player && player.main().has_room_for(item->stack()) ? item : nullptr;
}

bool pick_up(Engine& engine, const Player& player, const Object& object) {
    DroppedItem* item = item_for(player, object);
    if (item == nullptr) return false;
    engine.dropped_items.give_or_drop(player, item->take());
    engine.effects.play_to(player, {"item_drop_pickup", 0.4});
    return true;
}

void finish_pull(Engine& engine, const Player& player, const Object& object) {
    // The item may be gone by now. One that still cannot be picked up is stopped and made solid
    // again, which undoes what pull did.
    if (!object || pick_up(engine, player, object)) return;
    object.set_velocity({});
    object.entity<DroppedItem>()->set_solid(true);
}

void pull(Engine& engine, const Player& player, const Object& object, Vec3 target) {
    DroppedItem* item = item_for(player, object);
    // Items that scatter did not mark can be picked up from close by but are not pulled.
    if (item == nullptr || !item->collect) return;
    // The speed grows with the distance: an item 2 nodes away starts at 6 nodes a second.
    object.set_velocity((target - object.position()) * pull_rate);
    item->set_solid(false);
    engine.rules.after(pull_seconds, [&engine, player, object] { finish_pull(engine, player, object); });
}

void gather(Engine& engine, const Player& player) {
    const Vec3 point = player.position().raised(pickup_height);
    // Most of the time nothing lies near a player, and this one search is all that they cost.
    std::vector<Object> items = engine.objects.within(point, pull_radius);
    // The search finds objects of other kinds too, such as players, and finish_pull relies on
    // having a dropped item.
    std::erase_if(items, [](const Object& object) { return object.entity<DroppedItem>() == nullptr; });
    if (items.empty()) return;

    for (const Object& object : engine.objects.within(point, pickup_radius)) pick_up(engine, player, object);
    for (const Object& object : items) pull(engine, player, object, point.raised(pull_height));
}

double sideways_speed(Random& random) {
    // The 1.0 keeps this from being an integer division: a draw of 4 gives 0.25, not 0.
    const double speed = 1.0 / random.between(1, 5);
    return random.one_in(2) ? -speed : speed;
}

void scatter(Engine& engine, Pos pos, const ItemStack& stack) {
    const Object object = engine.dropped_items.spawn(pos.centre(), stack);
    if (!object) return;
    object.entity<DroppedItem>()->collect = true;
    object.set_velocity({sideways_speed(engine.random), object.velocity().y, sideways_speed(engine.random)});
    if (const auto lifetime = engine.config.number("remove_items"))
        engine.rules.after(*lifetime, [object] { object.remove(); });
}

void handle_drops(Engine& engine, Pos pos, const std::vector<Yield>& drops, const Player& digger) {
    const bool only_what_is_lacking = digger && engine.config.is_yes("creative_mode");
    for (const auto& [stack, loose] : drops) {
        // A loose stack of 3 becomes three objects of one item; any other stack stays whole as one
        // object.
        const ItemStack lot = loose ? stack.with_count(1) : stack;
        // In creative mode a digger who already holds the lot gets none of it. The test comes once
        // per stack, before anything is scattered.
        if (only_what_is_lacking && digger.main().contains(lot.name, lot.count)) continue;
        for (int lots = loose ? stack.count : 1; lots > 0; --lots) scatter(engine, pos, lot);
    }
}

}  // namespace

ItemDrop::ItemDrop(Engine& engine) {
    engine.rules.on_step.add([&engine](double) {
        const bool damage = engine.config.is_yes("enable_damage");
        for (const Player& player : engine.players.connected())
            if (!damage || !player.is_dead()) gather(engine, player);
    });
    // bind_front stores copies of its arguments, so std::ref is needed to pass the engine itself.
    engine.actions.node_drop_handler = std::bind_front(handle_drops, std::ref(engine));
    engine.packages.log_loaded("item_drop");
}

}  // namespace ostwyn::item_drop
