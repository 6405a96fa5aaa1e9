/*
 * Carries out what a handle reads and changes on the state it shares with its copies. Reads go
 * through `state()`, which still answers for a gone object, while changes go through `live()` and
 * stop at null. Setters check their values and then write the field directly, or hand over to the
 * `Population` where the grid, the links or a player's health are involved. `punch` builds on
 * `set_hp` and `remove`, and changes of look pass through one helper that counts revisions.
 */
#include "engine/objects/object.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/facing.h"
#include "engine/objects/motion.h"
#include "engine/objects/population.h"

namespace ostwyn {
namespace {

// A group that the armour does not list rates 0 and so adds nothing. For example, a rating of 8
// against armour of 50, half the interval after the last punch, gives 8 * 50 / 100 * 0.5 = 2.
int damage_of(const Punch& punch, const Groups& armour) {
    const auto rating_of = [&](std::string_view group) {
        const auto found = armour.find(group);
        return found == armour.end() ? 0 : found->second;
    };
    if (rating_of("immortal") != 0) return 0;

    // The division is reached only when the time is shorter than the interval, so 0 seconds with
    // an interval of 0 counts as full strength instead of dividing 0 by 0.
    const double strength = punch.seconds_since_last < punch.full_punch_interval
                                ? std::max(0.0, punch.seconds_since_last / punch.full_punch_interval)
                                : 1;
    double sum = 0;
    for (const auto& [group, rating] : punch.damage) sum += rating * rating_of(group) / 100 * strength;
    // A negative sum becomes 0, so a punch cannot heal. The cap comes before the cast because
    // converting a double that is too large for an int is undefined.
    return sum > 0 ? static_cast<int>(std::min<double>(std::round(sum), std::numeric_limits<int>::max())) : 0;
}

// The revision grows only on a real difference, so setting the same look again costs viewers
// nothing. A NaN would differ from itself each time, which is why the setters turn away values
// that are not finite first.
template <class Part>
void change_look(ObjectState& object, Part& part, Part wanted) {
    if (part == wanted) return;
    part = std::move(wanted);
    ++object.look_revision;
}

}  // namespace

// The shared blank state lets a default handle return references that stay valid.
const ObjectState& Object::state() const {
    static const ObjectState nothing;
    return state_ ? *state_ : nothing;
}

ObjectState* Object::live() const {
    return state_ && state_->population != nullptr ? state_.get() : nullptr;
}

Object::operator bool() const {
    return live() != nullptr;
}

ObjectId Object::id() const {
    return state().id;
}

std::uint64_t Object::serial() const {
    return state().serial;
}

bool Object::is_player() const {
    return state().player != nullptr;
}

// Goes by the state and not by `live()`, so a player who is gone still gives a handle that reads
// what last held.
Player Object::as_player() const {
    return is_player() ? Player(state_) : Player();
}

const std::string& Object::kind() const {
    return state().kind;
}

Entity* Object::behaviour() const {
    return live() != nullptr ? state_->behaviour.get() : nullptr;
}

Vec3 Object::position() const {
    return state().position;
}

void Object::set_position(Vec3 position) const {
    ObjectState* object = live();
    if (object == nullptr || !position.is_finite()) return;
    // Setting down comes first, because the test below leaves anything that still has a parent
    // where it is.
    if (object->player) {
        detach();
        ++object->player->placement_revision;
    }
    if (object->parent == nullptr) object->population->place(*object, position);
}

Vec3 Object::velocity() const {
    return state().velocity;
}

void Object::set_velocity(Vec3 velocity) const {
    if (ObjectState* object = live(); object && velocity.is_finite())
        object->velocity = limited_velocity(velocity);
}

Vec3 Object::acceleration() const {
    return state().acceleration;
}

void Object::set_acceleration(Vec3 acceleration) const {
    if (ObjectState* object = live(); object && acceleration.is_finite()) object->acceleration = acceleration;
}

double Object::yaw() const {
    return state().yaw;
}

void Object::set_yaw(double yaw) const {
    ObjectState* object = live();
    if (object == nullptr || !std::isfinite(yaw)) return;
    object->yaw = yaw;
    if (object->player) {
        // Turns the look but keeps its slope: (0, 0.6, 0.8) keeps y = 0.6 and a horizontal length
        // of 0.8. A look straight up or down has no horizontal part, so only `yaw` changes.
        Vec3& look = object->player->look;
        look = (yaw_direction(yaw) * look.horizontal_length()).with_y(look.y);
    }
}

int Object::hp() const {
    return state().hp;
}

void Object::set_hp(int hp) const {
    ObjectState* object = live();
    if (object == nullptr) return;
    // An entity's value is only clamped here. A player at 0 is passed over, so this cannot revive
    // one; with damage off, a player at 15 ignores 10 but accepts 18.
    if (!object->player)
        object->hp = std::max(hp, 0);
    else if (object->hp > 0 && (hp >= object->hp || object->population->damage_enabled()))
        object->population->set_health(*object, hp);
}

const Groups& Object::armour() const {
    return state().armour;
}

void Object::set_armour(Groups groups) const {
    if (ObjectState* object = live()) object->armour = std::move(groups);
}

void Object::punch(const Punch& punch) const {
    ObjectState* object = live();
    if (object == nullptr) return;
    set_hp(object->hp - damage_of(punch, object->armour));
    if (object->player) return;

    // The callback may change the very handle through which it was punched.
    const Object target = object->handle();
    object->population->log().guard("the punch", object->kind, [&] { object->behaviour->on_punch(punch); });
    // Read after the callback, so an `on_punch` that restores health saves the entity. If the
    // callback already removed it, `remove` does nothing.
    if (target.hp() == 0) target.remove();
}

const Appearance& Object::appearance() const {
    return state().appearance;
}

void Object::set_appearance(Appearance appearance) const {
    if (ObjectState* object = live();
        object && std::isfinite(appearance.size.x) && std::isfinite(appearance.size.y))
        change_look(*object, object->appearance, std::move(appearance));
}

void Object::set_textures(std::vector<std::string> textures) const {
    if (ObjectState* object = live()) change_look(*object, object->appearance.textures, std::move(textures));
}

const Body& Object::body() const {
    return state().body;
}

void Object::set_body(Body body) const {
    if (ObjectState* object = live();
        object && body.box.min.is_finite() && body.box.max.is_finite() && std::isfinite(body.step_height))
        change_look(*object, object->body, body);
}

const Animation& Object::animation() const {
    return state().animation;
}

void Object::set_animation(FrameRange frames, double frames_per_second) const {
    if (ObjectState* object = live(); object && std::isfinite(frames_per_second))
        change_look(*object, object->animation, {frames, frames_per_second});
}

void Object::attach_to(const Object& parent, Vec3 offset) const {
    if (ObjectState* object = live(); object && parent && offset.is_finite())
        object->population->attach(*object, *parent.live(), offset);
}

void Object::detach() const {
    if (ObjectState* object = live()) object->population->detach(*object);
}

Object Object::parent() const {
    return state().parent != nullptr ? state().parent->handle() : Object();
}

Vec3 Object::attachment_offset() const {
    return state().attachment_offset;
}

void Object::remove() const {
    if (ObjectState* object = live(); object && !object->player) object->population->remove(*object);
}

std::uint32_t Object::look_revision() const {
    return state().look_revision;
}

}  // namespace ostwyn
