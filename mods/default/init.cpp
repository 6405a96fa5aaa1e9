/*
 * Brings the base package up: constructing `Default` adds its rules, then its nodes, then items,
 * recipes and terrain. The stateful modules are its own methods and work through `engine_`, while
 * the others are free functions that get just the part of the engine they need.
 */
#include "mods/default/modules.h"

namespace ostwyn::default_ {

Default::Default(Engine& engine) : engine_(engine) {
    // These rules name nodes such as `default:cactus` and `default:lava_source` that are
    // registered only further down, so adding a rule must not need its nodes to exist yet.
    register_growth(engine);
    register_lava_cooling();
    register_leaf_decay();

    register_nodes(engine.items);
    register_plants(engine);
    register_liquids(engine.items);
    register_sign(engine);
    register_chests(engine);
    register_furnace(engine);
    register_snow(engine);

    register_tools(engine.items);
    register_craftitems(engine.items);
    register_crafting(engine.recipes);
    register_mapgen(engine);
    register_decoration(engine);
    register_player();
}

void Default::spawn_falling_node(Pos pos, std::string_view name) {
    engine_.falling_nodes.spawn(pos, name);
}

void Default::register_falling_node(std::string_view name, std::string_view /*texture*/,
                                    std::source_location caller) {
    engine_.log.error(caller.file_name(), ":", caller.line(), ": in ", caller.function_name());
    engine_.log.error("WARNING: default.register_falling_node is deprecated");
    // An item that is not a node is left as it was.
    engine_.items.amend(name, [](ItemDef& item) {
        if (item.is_node()) item.groups["falling_node"] = 1;
    });
}

}  // namespace ostwyn::default_
