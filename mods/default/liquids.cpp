/*
 * Defines water and lava, each as a source node and a flowing node, and the rules that turn lava
 * to rock beside water. `register_liquid` merges what the two forms share with what sets them
 * apart and links them to each other by name. The cooling rules go through two replaceable
 * functions kept in `Default`.
 */
#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

/// What sets one of a liquid's two forms apart.
struct LiquidForm {
    const char* description;
    double animation_seconds;
    Groups groups;
    const char* freezes_to = "";
};

// `common` is taken by value because the shared fields are filled in here before it is copied into
// each form.
void register_liquid(Items& items, std::string_view liquid, ItemDef common, const LiquidForm& source,
                     const LiquidForm& flowing) {
    const std::string still = concat("default_", liquid, ".png");
    common.image = image::cube(still, still, still);
    common.light_passes = common.replaceable = common.drowns = true;
    common.walkable = common.pointable = common.diggable = false;
    common.drop = Drop::nothing();
    // These names must match those built in `add`: for `water` both give `default:water_source`
    // and `default:water_flowing`. Each form carries both names, so either one leads to the other.
    common.liquid.source = concat("default:", liquid, "_source");
    common.liquid.flowing = concat("default:", liquid, "_flowing");

    const auto add = [&](std::string_view suffix, const LiquidForm& own, Form form, Liquid::Kind kind) {
        // Every form starts from a fresh copy, so the groups and tiles of the flowing form do not
        // leak into the source.
        ItemDef node = common;
        node.description = own.description;
        node.groups.insert(own.groups.begin(), own.groups.end());
        node.form = form;
        node.tiles = {{concat("default_", liquid, suffix, "_animated.png"), own.animation_seconds}};
        node.liquid.kind = kind;
        node.freezes_to = own.freezes_to;
        items.register_node(concat("default:", liquid, suffix), std::move(node));
    };
    add("_flowing", flowing, Form::flowing_liquid, Liquid::Kind::flowing);
    add("_source", source, Form::liquid_source, Liquid::Kind::source);
}

}  // namespace

void register_liquids(Items& items) {
    register_liquid(
        items, "water",
        {.groups = {{"water", 3}, {"liquid", 3}, {"puts_out_fire", 1}, {"freezes", 1}},
         .opacity = WATER_ALPHA,
         .tint = {64, 100, 100, 200},
         .liquid = {.viscosity = WATER_VISC}},
        {"Water Source", 2.0, {}, "default:ice"},
        {"Flowing Water", 0.8, {{"not_in_creative_inventory", 1}, {"melt_around", 1}}, "default:snow"});
    register_liquid(items, "lava",
                    {.groups = {{"lava", 3}, {"liquid", 2}, {"hot", 3}, {"igniter", 1}},
                     .tint = {192, 255, 64, 0},
                     .light = LIGHT_MAX - 1,
                     .damage_per_second = 8,
                     .liquid = {.viscosity = LAVA_VISC, .renews = false}},
                    {"Lava Source", 3.0}, {"Flowing Lava", 3.3, {{"not_in_creative_inventory", 1}}});
}

void Default::register_lava_cooling() {
    // The inner function keeps only the pointer `rock`, so it must be given text that lives as
    // long as the rule, as a literal does.
    const auto cooling_into = [this](const char* rock) {
        return [this, rock](Pos pos) {
            engine_.map.set(pos, rock);
            engine_.effects.play_at(pos.centre(), {"default_cool_lava", 0.25});
        };
    };
    cool_lava_flowing = cooling_into("default:stone");
    cool_lava_source = cooling_into("default:obsidian");

    // Both actions look the function up in the member at the moment they fire. Assigning another
    // function to `cool_lava_flowing` or `cool_lava_source` later therefore changes the cooling
    // without touching the rules.
    engine_.rules.add_periodic_action({
        .nodes = {"default:lava_flowing"},
        .neighbours = {"group:water"},
        .run = [this](const Firing& at) { cool_lava_flowing(at.pos); },
    });
    engine_.rules.add_periodic_action({
        .nodes = {"default:lava_source"},
        .neighbours = {"group:water"},
        .run = [this](const Firing& at) { cool_lava_source(at.pos); },
    });
}

}  // namespace ostwyn::default_
