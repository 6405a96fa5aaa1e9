/*
 * Carries out what is asked of a player handle. Reads go through `last_known`, so they still
 * answer after the player has left, and from a blank state when the handle refers to no player.
 * The setters do nothing once `connected` gives null. Position and health change through
 * `Population`, so that the grid, attached objects and death handlers keep up.
 */
#include "engine/objects/player.h"

#include <algorithm>

#include "engine/core/facing.h"
#include "engine/objects/population.h"

namespace ostwyn {
namespace {

const Items& no_items() {
    static const Items items;
    return items;
}

/// What a handle that refers to no player reads.
const PlayerState& nobody() {
    static const PlayerState state{.inventory = Inventory(no_items()), .breath = 0};
    return state;
}

/// Something to write to for those who have nothing. It is wiped at every use, so it carries no state.
template <class Part>
Part& discarded(const Part& blank) {
    thread_local Part part = blank;
    // There is one part per type and thread, so a later call also wipes what an earlier reference
    // points to.
    return part = blank;
}

}  // namespace

PlayerState* Player::connected() const {
    return live() != nullptr ? state_->player.get() : nullptr;
}

const PlayerState& Player::last_known() const {
    return is_player() ? *state_->player : nobody();
}

const std::string& Player::name() const {
    return last_known().name;
}

Inventory& Player::inventory() const {
    // The blank state has no `home`, so a handle without a player takes the first branch and
    // `state_` is not dereferenced.
    return last_known().home.expired() ? discarded(nobody().inventory) : state_->player->inventory;
}

int Player::wielded_slot() const {
    return last_known().wielded_slot;
}

ItemStack Player::take_wielded(int count) const {
    if (connected() == nullptr) return {};
    ItemStack rest = wielded();
    ItemStack taken = rest.take(count);
    // `wielded` gave a copy, so without this the items would exist twice: taking 2 from 5 must
    // leave 3 in the slot.
    set_wielded(std::move(rest));
    return taken;
}

void Player::wear_wielded(double amount) const {
    if (connected() == nullptr) return;
    ItemStack stack = wielded();
    state_->population->items().add_wear(stack, amount);
    set_wielded(std::move(stack));
}

Keys Player::keys() const {
    return last_known().keys;
}

Vec3 Player::look() const {
    return last_known().look;
}

double Player::look_heading() const {
    // At yaw 0 this is pi / 2, with cosine 0 and sine 1: the look direction is +z.
    return yaw() + pi / 2;
}

int Player::breath() const {
    return last_known().breath;
}

void Player::set_breath(int breath) const {
    if (PlayerState* player = connected()) player->breath = std::clamp(breath, 0, max_breath);
}

ui::Hud& Player::hud() const {
    return is_player() ? state_->player->hud : discarded(nobody().hud);
}

const ui::Screen& Player::inventory_screen() const {
    return last_known().inventory_screen;
}

void Player::set_inventory_screen(ui::Screen screen) const {
    if (PlayerState* player = connected()) player->inventory_screen = std::move(screen);
}

void Player::report_motion(Vec3 position, Vec3 velocity) const {
    // A rider's place follows what they ride, so their own report is ignored. A NaN would pass
    // unchanged through the clamp to the world's edges.
    if (connected() == nullptr || state_->parent != nullptr || !position.is_finite()) return;
    state_->population->place(*state_, position);
    set_velocity(velocity);
}

void Player::report_look(Vec3 direction) const {
    PlayerState* player = connected();
    if (player == nullptr || !std::isnormal(direction.length())) return;
    player->look = direction.normalized();
    // Someone who looks straight up or down still faces the way they did.
    if (direction.horizontal_length() > 0) state_->yaw = yaw_of(direction);
}

void Player::report_keys(Keys keys) const {
    if (PlayerState* player = connected()) player->keys = keys;
}

void Player::select_slot(int slot) const {
    if (PlayerState* player = connected(); player && slot >= 0 && slot < main().size())
        player->wielded_slot = slot;
}

void Player::force_hp(int hp) const {
    // `set_health` clamps to 0..20 and fires `on_death` only on the way from above 0 to 0, so
    // forcing 0 on the dead does not repeat it.
    if (connected() != nullptr) state_->population->set_health(*state_, hp);
}

std::uint32_t Player::placement_revision() const {
    return last_known().placement_revision;
}

}  // namespace ostwyn
