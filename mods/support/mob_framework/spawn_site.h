#pragma once

#include <optional>
#include <vector>

#include "mods/support/mob_framework/spawner_definition.h"

namespace ostwyn::mob_framework {

/// Finds places at which a spawner's definition holds.
class SiteFinder {
public:
    SiteFinder(Engine& engine, Random& random, const SpawnerDefinition& definition, const Box& body);

    /// Tries one column of the area, for ground within the area. Gives the creature's position.
    std::optional<Vec3> try_in(const Area& area);

private:
    std::vector<Pos> grounds_in_column(const Area& area);
    std::optional<Vec3> position_over(Pos ground);
    bool is_inside(Pos pos) const { return media_.contains(engine_.map.cell(pos).kind); }
    bool is_flat(Pos ground) const;
    bool holds(const LightCondition& condition, Vec3 position) const;
    bool holds(const NodeCondition& condition, Vec3 position) const;
    bool holds(const EntityCondition& condition, Vec3 position) const;

    Engine& engine_;
    Random& random_;
    const SpawnerDefinition& definition_;
    Box body_;
    KindSet media_, surfaces_;
};

/// The entities of that kind within the radius; of every kind when it is empty.
std::vector<Object> entities_near(const Objects& objects, Vec3 position, double radius,
                                  std::string_view kind);

}  // namespace ostwyn::mob_framework
