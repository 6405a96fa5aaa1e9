/*
 * Takes loose nodes out of the map and moves the falling ones down as objects until something
 * carries them. A change enters through update(), which goes on from each node that went to its
 * neighbours. A falling node travels as a record in the saved state of its entity, and land() puts
 * it back into the map or breaks it into items. Landing calls update() again, so one change can
 * run on through many nodes.
 */
#include "engine/rules/falling_nodes.h"

#include <cmath>
#include <deque>

#include "engine/core/facing.h"

namespace ostwyn {
namespace {

constexpr std::string_view entity_kind = "falling_node";
/// The size at which an item is one node wide.
constexpr double full_size = 0.1;

}  // namespace

/// It does not collide, but looks at each cell that it passes, so it always ends up exactly in one.
class FallingNodes::Falling : public Entity {
public:
    explicit Falling(FallingNodes& owner) : owner_(owner) {}

    // Serves a fresh fall and one restored from storage alike, since both bring the same record. A
    // string that cannot be read gives a record without a name, and the object removes itself.
    void on_activate(std::string_view saved, double /*seconds_stored*/) override {
        record_ = deserialize(saved).value_or(Value());
        const std::string name = record_["name"].text().value_or("");
        if (name.empty()) return object.remove();

        node_ = owner_.map_.make_node(name, record_["param2"].whole().value_or(0));
        node_.param1 = record_["param1"].whole().value_or(0);
        // Rounding down finds the cell still ahead of it. At a height of 4.7 it is sinking into
        // cell 4, and on_step() tests nothing until it has come down to 4.
        cell_ = cell_of(object.position().with_y(std::floor(object.position().y)));
        object.set_textures({node_.name()});
        object.set_armour({{"immortal", 1}});
        object.set_acceleration(free_fall);
    }

    void on_step(double /*seconds*/) override {
        // The acceleration stays set while it is held here, so the fall starts again from rest
        // once the cell is loaded.
        if (!owner_.map_.is_loaded(cell_)) {
            object.set_position(cell_.centre());
            object.set_velocity({});
            return;
        }
        // One step may pass several cells. Coming from 4 down to 1.5, it tests what lies below 4,
        // 3 and 2 in turn, so a long step cannot skip a floor.
        for (; object.position().y <= cell_.y; cell_ = cell_.below())
            if (owner_.carries(cell_.below(), node_.kind())) {
                object.remove();
                owner_.land(cell_, node_, record_["metadata"]);
                return;
            }
    }

    std::string saved_state() const override { return serialize(record_); }

private:
    FallingNodes& owner_;
    Value record_;
    Node node_{};
    /// The cell into which it is sinking.
    Pos cell_;
};

FallingNodes::FallingNodes(Items& items, Map& map, Objects& objects, DroppedItems& dropped_items,
                           Random& random)
    : items_(items), map_(map), objects_(objects), dropped_items_(dropped_items), random_(random) {
    objects.register_entity(std::string(entity_kind),
                            {.appearance = {.visual = Visual::item, .size = {full_size, full_size}},
                             .make = behaviour<Falling>(*this)});
}

void FallingNodes::update(Pos pos) {
    release_if_loose(pos);
    // After the first cell, only cells that have just lost their node are queued, so the loop ends
    // when nothing beside them is loose.
    for (std::deque<Pos> changed{pos}; !changed.empty(); changed.pop_front())
        for (const Pos way : face_directions)
            if (const Pos near = changed.front() + way; release_if_loose(near)) changed.push_back(near);
}

void FallingNodes::spawn(Pos pos, std::string_view name) {
    start_fall(pos, map_.make_node(name), {});
}

bool FallingNodes::has_hold(Pos pos, const Node& node) const {
    if (!items_.traits()[node.kind().id].attached) return true;
    const Pos support = node.kind().orientation == Orientation::wall_mounted
                            ? pos + mounting_direction(node.param2)
                            : pos.below();
    return map_.kind(support).walkable || !map_.is_loaded(support);
}

bool FallingNodes::carries(Pos pos, const ItemDef& load) const {
    const ItemDef& kind = map_.kind(pos);
    // A cell that is not loaded counts as carrying, so nodes at the edge of the loaded map stay
    // where they are.
    return (kind.walkable && !kind.replaceable) || kind.id == ignore_id ||
           (kind.is_liquid() && load.group("float") > 0);
}

bool FallingNodes::release_if_loose(Pos pos) {
    const Node node = map_.node(pos);
    if (items_.traits()[node.kind().id].falls && !carries(pos.below(), node.kind())) {
        // Read after the removal, so that what the node's own callback spills does not fall with it as well.
        const Metadata* metadata = map_.find_meta(pos);
        map_.remove(pos);
        start_fall(pos, node, metadata != nullptr ? metadata->to_value() : Value());
        return true;
    }
    if (has_hold(pos, node)) return false;
    map_.remove(pos);
    drop(pos, node);
    return true;
}

void FallingNodes::start_fall(Pos pos, const Node& node, Value metadata) {
    const Value record = Value::Table{{"name", node.name()},
                                      {"param1", node.param1},
                                      {"param2", node.param2},
                                      {"metadata", std::move(metadata)}};
    objects_.spawn(entity_kind, pos.centre(), serialize(record));
}

void FallingNodes::land(Pos pos, const Node& node, const Value& metadata) {
    // Others that fell with it may have filled the cell a moment ago.
    while (items_.traits()[map_.cell(pos).kind].falls && carries(pos, node.kind())) pos = pos.above();
    // Something that neither falls nor gives way may hold the cell. The load then becomes items,
    // and its metadata is not kept.
    if (!map_.kind(pos).replaceable || !map_.is_loaded(pos)) return drop(pos, node);

    map_.set(pos, node);
    // Setting the node may have led to another kind in this cell, which must not receive the
    // metadata.
    if (!metadata.is_nil() && map_.cell(pos).kind == node.kind().id) map_.meta(pos).restore(metadata);
    update(pos);
}

void FallingNodes::drop(Pos pos, const Node& node) {
    for (ItemStack& stack : items_.drops(node.kind(), random_))
        dropped_items_.spawn(pos.centre(), std::move(stack));
}

}  // namespace ostwyn
