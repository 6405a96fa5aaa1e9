/*
 * Keeps each player's saturation and what changes it. The working value is `hunger` in the
 * player's Status, and set_hunger is the step that bounds it and writes it to the inventory, where
 * get_hunger finds it at the next join. Eating, effort and the hunger timer go through
 * change_saturation, so their changes are saved at once.
 */
#include <algorithm>

#include "mods/hud/foods.h"
#include "mods/hud/hud.h"

namespace ostwyn::hud {
namespace {

/// Saturation is saved as a stack of the hand in the player's list `hunger`. The count is one more, so that
/// an empty slot means that none was ever saved.
void store_saturation(const Player& player, int saturation) {
    // A saturation of 0 is stored as a count of 1 and 20 as 21.
    player.inventory()["hunger"].set(0, {std::string(hand_name), saturation + 1});
}

double exhaustion_of(Hud::Effort effort, const Settings& settings) {
    switch (effort) {
        case Hud::Effort::move: return settings.HUD_HUNGER_EXHAUST_MOVE;
        case Hud::Effort::place: return settings.HUD_HUNGER_EXHAUST_PLACE;
        case Hud::Effort::dig: break;
    }
    return settings.HUD_HUNGER_EXHAUST_DIG;
}

bool applies(const FoodGroup& group, const Packages& packages, const FarmingVariant* farming) {
    return (group.package.empty() || packages.has(group.package)) &&
           (group.variant.empty() || (farming != nullptr && farming->mod() == group.variant));
}

}  // namespace

void Hud::register_hunger(const FarmingVariant* farming) {
    for (const FoodGroup& group : food_table()) {
        if (!applies(group, engine_.packages, farming)) continue;
        // The table lives only as long as this loop, so the handler takes its own copy of the
        // meal.
        for (const Food& food : group.foods)
            if (food.also_needs.empty() || engine_.packages.has(food.also_needs))
                engine_.items.amend(food.item, [&](ItemDef& item) { item.on_use = eat_handler(food.meal); });
    }

    engine_.actions.on_place.add(
        [this](Placement& placed) { handle_node_actions(placed.placer, Effort::place); });
    engine_.actions.on_dig.add(
        [this](Pos, const Node&, const Player& digger) { handle_node_actions(digger, Effort::dig); });
}

std::optional<int> Hud::get_hunger(const Player& player) {
    if (!player) return std::nullopt;
    // Needs the one slot that join gives the list. A player without a saved value is given the
    // starting one here, and it is written at once.
    const InventoryList& store = player.inventory()["hunger"];
    if (store.is_empty()) store_saturation(player, starting_saturation);
    return store.get(0).count - 1;
}

bool Hud::set_hunger(const Player& player) {
    if (!player) return false;
    Status& own = status[player.name()];
    if (!own.hunger) return false;
    own.hunger = std::clamp(*own.hunger, 0, max_saturation);
    store_saturation(player, *own.hunger);
    own.hunger_is_unsaved = false;
    return true;
}

void Hud::change_saturation(const Player& player, int points) {
    // The sum may leave the bounds for a moment: 29 + 4 makes 33, which set_hunger cuts to 30
    // before saving. With hunger off nothing changes.
    if (std::optional<int>& saturation = status[player.name()].hunger) *saturation += points;
    set_hunger(player);
}

void Hud::handle_node_actions(const Player& player, Effort effort) {
    if (!player) return;
    double& exhaustion = status[player.name()].exhaustion;
    exhaustion += exhaustion_of(effort, settings);
    // Reaching the limit is not enough. With the default values 53 digs make 159 and cost nothing,
    // and the 54th makes 162 and costs a point. The excess of 2 is dropped.
    if (exhaustion <= settings.HUD_HUNGER_EXHAUST_LVL) return;
    exhaustion = 0;
    change_saturation(player, -1);
}

ItemAction Hud::eat_handler(Meal meal) {
    return [this, meal = std::move(meal)](const Player& eater, const Pointed&) {
        engine_.actions.consume_wielded(eater, meal.replacement);
        change_saturation(eater, meal.saturation);
        eater.set_hp(eater.hp() + meal.heal);
        if (meal.poison_seconds > 0) poison(eater, meal.poison_seconds);
    };
}

void Hud::poison(const Player& player, int seconds) {
    if (!player) return;
    // Poison stops at 1 health and so does not kill. Three seconds take up to three points: one
    // now and one after each of the next two seconds.
    if (player.hp() > 1) player.set_hp(player.hp() - 1);
    if (seconds > 1) engine_.rules.after(1, [this, player, seconds] { poison(player, seconds - 1); });
}

}  // namespace ostwyn::hud
