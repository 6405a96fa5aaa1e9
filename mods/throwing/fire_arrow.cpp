/*
 * Defines an arrow that carries a light node along its way and sets fire where it strikes a node.
 * Arrow::on_step calls on_landing before after_step, so the flame is in place by the time the
 * light is moved. The light is the node that the arrow passes, which lets it fly on through lit
 * cells.
 */
#include "mods/default/default.h"
#include "mods/throwing/arrow.h"
#include "mods/throwing/modules.h"

namespace ostwyn::throwing {
namespace {

constexpr const char* light = "throwing:light";

void set_flame(Map& map, Pos pos) {
    if (map.kind(pos).replaceable || map.name(pos) == light) map.set(pos, "fire:basic_flame");
}

void carry_light(Map& map, Pos from, Pos to) {
    if (from == to) return;
    // Only a light is removed, so the flame that a landing has just set in this cell stays. The
    // new cell gets a light only if it is air, so the node that was struck is left as it is.
    if (map.name(from) == light) map.remove(from);
    if (map.name(to) == "air") map.set(to, light);
}

void register_light(Engine& engine) {
    engine.items.register_node(light, {.groups = {{"not_in_creative_inventory", 1}},
                                       .form = Form::invisible,
                                       .tiles = {"throwing_empty.png"},
                                       .selection = std::vector{Box{}},
                                       .light_passes = true,
                                       .sunlight_passes = true,
                                       .light = LIGHT_MAX - 4,
                                       .walkable = false,
                                       .drop = Drop::nothing()});

    // An arrow that hits a creature leaves its last light behind.
    engine.rules.add_periodic_action({
        .nodes = {light},
        .interval = 10,
        .run = [&map = engine.map](const Firing& at) { map.remove(at.pos); },
    });
}

}  // namespace

void register_fire_arrow(Engine& engine) {
    Map& map = engine.map;
    ArrowDef arrow{.name = "arrow_fire", .description = "Fire Arrow", .damage = 5, .passes = light};
    arrow.on_landing = [&map](const Arrow&, const Stretch& last) {
        // The last cell before the impact burns, since the one at the end of the stretch holds the
        // struck node.
        set_flame(map, cell_of(last.from));
        return true;
    };
    arrow.after_step = [&map](const Stretch& flown) {
        carry_light(map, cell_of(flown.from), cell_of(flown.to));
    };
    register_arrow(engine, arrow);
    add_arrow_recipe(engine.recipes, "throwing:arrow_fire 4", "bucket:bucket_lava",
                     {{"bucket:bucket_lava", "bucket:bucket_empty"}});
    register_light(engine);
}

}  // namespace ostwyn::throwing
