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
    using Shared = std::shared_ptr<const StoredPlayer>;

    Shared record(StoredPlayer player);

    Records& records_;
    Players& players_;
    Privileges& privileges_;
    Crew& crew_;
    /// The connected players as they were last recorded.
    std::map<std::string, Shared> recorded_;
    std::uint64_t recorded_privileges_ = 0;
};

}  // namespace ostwyn
