/*
 * Turns a creature's own values into a full prototype for the outside mob framework. walker() and
 * flyer() each choose a table of states and a sprite, then hand them to completed(), which fills
 * in the shared fields and puts the look on the first state. Nothing is registered here; that is
 * left to the loaders.
 */
#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::prototypes {
namespace {

using mob_framework::MobState;

// Expects at least one state, since the first carries the graphics. The table comes by value
// because that entry is changed here.
MobPrototype completed(MobPrototype prototype, std::vector<MobState> states, const MobState::Graphics& sprite,
                       const Box& collisionbox, double size, Translation* translation) {
    const std::string& name = prototype.name;
    // Without a translation package the plain name serves as the description.
    prototype.generic.description =
        translation != nullptr ? translation->getter(prototype.modname)(name) : name;
    prototype.generic.groups = {{"not_in_creative_inventory", 1}};
    prototype.combat.angryness = 1;

    states.front().graphics = sprite;
    // The media files are named after the creature: "manticore" gives manticore.x and
    // manticore.png.
    states.front().graphics_3d = {.mesh = concat(name, ".x"),
                                  .textures = {concat(name, ".png")},
                                  .collisionbox = collisionbox,
                                  .visual_size = {size, size, size}};
    // Inserted at the front so that "default", the state with the graphics, stays first even if
    // the creature brings states of its own.
    prototype.states.insert(prototype.states.begin(), states.begin(), states.end());
    return prototype;
}

}  // namespace

MobPrototype walker(MobPrototype prototype, const Box& collisionbox, Translation* translation) {
    // clang-format off
    const std::vector<MobState> states = {
        {"default", MovementGenerator::none,           30,  0,    "stand"},
        {"combat",  MovementGenerator::mgen_path,      2,   0.05, "attack"},
        {"walking", MovementGenerator::probab_mov_gen, 180, 0.50, "walk"},
        {"running", MovementGenerator::probab_mov_gen, 180, 0.20, "run"},
    };
    // clang-format on
    const MobState::Graphics sprite{.sprite_scale = {4, 4}, .sprite_div = {6, 1}, .visible_height = 1.5};
    return completed(std::move(prototype), states, sprite, collisionbox, 4, translation);
}

MobPrototype flyer(MobPrototype prototype, const Box& collisionbox, double visual_size,
                   Translation* translation) {
    // clang-format off
    const std::vector<MobState> states = {
        {"default", MovementGenerator::probab_mov_gen, 100, 0,   "fly"},
        {"combat",  MovementGenerator::mgen_path,      2,   0.5, "attack"},
    };
    // clang-format on
    const MobState::Graphics sprite{
        .sprite_scale = {2, 2}, .sprite_div = {6, 1}, .visible_height = 1, .visible_width = 1};
    prototype.factions.member = {"animals", "birds"};
    // load_flyer() registers the flight environment under this name, so a value set by the
    // creature is replaced.
    prototype.generic.envid = "flight_2";
    return completed(std::move(prototype), states, sprite, collisionbox, visual_size, translation);
}

MobPrototype::RandomSound random_sound(std::string name, double max_hear_distance) {
    return {.sound = {std::move(name), 1, max_hear_distance}, .min_delta = 10, .chance = 0.5};
}

}  // namespace ostwyn::prototypes
