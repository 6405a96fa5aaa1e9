/*
 * Registers each bandage of a fixed table as a craft item with a shaped recipe. Using one passes
 * the pointed object to `apply`, which heals a living player and then takes from what the user
 * wields.
 */
#include "mods/bandages/bandages.h"

namespace ostwyn::bandages {
namespace {

struct Bandage {
    const char *name, *description;
    int heal;
    /// Between two sheets of paper.
    const char* padding;
    bool logs_misuse;
};

// clang-format off
constexpr Bandage all_bandages[] = {
    {"bandage_1", "Simple bandage",   1, "default:paper", true},
    {"bandage_2", "Bandage",          3, "wool:white",    false},
    {"bandage_3", "Advanced bandage", 5, "wool:green",    false},
};
// clang-format on

void apply(Log& log, const Bandage& bandage, const Player& user, const Object& target) {
    const Player patient = target.as_player();
    if (!patient) {
        if (bandage.logs_misuse) log.error(target ? "not player!" : "not object!");
    } else if (!patient.is_dead() && patient.hp() + bandage.heal < max_health) {
        // Reached only while the sum stays below `max_health`. With a maximum of 20, a heal of 5
        // works at 14 but not at 15, and then the item is not used up.
        patient.set_hp(patient.hp() + bandage.heal);
        user.take_wielded();
    }
}

}  // namespace

Bandages::Bandages(Engine& engine) {
    for (const Bandage& bandage : all_bandages) {
        const std::string name = concat("bandages:", bandage.name);
        ItemDef item{.description = bandage.description, .image = concat(bandage.name, ".png")};
        // `bandage` refers to an entry of the constant table, not to a loop copy, so the handler
        // may keep the reference.
        item.on_use = [&log = engine.log, &bandage](const Player& user, const Pointed& pointed) {
            apply(log, bandage, user, pointed.object);
        };
        engine.items.register_craft_item(name, item);
        engine.recipes.add_shaped(
            name, {{"", "", ""}, {"default:paper", bandage.padding, "default:paper"}, {"", "", ""}});
    }
}

}  // namespace ostwyn::bandages
