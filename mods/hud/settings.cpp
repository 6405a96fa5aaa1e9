/*
 * Settles the HUD settings in three layers: the defaults in Settings, then the engine's
 * configuration and the presence of an armour package, then hud.conf if it exists. The replace
 * overloads change a setting only where the file gives a usable value, so a file may name just a
 * few keys.
 */
#include "mods/hud/settings.h"

namespace ostwyn::hud {
namespace {

void replace(bool& setting, const Value& given) {
    setting = given.flag().value_or(setting);
}

void replace(double& setting, const Value& given) {
    setting = given.number().value_or(setting);
}

// The coordinates are replaced one by one, so { x = 20 } for HUD_AIR_OFFSET keeps the default y of
// -110.
void replace(Vec2& setting, const Value& given) {
    replace(setting.x, given["x"]);
    replace(setting.y, given["y"]);
}

void apply_file(Settings& settings, const Value& file) {
    replace(settings.HUD_SCALEABLE, file["HUD_SCALEABLE"]);
    replace(settings.HUD_SIZE, file["HUD_SIZE"]);
    replace(settings.HUD_HEALTH_POS, file["HUD_HEALTH_POS"]);
    replace(settings.HUD_HEALTH_OFFSET, file["HUD_HEALTH_OFFSET"]);
    replace(settings.HUD_HUNGER_POS, file["HUD_HUNGER_POS"]);
    replace(settings.HUD_HUNGER_OFFSET, file["HUD_HUNGER_OFFSET"]);
    replace(settings.HUD_AIR_POS, file["HUD_AIR_POS"]);
    replace(settings.HUD_AIR_OFFSET, file["HUD_AIR_OFFSET"]);
    replace(settings.HUD_ARMOR_POS, file["HUD_ARMOR_POS"]);
    replace(settings.HUD_ARMOR_OFFSET, file["HUD_ARMOR_OFFSET"]);
    replace(settings.HUD_TICK, file["HUD_TICK"]);
    replace(settings.HUD_HUNGER_TICK, file["HUD_HUNGER_TICK"]);
    replace(settings.HUD_HUNGER_EXHAUST_DIG, file["HUD_HUNGER_EXHAUST_DIG"]);
    replace(settings.HUD_HUNGER_EXHAUST_PLACE, file["HUD_HUNGER_EXHAUST_PLACE"]);
    replace(settings.HUD_HUNGER_EXHAUST_MOVE, file["HUD_HUNGER_EXHAUST_MOVE"]);
    replace(settings.HUD_HUNGER_EXHAUST_LVL, file["HUD_HUNGER_EXHAUST_LVL"]);
    replace(settings.HUD_ENABLE_HUNGER, file["HUD_ENABLE_HUNGER"]);
    replace(settings.HUD_SHOW_ARMOR, file["HUD_SHOW_ARMOR"]);
}

}  // namespace

Settings load_settings(Engine& engine, bool has_armor) {
    const Config& config = engine.config;
    // An explicit hud_hunger_enable wins; without it hunger follows enable_damage.
    Settings settings{
        .HUD_ENABLE_HUNGER = config.flag("hud_hunger_enable").value_or(config.is_yes("enable_damage")),
        .HUD_SHOW_ARMOR = has_armor};

    const auto file = engine.packages.folder_of("hud") / "hud.conf";
    // The file is read completely before any of it is applied, so a failed read changes nothing.
    // Without a file and without hunger, the air bar moves from {15, -110} into the free place at
    // {15, -87}.
    if (std::filesystem::exists(file))
        engine.log.guard("the settings", "hud", [&] { apply_file(settings, read_settings(file)); });
    else if (!settings.HUD_ENABLE_HUNGER)
        settings.HUD_AIR_OFFSET = settings.HUD_HUNGER_OFFSET;
    return settings;
}

}  // namespace ostwyn::hud
