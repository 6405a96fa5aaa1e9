/*
 * Draws the status bars and keeps them up to date. build_bars turns off the engine's own bars,
 * adds the replacements and notes in the player's Status the ids of those that change. update_bars
 * then runs on later ticks, compares the player with the values last shown and passes on the
 * differences. An id left at 0 stands for a bar that was not built.
 */
#include <algorithm>

#include "mods/hud/hud.h"

namespace ostwyn::hud {
namespace {

/// Ten icons.
constexpr int full_bar = 20;

// Saturation can reach 30 but the bar ends at 20, so 27 looks the same as 20. With hunger off the
// bar would be full.
int hunger_value(std::optional<int> saturation) {
    return std::min(saturation.value_or(full_bar), full_bar);
}

/// The bar is only there while the player is short of breath.
int air_value(int breath) {
    // An icon is worth two points, so a breath of 4 shows as 8, which is four icons. A full breath
    // gives 0, which empties the bar.
    return breath < max_breath ? 2 * breath : 0;
}

// Passes over an id without an element, so update_bars need not know which bars the settings left
// out.
void show(const Player& player, ui::Hud::Id bar, int value) {
    if (ui::HudElement* element = player.hud().find(bar)) element->value = value;
}

}  // namespace

void Hud::build_bars(const Player& player) {
    ui::BuiltInHud& built_in = player.hud().built_in;
    built_in.health_bar = built_in.breath_bar = false;
    if (!engine_.packages.has("crafting")) {
        built_in.hotbar_image = "hud_hotbar.png";
        built_in.hotbar_selected_image = "hud_hotbar_selected.png";
    }
    if (!engine_.config.is_yes("enable_damage")) return;

    const auto row_at = [&](Vec2 anchor, Vec2 offset) {
        // The anchor and the offset are copied because they are parameters of the outer lambda and
        // end when it returns; the rest outlives the calls below.
        return [&, anchor, offset](const char* image, int value) {
            return player.hud().add({.type = ui::HudElement::Type::status_bar,
                                     .anchor = anchor,
                                     .offset = offset,
                                     .image = image,
                                     .value = value,
                                     .icon_size = settings.HUD_SIZE});
        };
    };
    const auto hunger_bar = row_at(settings.HUD_HUNGER_POS, settings.HUD_HUNGER_OFFSET);
    const auto health_bar = row_at(settings.HUD_HEALTH_POS, settings.HUD_HEALTH_OFFSET);
    const auto air_bar = row_at(settings.HUD_AIR_POS, settings.HUD_AIR_OFFSET);
    const auto armor_bar = row_at(settings.HUD_ARMOR_POS, settings.HUD_ARMOR_OFFSET);

    Status& own = status[player.name()];
    if (settings.HUD_ENABLE_HUNGER) {
        // The background stays full and its id is not kept; the foreground is added after it.
        hunger_bar("hud_hunger_bg.png", full_bar);
        own.bars.hunger = hunger_bar("hud_hunger_fg.png", hunger_value(own.hunger));
    }
    health_bar("hud_heart_bg.png", full_bar);
    own.health = player.hp();
    own.bars.health = health_bar("hud_heart_fg.png", own.health);
    own.bars.air = air_bar("hud_air_fg.png", 0);
    if (settings.HUD_SHOW_ARMOR) {
        // Matches the 0 that the new bars show, so the first armour level above 0 counts as a
        // change and is drawn.
        own.armor_out = 0;
        own.bars.armor_background = armor_bar("hud_armor_bg.png", 0);
        own.bars.armor = armor_bar("hud_armor_fg.png", 0);
    }
}

void Hud::update_bars(const Player& player, Status& own) {
    if (own.air != player.breath()) {
        own.air = player.breath();
        show(player, own.bars.air, air_value(own.air));
    }
    if (own.health != player.hp()) {
        own.health = player.hp();
        show(player, own.bars.health, own.health);
    }
    if (own.armor_out != own.armor) {
        own.armor_out = own.armor;
        show(player, own.bars.armor, own.armor);
    }
    if (settings.HUD_SHOW_ARMOR) {
        // Worn pieces can add up to level 0; the empty row is then still shown.
        const bool wears_armor = own.armor > 0 || (armor_ != nullptr && armor_->pieces_worn(player) > 0);
        show(player, own.bars.armor_background, wears_armor ? full_bar : 0);
    }
    if (own.hunger && own.hunger_out != *own.hunger) {
        own.hunger_out = *own.hunger;
        show(player, own.bars.hunger, hunger_value(own.hunger));
    }
}

}  // namespace ostwyn::hud
