#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/actions/players.h"
#include "engine/core/crew.h"
#include "engine/storage/records.h"

namespace ostwyn {

/// The records of players, and of who holds which privilege.
class PlayerStore {
public:
    PlayerStore(Records& records, Players& players, Privileges& privileges, Crew& crew);

    void record_changes();

private:
    /// A record as a save writes it, with the inventory apart, so that the records of an inventory that has
    /// not changed share its table.
    struct Record {
        /// Its inventory is left empty.
        StoredPlayer player;
        std::shared_ptr<const Value> inventory;
        std::uint64_t inventory_revision;
    };
    using Shared = std::shared_ptr<const Record>;

    static Records::Change change_of(Shared record);
    void record(StoredPlayer player);

    Records& records_;
    Players& players_;
    Privileges& privileges_;
    Crew& crew_;
    /// The connected players as they were last recorded.
    std::map<std::string, Shared> recorded_;
    std::uint64_t recorded_privileges_ = 0;
};

}  // namespace ostwyn
