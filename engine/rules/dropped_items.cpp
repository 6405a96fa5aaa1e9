/*
 * Puts item stacks into the world as entities that fall, come to rest and can be taken. A new item
 * and a stored one start the same way: `spawn` writes the stack as saved text, and `on_activate`
 * reads it back. Each step then frees a buried item or stops one that has landed.
 */
#include "engine/rules/dropped_items.h"

#include <utility>

#include "engine/objects/motion.h"

namespace ostwyn {
namespace {

constexpr std::string_view entity_kind = "dropped_item";
constexpr double item_radius = 0.2;
constexpr Box item_box = Box::cube(item_radius);
/// At this size it is as wide as its box.
constexpr double item_size = 0.04;
/// Where an item goes when a node buries it, in order of preference.
constexpr Pos ways_out[] = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}};

std::string saved_text(const ItemStack& stack, bool collect) {
    return serialize(Value::Table{{"stack", to_value(stack)}, {"collect", collect}});
}

}  // namespace

const ItemStack& DroppedItem::stack() const {
    return stack_;
}

ItemStack DroppedItem::take() {
    object.remove();
    // This leaves the stack empty, so a second call gives nothing.
    return std::exchange(stack_, {});
}

// Without collisions the item does not fall either, and `on_step` leaves it alone.
void DroppedItem::set_solid(bool solid) {
    object.set_body({.box = item_box, .collides = solid});
    object.set_acceleration(solid ? free_fall : Vec3{});
}

void DroppedItem::on_activate(std::string_view saved, double /*seconds_stored*/) {
    const Value record = deserialize(saved).value_or(Value());
    stack_ = items_.normalized(stack_from(record["stack"]));
    collect = record["collect"].flag().value_or(false);
    if (stack_.empty()) return object.remove();

    object.set_textures({stack_.name});
    object.set_armour({{"immortal", 1}});
    set_solid(true);
}

// A vertical speed of exactly 0 is taken as lying on something, and sideways motion stops.
void DroppedItem::on_step(double /*seconds*/) {
    if (!object.body().collides) return;
    if (is_buried())
        leave_node();
    else if (object.velocity().y == 0)
        object.set_velocity({});
}

std::string DroppedItem::saved_state() const {
    return saved_text(stack_, collect);
}

bool DroppedItem::is_buried() const {
    const Pos pos = cell_of(object.position());
    // The cube has a tenth of the item's radius, so a node that merely touches the item's side
    // does not count as burying it.
    return map_.kind(pos).walkable && map_.is_loaded(pos) &&
           hits_nodes(map_, Box::cube(item_radius / 10).shifted(object.position()));
}

void DroppedItem::leave_node() {
    const Pos pos = cell_of(object.position());
    object.set_velocity({});
    for (const Pos way : ways_out) {
        const Vec3 place = (pos + way).centre();
        // The whole box must fit. Buried in (0, 5, 0), with (0, 6, 0) solid and (1, 5, 0) free,
        // the item goes to the centre of (1, 5, 0).
        if (!hits_nodes(map_, item_box.shifted(place))) return object.set_position(place);
    }
    // Shut in on all sides, it works its way up.
    object.set_position((map_.is_loaded(pos.above()) ? pos.above() : pos).centre());
}

DroppedItems::DroppedItems(const Items& items, const Map& map, Objects& objects) : objects_(objects) {
    objects.register_entity(
        std::string(entity_kind),
        {.appearance = {.visual = Visual::item, .size = {item_size, item_size}, .spins = true},
         .uncounted = true,
         .make = behaviour<DroppedItem>(items, map)});
}

Object DroppedItems::spawn(Vec3 position, ItemStack stack) {
    return stack.empty() ? Object() : objects_.spawn(entity_kind, position, saved_text(stack, false));
}

void DroppedItems::give_or_drop(const Player& player, ItemStack stack) {
    // `add` gives back what did not fit: of 10 items with room for 7, 3 drop. When all fit,
    // `spawn` gets an empty stack and makes nothing.
    if (player) stack = player.main().add(std::move(stack));
    // What is owed to a player who has left drops where they last stood.
    if (player.is_player()) spawn(player.position().raised(item_radius), std::move(stack));
}

}  // namespace ostwyn
