/*
 * Registers the bows and this package's arrows, and does the shooting. Using a bow calls
 * throwing_shoot_arrow, which takes its ammunition from the slot after the bow, spawns the entity
 * listed for it and sets it moving. The list links items to entities by name alone, so it can name
 * arrows that other packages register.
 */
#include <algorithm>

#include "mods/throwing/arrow.h"
#include "mods/throwing/modules.h"
#include "mods/throwing/throwing.h"

namespace ostwyn::throwing {
namespace {

constexpr double launch_height = 1.5;
constexpr double launch_speed = 19;
/// The deceleration against the direction of the shot.
constexpr double drag = 3;

struct Bow {
    const char *name, *description, *material;
    double shots;
};

// clang-format off
constexpr Bow bows[] = {
    {"bow_wood",  "Wood Bow",  "default:wood",        50},
    {"bow_stone", "Stone Bow", "default:cobble",      100},
    {"bow_steel", "Steel Bow", "default:steel_ingot", 200},
};
// clang-format on

}  // namespace

Throwing::Throwing(Engine& engine) : engine_(engine) {
    for (const char* name : {"arrow", "arrow_fire", "arrow_teleport", "arrow_dig", "arrow_build"})
        arrows.push_back({concat("throwing:", name), concat("throwing:", name, "_entity")});
    register_bows();
    register_plain_arrow(engine);
    register_fire_arrow(engine);
    engine.packages.log_loaded("throwing");
}

void Throwing::register_bows() {
    const std::string_view string = "farming:string";
    for (const Bow& bow : bows) {
        const std::string name = concat("throwing:", bow.name);
        ItemDef tool{.description = bow.description, .image = concat("throwing_", bow.name, ".png")};
        // The row is captured by reference, which holds because the table has static storage; the
        // package itself must outlive the tool. A bow with 100 shots wears by a hundredth of
        // max_wear, and only when an arrow was really shot.
        tool.on_use = [this, &bow](const Player& user, const Pointed&) {
            if (throwing_shoot_arrow(user) && !engine_.config.is_yes("creative_mode"))
                user.wear_wielded(max_wear / bow.shots);
        };
        engine_.items.register_tool(name, tool);
        engine_.recipes.add_shaped(
            name, {{string, bow.material, ""}, {string, "", bow.material}, {string, bow.material, ""}});
    }
}

bool Throwing::throwing_shoot_arrow(const Player& user) {
    const auto kind =
        std::ranges::find(arrows, user.main().get(user.wielded_slot() + 1).name, &Ammunition::item);
    if (kind == arrows.end()) return false;
    const Object shot = engine_.objects.spawn(kind->entity, user.position().raised(launch_height));
    // Nothing has been taken yet, so a failed spawn costs neither an arrow nor wear.
    if (!shot) return false;
    if (!engine_.config.is_yes("creative_mode")) user.main().remove(kind->item);

    const Vec3 look = user.look();
    shot.set_velocity(look * launch_speed);
    // The vertical part of the drag is replaced by gravity, not added to it: a look of (1, 0, 0)
    // gives (-3, free_fall.y, 0).
    shot.set_acceleration((look * -drag).with_y(free_fall.y));
    shot.set_yaw(user.look_heading() + pi);
    engine_.effects.play_at(user.position(), {"throwing_sound"});
    // An entity that is not an Arrow still flies, but learns nothing of its shooter.
    if (auto* arrow = shot.entity<Arrow>()) {
        arrow->player = user;
        arrow->node = user.main().get(0).name;
    }
    return true;
}

}  // namespace ostwyn::throwing
