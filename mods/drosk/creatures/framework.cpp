/*
 * Turns creature definitions into engine entities and periodic spawning. add_kind checks a
 * definition and stores it, register_entity passes its looks and body to the engine, and
 * register_spawn sets up an action that runs may_spawn and then spawn for a ground node.
 * Frameworks in the same engine share a flag for whether any prey exists, which the search for
 * targets uses to look beyond players.
 */
#include "mods/drosk/creatures/framework.h"

#include <cstdlib>

namespace ostwyn::creatures {
namespace {

constexpr double spawn_interval = 10;
/// A creature appears this far above its ground.
constexpr int spawn_height = 2;
/// Shorter than at an activation, so a creature is at its strongest when it has just spawned.
constexpr double nodes_per_hp_share_at_spawn = 15000;

bool leaves_room(const ItemDef& kind) {
    return kind.is_node() && !kind.walkable;
}

bool lies_in_bounds(Pos pos, const SpawnRule& rule) {
    // The axes are tested separately: with both minimums at 100, x = 150 and z = 20 is refused,
    // although it lies far enough out along x. The default minimum of -1 excludes nothing.
    const int x = std::abs(pos.x), z = std::abs(pos.z);
    return x >= rule.min_dist.x && z >= rule.min_dist.z && x <= rule.max_dist.x && z <= rule.max_dist.z;
}

}  // namespace

Framework::Framework(Engine& engine, Variant own_variant) : variant(std::move(own_variant)), engine_(engine) {
    // The flag is shared by pointer, so prey added through one framework is noticed by creatures
    // of the other. The first framework creates it as false.
    const auto* earlier = engine.packages.find<Framework>();
    has_prey_kinds_ = earlier ? earlier->has_prey_kinds_ : std::make_shared<bool>(false);
}

const MobKind& Framework::add_kind(std::string name, MobDef def) {
    check_definition(name, def);
    if (variant.always_jumps) def.jump = true;
    if (is_prey(def.type)) *has_prey_kinds_ = true;
    // A caller who holds on to the returned reference depends on kinds_ not moving its elements
    // when more are added.
    return kinds_.emplace_back(MobKind{std::move(def), std::move(name), engine_, *this});
}

void Framework::register_entity(const MobKind& kind, std::function<std::unique_ptr<Entity>()> make) {
    engine_.objects.register_entity(kind.name, {.appearance = {.visual = kind.visual,
                                                               .mesh = kind.mesh,
                                                               .textures = kind.textures,
                                                               .size = kind.visual_size,
                                                               .footsteps = kind.makes_footstep_sound},
                                                .body = {.box = kind.collisionbox, .collides = true},
                                                .make = std::move(make)});
}

void Framework::register_spawn(std::string name, SpawnRule rule) {
    // may_spawn looks the name up at each firing, so taking it out of this set stops the spawning
    // while the action stays registered.
    spawning_mobs.insert(name);
    PeriodicAction action{
        .nodes = rule.nodes, .neighbours = {"air"}, .interval = spawn_interval, .chance = rule.chance};
    // The name and the rule move into the closure, so whatever else needs them must be done above.
    // The closure also holds this framework, which has to outlive the action.
    action.run = [this, name = std::move(name), rule = std::move(rule)](const Firing& ground) {
        if (may_spawn(name, rule, ground)) spawn(name, ground.pos.above(spawn_height));
    };
    engine_.rules.add_periodic_action(std::move(action));
}

bool Framework::may_spawn(const std::string& name, const SpawnRule& rule, const Firing& ground) const {
    // The limit itself is allowed: with a count of 2, the third object around is what prevents a
    // spawn.
    if (ground.objects_around() > rule.active_object_count || !spawning_mobs.contains(name)) return false;

    Map& map = engine_.map;
    const Pos above = ground.pos.above(), place = ground.pos.above(spawn_height);
    const std::optional<int> light = map.light(above);
    // A cell whose light is not known is refused.
    if (!light || *light > rule.max_light || *light < rule.min_light) return false;
    if (above.y > rule.max_height) return false;
    // The creature appears in the upper of these two cells, and both must be nodes that can be
    // passed through.
    if (!leaves_room(map.kind(above)) || !leaves_room(map.kind(place))) return false;
    return lies_in_bounds(ground.pos, rule) && (!rule.spawn_func || rule.spawn_func(place, ground.node));
}

void Framework::spawn(const std::string& name, Pos place) const {
    if (engine_.config.is_yes("display_mob_spawn")) engine_.chat.announce("[mobs] Add ", name, " at ", place);
    const Object spawned = engine_.objects.spawn(name, place.centre());
    // The HP can be set only once the object exists, and only a Mob has a kind to work it out
    // from.
    if (const Mob* mob = spawned.entity<Mob>())
        spawned.set_hp(hp_at(mob->kind, place.centre(), nodes_per_hp_share_at_spawn));
}

}  // namespace ostwyn::creatures
