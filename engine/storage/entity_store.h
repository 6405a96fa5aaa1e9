#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/objects/objects.h"
#include "engine/rules/active_area.h"
#include "engine/storage/records.h"

namespace ostwyn {

/// The records of entities. They lie apart from the blocks, so an entity survives where there is no terrain,
/// and one that moves rewrites no block. Of a stored entity only the serial stays in memory.
class EntityStore {
public:
    /// The entities that were live at the last save count as stored from the clock's time on.
    EntityStore(Records& records, Objects& objects, ActiveArea& active, const Clock& clock, Log& log);

    void store_outside();
    /// An entity of an unknown kind stays stored.
    void activate_in(Pos block);
    void record_changes();

private:
    void store(const StoredEntity& entity);
    /// False when the entity stays stored.
    bool activate(Pos block, std::uint64_t serial);

    Records& records_;
    Objects& objects_;
    const ActiveArea& active_;
    Log& log_;
    std::unordered_map<Pos, std::set<std::uint64_t>, PosHash> stored_;
    /// The blocks that have become active or ceased to be since entities were last stored.
    std::vector<Pos> turned_;

    /// The live entities as they were last recorded. Only the saves' later work reads and changes it, one
    /// save after another.
    class Recorded {
    public:
        /// The records of those that changed, and the erasures of those that are no longer live.
        std::vector<Records::Change> changes(std::vector<StoredEntity> live);

    private:
        struct Entry {
            std::shared_ptr<const StoredEntity> entity;
            /// The last save that found it live.
            std::int64_t seen = 0;
        };
        std::unordered_map<std::uint64_t, Entry> by_serial_;
        std::int64_t saves_ = 0;
    };
    std::shared_ptr<Recorded> recorded_ = std::make_shared<Recorded>();
    /// Whether the last save found any entity live.
    bool had_live_ = false;
};

}  // namespace ostwyn
