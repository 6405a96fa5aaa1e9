#include "engine/objects/population.h"

#include <algorithm>
#include <utility>

namespace ostwyn {
namespace {

Vec3 inside_world(Vec3 point) {
    constexpr double limit = world_limit + 0.499;
    for (const Axis axis : {Axis::x, Axis::y, Axis::z}) point[axis] = std::clamp(point[axis], -limit, limit);
    return point;
}

}  // namespace

Population::~Population() {
    // All handles turn false first, so that no entity's destructor can reach a half-destroyed world.
    for (const auto& object : all_) {
        object->population = nullptr;
        object->parent = nullptr;
        object->children.clear();
    }
    for (const auto& object : all_) object->behaviour.reset();
}

ObjectState& Population::add(Vec3 position, std::unique_ptr<PlayerState> player) {
    ObjectState& object = *all_.emplace_back(std::make_shared<ObjectState>());
    object.population = this;
    object.id = ++last_id_;
    object.position = inside_world(position);
    object.player = std::move(player);
    if (object.player) players_.emplace_back(all_.back());
    grid_.insert(object);
    return object;
}

void Population::place(ObjectState& object, Vec3 position) {
    grid_.move(object, inside_world(position));
    for (ObjectState* child : object.children) place(*child, position);
}

void Population::attach(ObjectState& object, ObjectState& parent, Vec3 offset) {
    if (object.parent == &parent && object.attachment_offset == offset) return;
    for (const ObjectState* above = &parent; above != nullptr; above = above->parent)
        if (above == &object) return;

    if (object.parent != nullptr) std::erase(object.parent->children, &object);
    object.parent = &parent;
    object.attachment_offset = offset;
    parent.children.push_back(&object);
    ++object.look_revision;
    if (object.player) object.velocity = {};
    place(object, parent.position);
}

void Population::detach(ObjectState& object) {
    if (object.parent == nullptr) return;
    std::erase(object.parent->children, &object);
    // It may no longer go with a player, and so be outside the active area where it stands.
    grid_.revisit(object);
    object.parent = nullptr;
    object.attachment_offset = {};
    ++object.look_revision;
    if (object.player) ++object.player->placement_revision;
}

void Population::set_health(ObjectState& player, int hp) {
    const int before = std::exchange(player.hp, std::clamp(hp, 0, max_health));
    if (before > 0 && player.hp == 0) objects_.on_death.fire(log_, player.handle().as_player());
}

void Population::remove(ObjectState& entity) {
    if (std::exchange(entity.removed, true)) return;
    // An entity that removes itself while it is being stored finishes that callback with a true handle.
    if (!entity.leaving) {
        deactivate(entity);
        retire(entity);
    }
}

void Population::deactivate(ObjectState& entity) {
    if (std::exchange(entity.leaving, true)) return;
    log_.guard("the deactivation", entity.kind, [&] { entity.behaviour->on_deactivate(); });
}

void Population::retire(ObjectState& object) {
    detach(object);
    while (!object.children.empty()) detach(*object.children.back());
    grid_.erase(object);
    if (object.player) std::erase(players_, object.handle());
    object.population = nullptr;
    gone_.push_back(object.shared_from_this());
}

void Population::free_gone() {
    // An entity's destructor may remove another entity.
    while (!gone_.empty()) {
        std::erase_if(all_, [](const auto& object) { return object->population == nullptr; });
        // Entities hold handles to themselves and to one another; this breaks those cycles.
        for (const auto& object : std::exchange(gone_, {})) object->behaviour.reset();
    }
}

}  // namespace ostwyn
