// When and where the spawners get their turns, and what keeps their creatures few.

#include <algorithm>

#include "mods/support/mob_framework/mob.h"
#include "mods/support/mob_framework/mob_framework.h"
#include "mods/support/mob_framework/spawn_site.h"
#include "mods/support/mob_framework/surroundings.h"

namespace ostwyn::mob_framework {
namespace {

/// How far from a player ground is sought: well inside the active area.
constexpr int spawn_reach = 36;
constexpr int tries_near_player = 12;

/// Whatever a definition says, no creature spawns where there are `most` of its kind within `radius`, one
/// within `spacing`, or a player within `clearance`.
struct Room {
    double radius, spacing, clearance;
    int most;
};

/// The condition that asks for other entities nearby, or null.
const EntityCondition* needed_company(const SpawnerDefinition& definition) {
    const auto found =
        std::ranges::find(definition.entities_around, ConditionType::MIN, &EntityCondition::type);
    return found != definition.entities_around.end() ? &*found : nullptr;
}

Room room_for(const SpawnerDefinition& definition, const MobPrototype* prototype) {
    // Another framework's creature, which has a spawn rule of its own as well, gets a mate and no more.
    if (prototype == nullptr) return {.radius = 80, .spacing = 0, .clearance = unnoticed_distance, .most = 2};

    // A follower appears in plain sight, since its leader is mostly after a player.
    const double clearance = needed_company(definition) != nullptr ? 4 : unnoticed_distance;
    const double density = prototype->generic.population_density;
    return {.radius = density, .spacing = density / 2, .clearance = clearance, .most = 3};
}

/// One turn of one spawner.
class Turn {
public:
    Turn(Engine& engine, Random& random, const SpawnerDefinition& definition, const MobPrototype* prototype)
        : engine_(engine), random_(random), definition_(definition), room_(room_for(definition, prototype)) {}

    void spawn_near(const Player& player) {
        const Area around = Area::around(cell_of(player.position()), spawn_reach);
        for (int due = definition_.spawns_per_interval; due > 0; --due) {
            // Outside the active area they would be stored uncounted, one after another.
            const std::optional<Vec3> site = find_site(around, tries_near_player);
            if (site && engine_.active_area.contains(block_of(cell_of(*site)))) spawn_at(*site);
        }
    }

    void spawn_in(const NewChunk& chunk) {
        for (int due = (definition_.mapgen.spawntotal + random_.between(0, 99)) / 100; due > 0; --due)
            if (const std::optional<Vec3> site = find_site(chunk.area, definition_.mapgen.retries))
                spawn_at(*site);
    }

private:
    std::optional<Vec3> find_site(const Area& area, int tries) {
        const auto kind = engine_.objects.entity_kinds().find(definition_.spawnee);
        if (kind == engine_.objects.entity_kinds().end() || !is_its_time()) return std::nullopt;
        const std::optional<Area> searched = narrowed(area);
        if (!searched) return std::nullopt;

        SiteFinder finder(engine_, random_, definition_,
                          definition_.collisionbox.value_or(kind->second.body.box));
        for (; tries > 0; --tries) {
            const std::optional<Vec3> site = finder.try_in(*searched);
            if (site && !is_player_within(engine_.objects, *site, room_.clearance))
                return is_crowded(*site) ? std::nullopt : site;
        }
        return std::nullopt;
    }

    bool is_its_time() const {
        const double now = engine_.clock.time_of_day();
        return now >= definition_.daytimes.begin && now <= definition_.daytimes.stop;
    }

    /// A creature that needs company is tried only beside such company, which chance would hardly ever hit.
    std::optional<Area> narrowed(const Area& area) {
        const EntityCondition* needed = needed_company(definition_);
        if (needed == nullptr) return area;

        const Vec3 middle = (area.min + area.max).centre() * 0.5;
        const auto company =
            entities_near(engine_.objects, middle, area.size().x / 2.0, needed->counted_kind());
        if (company.empty()) return std::nullopt;
        return Area::around(cell_of(random_.pick(company).position()), static_cast<int>(needed->distance));
    }

    bool is_crowded(Vec3 position) const {
        const auto fellows = entities_near(engine_.objects, position, room_.radius, definition_.spawnee);
        return std::ssize(fellows) >= room_.most || std::ranges::any_of(fellows, [&](const Object& fellow) {
                   return distance(fellow.position(), position) < room_.spacing;
               });
    }

    void spawn_at(Vec3 position) {
        const Object spawned = engine_.objects.spawn(definition_.spawnee, position);
        spawned.set_yaw(number_between(random_, -pi, pi));
        if (Mob* mob = spawned.entity<Mob>()) mob->set_wild();
    }

    Engine& engine_;
    Random& random_;
    const SpawnerDefinition& definition_;
    Room room_;
};

}  // namespace

void MobFramework::run_spawners() {
    const std::vector<Player> players = engine_.objects.players();
    // Each pair of a spawner and a player has its turn at a step of its own.
    constexpr std::int64_t scatter = 7919;
    std::int64_t step = engine_.clock.steps();
    for (const auto& [name, definition] : spawners_) {
        step += scatter;
        const auto period = std::max<std::int64_t>(1, std::llround(definition.spawn_interval / step_seconds));
        for (const Player& player : players)
            if ((step + player.id() * scatter) % period == 0)
                Turn(engine_, engine_.random, definition, find_prototype(definition.spawnee))
                    .spawn_near(player);
    }
}

void MobFramework::populate(const NewChunk& chunk) {
    Random random(chunk.seed);
    for (const auto& [name, definition] : spawners_)
        if (definition.mapgen.enabled)
            Turn(engine_, random, definition, find_prototype(definition.spawnee)).spawn_in(chunk);
}

}  // namespace ostwyn::mob_framework
