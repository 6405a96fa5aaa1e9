/*
 * Holds the registries of environments, creature kinds and spawners, and ties them to the engine.
 * The constructor registers the basic environments and hooks the spawners to the step and to newly
 * generated chunks. add_mob turns a prototype into a stored kind and an entity whose behaviour is
 * a Mob, so the environment it names has to be registered first. Fights come back here to look up
 * other creatures' prototypes and to deal area damage.
 */
#include <stdexcept>

#include "mods/support/mob_framework/mob.h"
#include "mods/support/mob_framework/mob_framework.h"

namespace ostwyn::mob_framework {
namespace {

/// A walker takes one node in its stride, and a wall of two stops it.
constexpr double walker_step_height = 1.05;

}  // namespace

MobFramework::MobFramework(Engine& engine) : engine_(engine), truce_(engine) {
    const ItemNames open_air = {"air", "group:flora", "default:dry_shrub"};
    environment.register_("on_ground_1", {.media = open_air});
    environment.register_(
        "meadow", {.media = open_air, .surfaces = {{.good = {"default:dirt_with_grass", "default:dirt"}}}});

    engine.objects.register_entity(
        std::string(compatibility_spawner),
        {.appearance = {.visible = false}, .body = {.box = {}}, .stored = false, .uncounted = true});

    engine.rules.on_step.add([this](double) { run_spawners(); });
    engine.terrain.on_generated.add([this](const NewChunk& chunk) { populate(chunk); });
}

void MobFramework::Environments::register_(std::string name, MobEnvironment environment) {
    // A name registered again takes the new environment.
    by_name_.insert_or_assign(std::move(name), std::move(environment));
}

// Throws for an unknown name, so add_mob stops before it has stored or registered anything.
const MobEnvironment& MobFramework::environment_by_name(std::string_view name) const {
    const auto found = environment.by_name_.find(name);
    if (found == environment.by_name_.end())
        throw std::invalid_argument(concat("No environment is named ", name));
    return found->second;
}

void MobFramework::spawner_register(std::string name, std::string entity_name, SpawnerDefinition definition) {
    // The entity name given here overrides the spawnee in the definition.
    definition.spawnee = std::move(entity_name);
    spawners_.insert_or_assign(std::move(name), std::move(definition));
}

void MobFramework::register_(std::string name, const SpawnerDefinition& definition) {
    spawner_register(std::move(name), definition.spawnee, definition);
}

void MobFramework::add_mob(MobPrototype prototype) {
    // Name, look and gait are read before the prototype is moved into kinds_, as it must not be
    // relied on afterwards.
    const std::string name = prototype.entity_name();
    const MobState::Graphics3d look = prototype.look();
    const bool walks = !prototype.movement.canfly;
    const MobEnvironment& habitat = environment_by_name(prototype.generic.envid);
    // If the name is already taken, emplace keeps the kind that is there.
    const MobKind& kind = kinds_.emplace(name, MobKind{std::move(prototype), habitat}).first->second;

    engine_.objects.register_entity(
        name,
        {.appearance = {.visual = look.visual,
                        .mesh = look.mesh,
                        .textures = look.textures,
                        .size = {look.visual_size.x, look.visual_size.y},
                        .footsteps = walks},
         .body = {.box = look.collisionbox, .collides = true, .step_height = walks ? walker_step_height : 0},
         .hp = kind.prototype.generic.base_health,
         .make = behaviour<Mob>(engine_, *this, truce_, kind)});
}

// Null means that the entity is not a creature of this framework, and fights rely on that to tell
// them apart.
const MobPrototype* MobFramework::find_prototype(std::string_view entity_name) const {
    const auto found = kinds_.find(entity_name);
    return found != kinds_.end() ? &found->second.prototype : nullptr;
}

void MobFramework::do_area_damage(Vec3 position, const Object& owner, const Damage& damage_groups,
                                  double radius) const {
    // Everyone within the radius takes the full damage, however far from the centre, and is pushed
    // outwards.
    for (const Object& victim : engine_.objects.within(position, radius))
        victim.punch({.puncher = owner,
                      .damage = damage_groups,
                      .direction = (victim.position() - position).normalized()});
}

}  // namespace ostwyn::mob_framework
