/*
 * Builds spawner definitions and registers creatures with the outside mob framework.
 * cave_spawner() and meadow_spawner() return prepared conditions that a caller hands to
 * load_walker(), while load_flyer() fills in most conditions itself. Both loaders go through
 * register_spawner(), which takes the media and the box from the prototype and its environment,
 * and then add the creature. The environment named in the prototype must be known by then.
 */
#include "mods/drosk/prototypes/prototypes.h"

namespace ostwyn::prototypes {
namespace {

constexpr std::string_view flyer_version = "0.0.1";

/// A spawner entity that an older world may hold.
class StoredSpawner : public Entity {
public:
    explicit StoredSpawner(Objects& objects) : objects_(objects) {}

private:
    void on_activate(std::string_view /*saved*/, double /*seconds_stored*/) override {
        // The replacement is spawned before the removal, while this object's position can still be
        // read.
        objects_.spawn(mob_framework::compatibility_spawner, object.position());
        object.remove();
    }

    Objects& objects_;
};

// The entity's name must stay the creature's entity name plus "_spawner", as that is what ties a
// stored one to this class.
void register_stored_spawner(Objects& objects, const MobPrototype& prototype) {
    const std::string texture = image::clear(128, 128, 0, image::clear(128, 0, 0, "invisible.png"));
    objects.register_entity(concat(prototype.entity_name(), "_spawner"),
                            {.appearance = {.textures = {texture}},
                             .body = {.box = {}},
                             .make = behaviour<StoredSpawner>(objects)});
}

/// Nothing on the very spot, and at most two others of its kind around.
std::vector<mob_framework::EntityCondition> elbow_room(const MobPrototype& prototype) {
    // The density serves as a distance: at 50, up to two of the kind may already be within 50 of
    // the spot.
    return {{.type = ConditionType::MAX, .distance = 1, .threshold = 0},
            {.type = ConditionType::MAX,
             .entityname = prototype.entity_name(),
             .distance = prototype.generic.population_density,
             .threshold = 2}};
}

void register_spawner(MobFramework& framework, const MobPrototype& prototype, SpawnerDefinition spawner) {
    // This and the next line replace what the caller's definition holds, so setting spawn_inside
    // or collisionbox there has no effect.
    spawner.spawn_inside = framework.environment_by_name(prototype.generic.envid).media;
    spawner.collisionbox = prototype.look().collisionbox;
    framework.spawner_register(concat(prototype.name, "_spawner_1"), prototype.entity_name(),
                               std::move(spawner));
}

}  // namespace

SpawnerDefinition cave_spawner(double spawn_interval) {
    return {.spawn_interval = spawn_interval,
            .light_around = {darkness},
            .absolute_height = {.max = -20},
            .mapgen = {.enabled = true, .retries = 10, .spawntotal = 200},
            .surfaces = {"default:dirt", "default:cobble", "default:stone", "default:desert_stone",
                         "default:gravel"}};
}

SpawnerDefinition meadow_spawner(const MobFramework& framework, const MobPrototype& prototype,
                                 double spawn_interval) {
    // No leaves or tree may be within 5, which keeps the creature on open ground. The environment
    // must have surfaces, since value() needs them to be present.
    return {.spawn_interval = spawn_interval,
            .entities_around = elbow_room(prototype),
            .nodes_around = {{ConditionType::MAX, {"default:leaves", "default:tree"}, 5, 0}},
            .absolute_height = {.min = -10},
            .mapgen = {.enabled = true, .retries = 10, .spawntotal = 3},
            .flat_area = {.range = 1},
            .surfaces = framework.environment_by_name(prototype.generic.envid).surfaces.value().good};
}

void load_walker(MobFramework& framework, const MobPrototype& prototype, SpawnerDefinition spawner) {
    register_spawner(framework, prototype, std::move(spawner));
    framework.add_mob(prototype);
}

void load_flyer(Engine& engine, MobFramework& framework, const MobPrototype& prototype,
                SpawnerDefinition::Heights heights, SpawnerDefinition spawner) {
    const MobEnvironment env_flight_2{
        .media = {"air"}, .min_height_above_ground = heights.min, .max_height_above_ground = heights.max};
    // Must come before register_spawner(), which looks this environment up by name to get its
    // media.
    framework.environment.register_(prototype.generic.envid, env_flight_2);
    engine.log.action("MOD: ", prototype.modname, " loading ...");
    register_stored_spawner(engine.objects, prototype);

    // The caller's neighbours, minimum height, relative height and surfaces are replaced from here
    // on, while the rest, such as the interval, is kept. The two height rules add up: with heights
    // of 3 to 13 above ground, the spot must also be at 10 or more in absolute height.
    spawner.entities_around = elbow_room(prototype);
    spawner.absolute_height.min = 10;
    spawner.relative_height = heights;
    spawner.surfaces = {"default:water_source", "default:water_flowing", "default:stone", "default:dirt",
                        "default:dirt_with_grass"};
    register_spawner(framework, prototype, std::move(spawner));

    engine.log.action("\tadding mob ", prototype.name);
    framework.add_mob(prototype);
    engine.log.action("MOD: ", prototype.modname, " mod            version ", flyer_version, " loaded");
}

}  // namespace ostwyn::prototypes
