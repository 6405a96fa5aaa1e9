/*
 * Answers right-clicks on a sheep, a cow or an animal that can be caught. A sheep goes back and
 * forth between woolly and naked, and set_naked changes the flag and the look together. save_own
 * writes only what differs from a fresh animal, so restore_own takes a missing value as the
 * default.
 */
#include "mods/morvash/livestock.h"

namespace ostwyn::morvash {
namespace {

constexpr int wheat_per_fleece = 8;
constexpr char wool[] = "wool:white";
constexpr char empty_bucket[] = "bucket:bucket_empty";

}  // namespace

void Sheep::on_right_click(const Player& player) {
    if (player.wielded().name == wheat)
        feed(player);
    else if (!naked_)
        shear(player);
}

// The taming wheat is not counted towards the fleece, so a wild naked sheep needs 1 + 8 wheat to
// grow one. A tame woolly sheep takes none.
void Sheep::feed(const Player& player) {
    if (tamed && !naked_) return;
    if (!engine.config.is_yes("creative_mode")) player.take_wielded();

    if (!tamed) {
        tamed = true;
    } else if (++food_ >= wheat_per_fleece) {
        food_ = 0;
        set_naked(false);
    }
}

void Sheep::shear(const Player& player) {
    set_naked(true);
    // Without a wool item the sheep is still shorn, but yields nothing.
    if (engine.items.find(wool))
        engine.dropped_items.give_or_drop(player, {wool, engine.random.between(1, 3)});
}

void Sheep::set_naked(bool naked) {
    naked_ = naked;
    Appearance look = object.appearance();
    look.mesh = naked ? "mobs_sheep_shaved.x" : kind.mesh;
    look.textures = naked ? std::vector<std::string>{"mobs_sheep_shaved.png"} : kind.textures;
    object.set_appearance(std::move(look));
}

void Sheep::save_own(Value& saved) const {
    if (naked_) saved.set("naked", true);
    if (food_ > 0) saved.set("food", food_);
}

void Sheep::restore_own(const Value& saved) {
    set_naked(saved["naked"].flag().value_or(false));
    food_ = saved["food"].whole().value_or(0);
}

void Cow::on_right_click(const Player& player) {
    if (player.wielded().name != empty_bucket) return;
    if (milked_) return engine.effects.play_on(object, {"cow"});

    // The empty bucket leaves first, so that its slot can be free for the full one.
    player.main().remove(empty_bucket);
    engine.dropped_items.give_or_drop(player, {"morvash:bucket_milk"});
    // Each filling has a one in two chance of being the last.
    milked_ = engine.random.between(1, 2) == 2;
}

void Cow::save_own(Value& saved) const {
    if (milked_) saved.set("milked", true);
}

void Cow::restore_own(const Value& saved) {
    milked_ = saved["milked"].flag().value_or(false);
}

void Catchable::on_right_click(const Player& player) {
    engine.dropped_items.give_or_drop(player, {item_});
    object.remove();
}

}  // namespace ostwyn::morvash
