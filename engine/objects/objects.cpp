/*
 * Brings entities and players into the world, finds them, moves them and turns them back into
 * records. `spawn` and `activate` both lead to `add_entity`; the states lie in the `Population`,
 * in a list ordered by id that the lookups search by halving. `step` first works out the motions
 * side by side, then walks the entities in turn to move them and run their callbacks, and ends
 * with the players' hazards. Gone objects stay in the list until `finish_step`, which must
 * therefore come after the walk and not during it.
 */
#include "engine/objects/objects.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

#include "engine/objects/motion.h"
#include "engine/objects/population.h"

namespace ostwyn {
namespace {

// Added to the radius in `objects_within`, so that rounding does not drop an object on the rim: a
// radius of 5 reaches 5.001.
constexpr double radius_tolerance = 0.001;

struct PlayerList {
    std::string_view name;
    int slots;
};

// The least number of slots for each list. `add_player` lengthens shorter ones and leaves longer
// ones alone.
constexpr PlayerList player_lists[] = {{"main", 32}, {"craft", 9}, {"craft_result", 1}};

ui::Screen default_inventory_screen() {
    return {
        .size = {8, 7.5},
        .elements = {ui::carried_items({0, 3.5}), ui::crafting_grid({3, 0}), ui::crafting_result({7, 1})}};
}

bool is_live_entity(const ObjectState& object) {
    return object.population != nullptr && !object.player;
}

// Searches downwards only, through the children and their children.
bool carries_player(const ObjectState& object) {
    return object.player || std::ranges::any_of(object.children, [](const ObjectState* child) {
               return carries_player(*child);
           });
}

/// Whether it is a player, or is joined to one by attachments.
bool goes_with_player(const ObjectState& object) {
    // Climbs to the topmost parent before searching down, so siblings count too: a chest attached
    // to a cart goes with the player who rides that cart.
    return object.parent != nullptr ? goes_with_player(*object.parent) : carries_player(object);
}

/// An entity whose callbacks fail keeps the text that it came with.
StoredEntity entity_record(const ObjectState& entity, const Clock& clock, Log& log) {
    StoredEntity record{.serial = entity.serial,
                        .kind = entity.kind,
                        .position = entity.position,
                        .velocity = entity.velocity,
                        .yaw = entity.yaw,
                        .stored_at = clock.game_time()};
    const auto ask = [&] { record.saved = entity.behaviour->saved_state(); };
    // An entity whose activation did not run through is not even asked, since its behaviour may be
    // half set up. Its first text is written back unchanged, so nothing stored is lost.
    if (!entity.activated || !log.guard("the saved state", entity.kind, ask))
        record.saved = entity.first_saved;
    return record;
}

// Stricter than `==` in that 0.0 and -0.0 differ, yet a NaN matches itself. A foreseen motion is
// reused only for exactly the input that produced it.
bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool same_bits(Vec3 a, Vec3 b) {
    return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z);
}

bool same_bits(const Body& a, const Body& b) {
    return same_bits(a.box.min, b.box.min) && same_bits(a.box.max, b.box.max) && a.collides == b.collides &&
           same_bits(a.step_height, b.step_height);
}

}  // namespace

/// A body's motion worked out at the start of the step, which holds while what it came from is unchanged.
struct ForeseenMotion {
    // Stays false for players, for attached objects and for those already gone when the step
    // began. An entity set free during the walk is thus moved afresh.
    bool made = false;
    Body body;
    Motion from;
    Vec3 acceleration;
    Motion to;
    /// Around every cell that the motion depended on.
    Area read;
    /// Where the cell at which it arrives lies in memory: its own step most likely reads there.
    std::array<const void*, 4> arrival{};

    // Compares every input of `move_body` except the time, which is the same for the whole step.
    // If no cell was read, no change to the map can matter. The map can only answer while `step`
    // has it noting changes.
    bool holds_for(const ObjectState& entity, const Map& map) const {
        return made && same_bits(entity.position, from.position) &&
               same_bits(entity.velocity, from.velocity) && same_bits(entity.acceleration, acceleration) &&
               same_bits(entity.body, body) && (read.empty() || !map.changed_since_noting(read));
    }
};

// The population is shared so that a player's state can refer to it weakly through `home` and
// notice when it has gone.
Objects::Objects(Items& items, Map& map, const Clock& clock, const Config& config, Log& log, Crew& crew)
    : items_(items),
      map_(map),
      clock_(clock),
      log_(log),
      crew_(crew),
      population_(std::make_shared<Population>(*this, items, config, log)) {}

// Defined here, where `ForeseenMotion` is complete, because destroying `foreseen_` needs the whole
// type.
Objects::~Objects() = default;

void Objects::register_entity(std::string name, EntityKind kind) {
    if (kinds_.contains(name)) throw std::invalid_argument(concat("The entity kind ", name, " is taken"));
    // A kind without a maker gets the plain `Entity`, so `add_entity` can call `make` without
    // testing it.
    if (!kind.make) kind.make = behaviour<Entity>();
    kinds_.emplace(std::move(name), std::move(kind));
}

const std::map<std::string, EntityKind, std::less<>>& Objects::entity_kinds() const {
    return kinds_;
}

// Gives a false handle outside the world, for an unknown kind, or if the behaviour could not be
// made. The record carries no serial, so a stored kind receives a new one.
Object Objects::spawn(std::string_view kind, Vec3 position, std::string_view saved) {
    if (!whole_world.contains(cell_of(position))) return {};
    return add_entity({.kind = std::string(kind), .position = position, .saved = std::string(saved)}, 0);
}

bool Objects::activate(const StoredEntity& stored) {
    // Comes before anything can fail, so that the serial of a record that cannot be activated is
    // not given out again. A record with serial 41 makes the next one at least 42.
    next_serial_ = std::max(next_serial_, stored.serial + 1);
    if (!stored.position.is_finite()) return false;
    // An entity that removed itself at once has had an id, and its record is done with.
    return add_entity(stored, std::max(0.0, clock_.game_time() - stored.stored_at)).id() != 0;
}

Object Objects::add_entity(const StoredEntity& record, double seconds_stored) {
    const auto found = kinds_.find(record.kind);
    if (found == kinds_.end()) return {};
    const EntityKind& kind = found->second;
    std::unique_ptr<Entity> made;
    // The behaviour is made before the state is added, so a failure here leaves no half-built
    // entity in the population.
    log_.guard("the making", record.kind, [&] { made = kind.make(); });
    if (!made) return {};

    ObjectState& entity = population_->add(record.position);
    entity.kind = record.kind;
    entity.appearance = kind.appearance;
    entity.body = kind.body;
    entity.hp = kind.hp;
    entity.stored = kind.stored;
    entity.uncounted = kind.uncounted;
    // A recorded serial is kept. Without one, a stored kind takes the next, and a kind that is
    // never stored stays at 0.
    entity.serial = record.serial == 0 && kind.stored ? next_serial_++ : record.serial;
    entity.first_saved = record.saved;
    entity.behaviour = std::move(made);

    // The behaviour needs its handle before `on_activate` runs. The local copy keeps the state
    // alive for the caller even if the callback removes the entity.
    const Object object = entity.behaviour->object = entity.handle();
    // Going through the setters limits a recorded velocity and drops values that are not finite.
    object.set_velocity(record.velocity);
    object.set_yaw(record.yaw);
    // Still false while the callback runs, and false for good if it fails; `entity_record` then
    // relies on `first_saved`. The entity stays in the world either way.
    entity.activated = log_.guard("the activation", entity.kind,
                                  [&] { entity.behaviour->on_activate(entity.first_saved, seconds_stored); });
    return object;
}

Object Objects::find(ObjectId id) const {
    const auto& all = population_->all();
    const auto found = std::ranges::lower_bound(all, id, {}, &ObjectState::id);
    // The search gives the first id that is not smaller, which may belong to another object. One
    // that is gone but not yet freed is also in the list and must not be found.
    return found != all.end() && (*found)->id == id && (*found)->population ? Object(*found) : Object();
}

std::vector<Object> Objects::within(Vec3 centre, double radius) const {
    return objects_within(centre, radius, [](const ObjectState&) { return true; });
}

std::vector<Object> Objects::within(Vec3 centre, double radius, std::string_view kind) const {
    return objects_within(centre, radius, [kind](const ObjectState& object) {
        return object.kind == kind && is_live_entity(object);
    });
}

std::vector<Object> Objects::objects_within(Vec3 centre, double radius,
                                            const std::function<bool(const ObjectState&)>& wanted) const {
    const double reach = radius + radius_tolerance;
    // Written as a negation so that a NaN radius is turned away along with a negative one.
    if (!centre.is_finite() || !(reach >= 0)) return {};
    // The cap keeps the box finite for a huge or infinite radius. The distance test below still
    // uses the full reach.
    const Box around = Box::cube(std::min(reach, 4.0 * world_limit)).shifted(centre);

    std::vector<Object> found;
    population_->grid().for_each_in(blocks_of({cell_of(around.min), cell_of(around.max)}),
                                    [&](ObjectState& object) {
                                        // The grid yields whole blocks, which reach beyond the
                                        // sphere, so each object is measured as well.
                                        if (distance(object.position, centre) <= reach && wanted(object))
                                            found.push_back(object.handle());
                                    });
    // The grid goes block by block; sorting by id makes the order independent of where the objects
    // stand.
    std::ranges::sort(found, {}, &Object::id);
    return found;
}

std::vector<Object> Objects::entities() const {
    std::vector<Object> found;
    for (const auto& object : population_->all())
        if (is_live_entity(*object)) found.emplace_back(object);
    return found;
}

std::vector<Object> Objects::newer_than(ObjectId id) const {
    const auto& all = population_->all();
    std::vector<Object> found;
    // Starts behind the given id: with 3, 5 and 8 in the list, 5 gives only 8. Players are
    // included.
    for (auto next = std::ranges::upper_bound(all, id, {}, &ObjectState::id); next != all.end(); ++next)
        if ((*next)->population) found.emplace_back(*next);
    return found;
}

int Objects::count_around(Pos block) const {
    int count = 0;
    population_->grid().for_each_in(Area::around(block, 1), [&](const ObjectState& object) {
        // Attached objects are left out, so a cart with three parts fastened to it counts as 1.
        if (object.parent == nullptr && !object.uncounted) ++count;
    });
    return count;
}

std::vector<Player> Objects::players() const {
    return population_->players();
}

// Measures each player directly and, unlike `within`, adds no tolerance to the radius.
std::vector<Player> Objects::players_within(Vec3 centre, double radius) const {
    std::vector<Player> found;
    for (const Player& player : population_->players())
        if (distance(player.position(), centre) <= radius) found.push_back(player);
    return found;
}

Player Objects::player(std::string_view name) const {
    const auto& players = population_->players();
    const auto found = std::ranges::find(players, name, &Player::name);
    return found != players.end() ? *found : Player();
}

Player Objects::add_player(const StoredPlayer& stored) {
    auto state = std::make_unique<PlayerState>(PlayerState{.name = stored.name,
                                                           .inventory = Inventory(items_),
                                                           .home = population_,
                                                           .inventory_screen = default_inventory_screen()});
    state->inventory.restore(stored.inventory);
    // Runs after the restore, which may bring shorter lists: a "main" of 20 slots grows to 32,
    // while one of 40 keeps its 40.
    for (const auto& [name, slots] : player_lists)
        if (state->inventory[name].size() < slots) state->inventory[name].resize(slots);

    ObjectState& object =
        population_->add(stored.position.is_finite() ? stored.position : Vec3{}, std::move(state));
    object.body = player_body;
    object.armour = {{"fleshy", 100}};
    // Written directly, because `set_hp` passes over a player at 0 HP, which is where a new state
    // starts. A player stored at 0 comes back at 0.
    object.hp = std::clamp(stored.hp, 0, max_health);

    Player player = object.handle().as_player();
    player.report_look(stored.look);
    player.set_breath(stored.breath);
    return player;
}

void Objects::remove_player(const Player& player) {
    // Goes straight to `retire`, since `Object::remove` passes over players.
    if (ObjectState* object = player.live(); object && object->player) population_->retire(*object);
}

StoredPlayer Objects::record_of(const Player& player, bool with_inventory) const {
    // Stays an empty table when the inventory is not wanted.
    Value kept = Value::Table{};
    if (with_inventory) {
        kept = player.inventory().to_value();
        // The result only shows what the grid would make.
        kept.set("craft_result", Value::List(player.inventory()["craft_result"].size()));
    }
    return {.name = player.name(),
            .position = player.position(),
            .look = player.look(),
            .hp = player.hp(),
            .breath = player.breath(),
            .inventory = std::move(kept)};
}

void Objects::set_next_serial(std::uint64_t serial) {
    // Only ever raises the counter, so serials already seen in records are not handed out twice.
    next_serial_ = std::max(next_serial_, serial);
}

// Looks only at blocks where something arrived and at those that ceased to be active, not at the
// whole world. Stored entities come back as records; other kinds are simply removed.
std::vector<StoredEntity> Objects::deactivate_outside(const std::function<bool(Pos block)>& is_active,
                                                      std::vector<Pos> ceased) {
    // Whatever else lies outside was there at the last call, and was taken then.
    std::vector<Pos> blocks = population_->take_arrivals();
    blocks.insert(blocks.end(), ceased.begin(), ceased.end());
    // A block may be both an arrival and ceased. Taken twice, it would put its objects in the list
    // twice, so duplicates go, and `unique` needs them side by side.
    std::ranges::sort(blocks);
    blocks.erase(std::ranges::unique(blocks).begin(), blocks.end());

    // Gathered before anything is taken out, because removals and callbacks change the grid that
    // is being walked.
    std::vector<ObjectState*> outside;
    for (const Pos block : blocks) {
        if (is_active(block)) continue;
        population_->grid().for_each_in({block, block}, [&](ObjectState& object) {
            if (!goes_with_player(object)) outside.push_back(&object);
        });
    }
    // In the order in which they became active.
    std::ranges::sort(outside, {}, &ObjectState::id);

    std::vector<StoredEntity> records;
    for (ObjectState* entity : outside) {
        // Asked again, since the callback of an entity earlier in the list may have removed this
        // one. Its state can still be read, as freeing waits for `finish_step`.
        if (!is_live_entity(*entity)) continue;
        if (!entity->stored) {
            population_->remove(*entity);
            continue;
        }
        // Comes before the record, which so holds what the entity's last callback left behind. An
        // entity that was removed in the course of it gets no record.
        population_->deactivate(*entity);
        if (!entity->removed) records.push_back(entity_record(*entity, clock_, log_));
        population_->retire(*entity);
    }
    return records;
}

std::vector<StoredEntity> Objects::live_records() const {
    std::vector<const ObjectState*> stored;
    for (const auto& object : population_->all())
        if (is_live_entity(*object) && object->stored) stored.push_back(object.get());
    // Sized in advance so that each task fills its own slot and the records keep the order of ids.
    // `saved_state` may therefore run for several entities at once.
    std::vector<StoredEntity> records(stored.size());
    crew_.for_each(stored.size(),
                   [&](std::size_t index) { records[index] = entity_record(*stored[index], clock_, log_); });
    return records;
}

void Objects::step(double seconds) {
    // Must finish before the noting begins and the first callback runs: the changes noted from
    // then on are the ones that can make a foreseen motion out of date.
    foresee_motions(seconds);
    {
        // By index, because a callback may add entities; those first step next time.
        const NotingChanges noting(map_);
        const auto& all = population_->all();
        // Fixed before the walk. `all` is indexed afresh each time, because an added entity may
        // make the list move in memory.
        const std::size_t count = foreseen_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The states lie all over memory: ask for those next in turn while this one steps.
            if (i + 4 < count) {
                __builtin_prefetch(all[i + 4].get());
                __builtin_prefetch(&all[i + 4]->behaviour);
            }
            if (i + 2 < count) {
                // This state was itself asked for two turns ago, so reading its behaviour pointer
                // should no longer wait on memory. Places left null do no harm, as a prefetch does
                // not fault.
                __builtin_prefetch(all[i + 2]->behaviour.get());
                for (const void* place : foreseen_[i + 2].arrival) __builtin_prefetch(place);
            }
            // Repeated here because an earlier callback may have removed the entity since its
            // motion was foreseen.
            if (is_live_entity(*all[i])) move_and_step(*all[i], seconds, foreseen_[i]);
        }
    }

    // Walks a copy of the list after all entities have moved, and skips a player who has gone in
    // the meantime.
    for (const Player& player : players())
        if (player) player.live()->player->hazards.step(map_, player, seconds);
}

/// Moving a body reads nothing but the map and the body, so all are moved at once while the world holds
/// still. A callback earlier in the walk may still change a body or the cells around it, and then its motion
/// is worked out again.
void Objects::foresee_motions(double seconds) {
    const auto& all = population_->all();
    // Clears every `made` and gives each object the slot with its own index, so the tasks write
    // without getting in each other's way.
    foreseen_.assign(all.size(), {});
    crew_.for_each(all.size(), [&](std::size_t index) {
        const ObjectState& entity = *all[index];
        // An attached object gets its position from its parent and has no motion of its own.
        if (!is_live_entity(entity) || entity.parent != nullptr) return;
        ForeseenMotion& foreseen = foreseen_[index];
        // One reader for each body, so that `read` covers only the cells that this motion depended
        // on.
        MapReader reader(map_);
        foreseen.body = entity.body;
        foreseen.from = {entity.position, entity.velocity};
        foreseen.acceleration = entity.acceleration;
        foreseen.to = move_body(reader, foreseen.body, foreseen.from, foreseen.acceleration, seconds);
        foreseen.read = reader.read();
        foreseen.arrival = reader.places_of(cell_of(foreseen.to.position));
        foreseen.made = true;
    });
}

void Objects::move_and_step(ObjectState& entity, double seconds, const ForeseenMotion& foreseen) {
    // An attached entity is not moved but still gets its `on_step`.
    if (entity.parent == nullptr) {
        const Motion moved = foreseen.holds_for(entity, map_)
                                 ? foreseen.to
                                 : move_body(map_, entity.body, {entity.position, entity.velocity},
                                             entity.acceleration, seconds);
        entity.velocity = moved.velocity;
        // Goes through `place` to keep the grid and the children in step; a body at rest is spared
        // that work.
        if (moved.position != entity.position) population_->place(entity, moved.position);
    }
    // Runs after the move, so the callback sees the new position and a velocity of 0 on an axis
    // where the body was stopped.
    log_.guard("the step", entity.kind, [&] { entity.behaviour->on_step(seconds); });
}

void Objects::finish_step() {
    population_->free_gone();
}

}  // namespace ostwyn
