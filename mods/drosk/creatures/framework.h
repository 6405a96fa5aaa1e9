#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "mods/drosk/creatures/mob.h"

namespace ostwyn::creatures {

/// In every step, the columns around a creature turn to air from its own level to four nodes above. Nothing
/// drops, and no protection holds against it.
struct Clearing {
    /// How many columns it reaches to each side.
    int radius = 0;
    /// Decides a whole column by its node at the creature's own level.
    std::function<bool(const std::string& node_name)> takes;
};

/// The points in which the creatures of one package differ from those of another.
struct Variant {
    /// A label.
    std::string mod;
    /// They rise in water, where others sink.
    bool floats = false;
    /// They jump when stuck, whatever their definition says.
    bool always_jumps = false;
    std::optional<Clearing> clearing;
};

/// What a creature package derives from. It turns definitions into kinds of creatures, and spawns them.
class Framework : public Package {
public:
    Framework(Engine& engine, Variant own_variant);

    /// A `Behaviour` derived from `Mob` adds a right-click handler and state of its own; it is built from the
    /// kind and the extras. Throws as `check_definition` does.
    template <class Behaviour = Mob>
    void register_mob(std::string name, MobDef def, auto... extras) {
        const MobKind& kind = add_kind(std::move(name), std::move(def));
        register_entity(kind, [&kind, extras...] { return std::make_unique<Behaviour>(kind, extras...); });
    }
    /// The kind may be registered later.
    void register_spawn(std::string name, SpawnRule rule);

    /// Whether any package has a kind of type `badp` or `barbarian`. Until one has, a search for targets need
    /// only look at the players, however many creatures crowd around.
    bool has_prey_kinds() const { return *has_prey_kinds_; }

    const Variant variant;
    /// A spawn rule rests while its creature is not in here.
    std::set<std::string, std::less<>> spawning_mobs;

private:
    const MobKind& add_kind(std::string name, MobDef def);
    void register_entity(const MobKind& kind, std::function<std::unique_ptr<Entity>()> make);

    bool may_spawn(const std::string& name, const SpawnRule& rule, const Firing& ground) const;
    void spawn(const std::string& name, Pos place) const;

    Engine& engine_;
    std::deque<MobKind> kinds_;
    /// One flag for all the packages of a game.
    std::shared_ptr<bool> has_prey_kinds_;
};

}  // namespace ostwyn::creatures
