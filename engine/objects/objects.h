#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/config.h"
#include "engine/core/crew.h"
#include "engine/core/event.h"
#include "engine/map/map.h"
#include "engine/objects/entity.h"
#include "engine/objects/player.h"

namespace ostwyn {

class Population;
struct ForeseenMotion;

/// An entity outside the active area, or as a save records a live one.
struct StoredEntity {
    /// Names the entity for good, across storing and restarts.
    std::uint64_t serial = 0;
    std::string kind;
    Vec3 position, velocity;
    double yaw = 0;
    std::string saved;
    /// The game time at which this was recorded.
    double stored_at = 0;
};

/// What lasts of a player from one visit to the next.
struct StoredPlayer {
    std::string name;
    Vec3 position;
    Vec3 look{0, 0, 1};
    int hp = max_health;
    int breath = max_breath;
    /// As `Inventory::to_value` gives it.
    Value inventory;
    /// The player's own items that lay in a detached inventory. They go back at the next join.
    std::vector<ItemStack> laid_out;
};

/// The live entities and the connected players. Lists of objects come in the order in which they became
/// active.
class Objects {
public:
    Objects(Items& items, Map& map, const Clock& clock, const Config& config, Log& log, Crew& crew);
    ~Objects();

    void register_entity(std::string name, EntityKind kind);
    const std::map<std::string, EntityKind, std::less<>>& entity_kinds() const;

    /// Adds and activates an entity. The handle is false for an unknown kind, a place outside the world, or
    /// an entity that removed itself at once.
    Object spawn(std::string_view kind, Vec3 position, std::string_view saved = "");

    Object find(ObjectId id) const;
    /// Entities and players whose positions lie within the radius, with a tolerance of 0.001.
    std::vector<Object> within(Vec3 centre, double radius) const;
    /// As `within`, of the live entities of one kind only; cheaper where most of those around are others.
    std::vector<Object> within(Vec3 centre, double radius, std::string_view kind) const;
    std::vector<Object> entities() const;
    /// The objects in a block and the 26 around it, without those that are attached or `uncounted`.
    int count_around(Pos block) const;

    std::vector<Player> players() const;
    /// Those who are no farther away than the radius. Unlike `within`, it costs nothing for the entities
    /// there.
    std::vector<Player> players_within(Vec3 centre, double radius) const;
    /// False when nobody of that name is connected.
    Player player(std::string_view name) const;

    /// Runs when a player's health reaches 0, before the call that caused it returns.
    Event<const Player&> on_death{"a death handler"};

    // The rest is for the engine.

    /// The entities and players whose ids are higher. Ids are given in ascending order, and never twice.
    std::vector<Object> newer_than(ObjectId id) const;

    Player add_player(const StoredPlayer& stored);
    void remove_player(const Player& player);
    /// Without the inventory, which is most of the cost, the record's is left empty.
    StoredPlayer record_of(const Player& player, bool with_inventory = true) const;

    /// Serials from here on are free.
    void set_next_serial(std::uint64_t serial);
    /// False for an unknown kind, whose record the caller keeps.
    bool activate(const StoredEntity& stored);
    /// Ends the entities whose block is not active, and gives the records of those that are to be stored.
    /// Only the blocks that objects have entered since the last call are asked about, and those that have
    /// ceased to be active since, which the caller gives.
    std::vector<StoredEntity> deactivate_outside(const std::function<bool(Pos block)>& is_active,
                                                 std::vector<Pos> ceased = {});
    /// The live entities that are to be stored, as they are now.
    std::vector<StoredEntity> live_records() const;

    /// Moves and steps every entity, and lets nodes hurt and drown the players.
    void step(double seconds);
    /// Frees what was removed.
    void finish_step();

private:
    Object add_entity(const StoredEntity& record, double seconds_stored);
    void foresee_motions(double seconds);
    void move_and_step(ObjectState& entity, double seconds, const ForeseenMotion& foreseen);
    std::vector<Object> objects_within(Vec3 centre, double radius,
                                       const std::function<bool(const ObjectState&)>& wanted) const;

    Items& items_;
    Map& map_;
    const Clock& clock_;
    Log& log_;
    Crew& crew_;
    std::map<std::string, EntityKind, std::less<>> kinds_;
    std::uint64_t next_serial_ = 1;
    std::shared_ptr<Population> population_;
    /// By index in the population, for the step under way.
    std::vector<ForeseenMotion> foreseen_;
};

}  // namespace ostwyn
