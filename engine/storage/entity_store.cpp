/*
 * Moves entities between the live ones in Objects and the records of two shelves, stored and live.
 * A save records live entities under their serials, and the constructor of the next run turns
 * those records into stored ones. In between, store_outside writes away what Objects gives up
 * outside the active area, and activate_in brings a block's entities back and erases their
 * records. The serials in stored_ follow the names on the stored shelf.
 */
#include "engine/storage/entity_store.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <utility>

namespace ostwyn {
namespace {

// The constructor splits this name into exactly two parts again, so the block's own text must not
// add a third.
RecordKey stored_key(Pos block, std::uint64_t serial) {
    return {shelf::stored_entity, concat(block, " ", serial)};
}

RecordKey live_key(std::uint64_t serial) {
    return {shelf::live_entity, concat(serial)};
}

// The whole text must be the number: "12x" ends early, an empty text or one beyond 64 bits is a
// fault, and each gives nothing.
std::optional<std::uint64_t> parse_serial(std::string_view text) {
    std::uint64_t serial = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), serial);
    return fault == std::errc() && end == text.data() + text.size() ? std::optional(serial) : std::nullopt;
}

std::string serialized(const StoredEntity& entity) {
    return serialize(Value::Table{{"kind", entity.kind},
                                  {"position", entity.position},
                                  {"velocity", entity.velocity},
                                  {"yaw", entity.yaw},
                                  {"saved", entity.saved},
                                  {"stored_at", entity.stored_at}});
}

// The function holds a copy, for it is called when the record is read or saved, after the caller's
// entity may be gone.
RecordContent content_of(const StoredEntity& entity) {
    return [entity] { return serialized(entity); };
}

std::optional<StoredEntity> read_entity(Records& records, const RecordKey& key, std::uint64_t serial) {
    return records.read_table(key, [serial](const Value& table) -> std::optional<StoredEntity> {
        const auto kind = table["kind"].text(), saved = table["saved"].text();
        const auto position = table["position"].point(), velocity = table["velocity"].point();
        const auto yaw = table["yaw"].number(), stored_at = table["stored_at"].number();
        if (!kind || !saved || !position || !velocity || !yaw || !stored_at) return std::nullopt;
        return StoredEntity{serial, *kind, *position, *velocity, *yaw, *saved, *stored_at};
    });
}

// These are references, so both entities must outlive the comparison. A change of stored_at alone
// does not count as a change.
auto state_of(const StoredEntity& entity) {
    return std::tie(entity.position, entity.velocity, entity.yaw, entity.saved);
}

}  // namespace

EntityStore::EntityStore(Records& records, Objects& objects, ActiveArea& active, const Clock& clock, Log& log)
    : records_(records), objects_(objects), active_(active), log_(log) {
    active.watch([this](Pos block) { turned_.push_back(block); });
    std::uint64_t last_serial = 0;
    for (const std::string& name : records.saved_names_on(shelf::stored_entity)) {
        const std::vector<std::string> parts = split(name);
        const auto block = parts.size() == 2 ? parse_pos(parts[0]) : std::nullopt;
        const auto serial = block ? parse_serial(parts[1]) : std::nullopt;
        if (serial)
            stored_[cell_of(*block)].insert(*serial);
        else
            records.set_aside({shelf::stored_entity, name});
        last_serial = std::max(last_serial, serial.value_or(0));
    }

    for (const std::string& name : records.saved_names_on(shelf::live_entity)) {
        const RecordKey key{shelf::live_entity, name};
        const auto serial = parse_serial(name);
        if (!serial) {
            records.set_aside(key);
        } else if (auto entity = read_entity(records, key, *serial)) {
            entity->stored_at = clock.game_time();
            // The erasure and the new record are both puts, so the next save carries them
            // together.
            records.erase(key);
            store(*entity);
        }
        last_serial = std::max(last_serial, serial.value_or(0));
    }
    // With 4 and 9 as the serials found on the two shelves, the next is 10; with none it is 1.
    objects.set_next_serial(last_serial + 1);
}

void EntityStore::store_outside() {
    const auto is_active = [this](Pos block) { return active_.contains(block); };
    for (const StoredEntity& entity : objects_.deactivate_outside(is_active, std::exchange(turned_, {})))
        store(entity);
}

void EntityStore::store(const StoredEntity& entity) {
    const Pos block = block_of(cell_of(entity.position));
    stored_[block].insert(entity.serial);
    records_.put(stored_key(block, entity.serial), content_of(entity));
}

void EntityStore::activate_in(Pos block) {
    const auto serials = stored_.find(block);
    if (serials == stored_.end()) return;
    std::erase_if(serials->second, [&](std::uint64_t serial) { return activate(block, serial); });
    if (serials->second.empty()) stored_.erase(serials);
}

bool EntityStore::activate(Pos block, std::uint64_t serial) {
    const RecordKey key = stored_key(block, serial);
    std::optional<StoredEntity> entity;
    if (!log_.guard("reading the record", concat("the entity ", key.name),
                    [&] { entity = read_entity(records_, key, serial); }))
        return false;
    // A failed read has returned above, and a refused entity returns here; both keep record and
    // serial for a later try. When the read gave nothing, a garbled record has been set aside
    // already, so the serial is dropped like that of an activated entity.
    if (entity && !objects_.activate(*entity)) return false;
    records_.erase(key);
    return true;
}

void EntityStore::record_changes() {
    // The saved states come from the packages at this moment; comparing them with the last and making the
    // records is left to the save, on a thread of its own.
    std::vector<StoredEntity> live = objects_.live_records();
    // The first save without live entities must still go through, to erase the records of the last
    // ones. With 2, 0 and 0 live at three saves, only the third returns here.
    if (live.empty() && !std::exchange(had_live_, false)) return;
    had_live_ = !live.empty();
    records_.put_later([recorded = recorded_, live = std::move(live)]() mutable {
        return recorded->changes(std::move(live));
    });
}

// The constructor erased the live records of the run before, so starting with an empty by_serial_
// is right: the first save records every live entity anew.
std::vector<Records::Change> EntityStore::Recorded::changes(std::vector<StoredEntity> live) {
    const std::int64_t save = ++saves_;
    std::vector<Records::Change> changes;
    for (StoredEntity& entity : live) {
        Entry& entry = by_serial_[entity.serial];
        // Marked before the comparison, or an unchanged entity would be erased below as no longer
        // live.
        entry.seen = save;
        if (entry.entity && state_of(*entry.entity) == state_of(entity)) continue;
        // A new object rather than a change in place, since the content of an earlier record may
        // still share the old one.
        entry.entity = std::make_shared<const StoredEntity>(std::move(entity));
        changes.emplace_back(live_key(entry.entity->serial),
                             [entity = entry.entity] { return serialized(*entity); });
    }
    // Those that are left have been removed or stored.
    std::erase_if(by_serial_, [&](const auto& each) {
        if (each.second.seen == save) return false;
        changes.emplace_back(live_key(each.first), nullptr);
        return true;
    });
    return changes;
}

}  // namespace ostwyn
