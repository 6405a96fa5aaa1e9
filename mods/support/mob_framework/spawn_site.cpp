#include "mods/support/mob_framework/spawn_site.h"

#include <algorithm>

#include "engine/objects/motion.h"

namespace ostwyn::mob_framework {
namespace {

bool is_met(const auto& condition, std::ptrdiff_t count) {
    return condition.type == ConditionType::MIN ? count >= condition.threshold : count <= condition.threshold;
}

}  // namespace

std::vector<Object> entities_near(const Objects& objects, Vec3 position, double radius,
                                  std::string_view kind) {
    if (!kind.empty()) return objects.within(position, radius, kind);
    std::vector<Object> found = objects.within(position, radius);
    std::erase_if(found, [](const Object& object) { return object.is_player(); });
    return found;
}

SiteFinder::SiteFinder(Engine& engine, Random& random, const SpawnerDefinition& definition, const Box& body)
    : engine_(engine),
      random_(random),
      definition_(definition),
      body_(body),
      media_(engine.items.kinds(definition.spawn_inside)),
      surfaces_(engine.items.kinds(definition.surfaces)) {}

std::optional<Vec3> SiteFinder::try_in(const Area& area) {
    const std::vector<Pos> grounds = grounds_in_column(area);
    if (grounds.empty()) return std::nullopt;
    const Pos ground = random_.pick(grounds);
    const std::optional<Vec3> position = position_over(ground);
    if (!position || position->y < definition_.absolute_height.min ||
        position->y > definition_.absolute_height.max)
        return std::nullopt;

    const auto all_hold = [&](const auto& conditions) {
        return std::ranges::all_of(conditions,
                                   [&](const auto& condition) { return holds(condition, *position); });
    };
    const bool suits = is_flat(ground) && all_hold(definition_.light_around) &&
                       all_hold(definition_.nodes_around) && all_hold(definition_.entities_around);
    return suits ? position : std::nullopt;
}

std::vector<Pos> SiteFinder::grounds_in_column(const Area& area) {
    Pos pos{random_.between(area.min.x, area.max.x), std::min(area.max.y, definition_.absolute_height.max),
            random_.between(area.min.z, area.max.z)};
    std::vector<Pos> grounds;
    for (bool open_above = is_inside(pos.above()); pos.y >= area.min.y; --pos.y) {
        const KindId kind = engine_.map.cell(pos).kind;
        const bool is_open = media_.contains(kind);
        const bool is_surface = definition_.surfaces.empty() ? kind != ignore_id : surfaces_.contains(kind);
        if (open_above && !is_open && is_surface) grounds.push_back(pos);
        open_above = is_open;
    }
    return grounds;
}

std::optional<Vec3> SiteFinder::position_over(Pos ground) {
    const auto fits = [&](Vec3 position) {
        return is_inside(cell_of(position.raised(0.1))) && !hits_nodes(engine_.map, body_.shifted(position));
    };

    if (const auto& band = definition_.relative_height) {
        const int height = random_.between(band->min, band->max);
        for (int passed = 1; passed < height; ++passed)
            if (!is_inside(ground.above(passed))) return std::nullopt;
        const Vec3 aloft = ground.above(height).centre();
        return fits(aloft) ? std::optional(aloft) : std::nullopt;
    }

    // On rough ground a wide body rests on the cells beside this one.
    const Vec3 standing = ground.centre().raised(0.5 - body_.min.y);
    for (const Vec3 position : {standing, standing.raised(1)})
        if (fits(position)) return position;
    return std::nullopt;
}

bool SiteFinder::is_flat(Pos ground) const {
    const Pos reach{definition_.flat_area.range, 0, definition_.flat_area.range};
    for (const Pos pos : Area{ground - reach, ground + reach})
        if (is_inside(pos) || !is_inside(pos.above())) return false;
    return true;
}

bool SiteFinder::holds(const LightCondition& condition, Vec3 position) const {
    int brightest = 0;
    for (const Pos pos : Area::around(cell_of(position), condition.distance))
        brightest = std::max(brightest, engine_.map.light(pos).value_or(0));
    return is_met(condition, brightest);
}

bool SiteFinder::holds(const NodeCondition& condition, Vec3 position) const {
    const Area around = Area::around(cell_of(position), condition.distance);
    return is_met(condition, std::ssize(engine_.map.find_all(around, condition.name)));
}

bool SiteFinder::holds(const EntityCondition& condition, Vec3 position) const {
    return is_met(condition, std::ssize(entities_near(engine_.objects, position, condition.distance,
                                                      condition.counted_kind())));
}

}  // namespace ostwyn::mob_framework
