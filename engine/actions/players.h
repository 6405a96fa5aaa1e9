#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/actions/detached_inventories.h"
#include "engine/actions/privileges.h"
#include "engine/actions/screens.h"
#include "engine/objects/objects.h"
#include "engine/terrain/terrain.h"

namespace ostwyn {

struct Respawn {
    Player player;
    /// A handler that moves the player sets this, and the engine then leaves the player there.
    bool placed = false;
};

/// 1 to 20 letters, digits, "_" and "-".
bool is_valid_player_name(std::string_view name);

/// Players' coming and going.
class Players {
public:
    /// Where the records of those who are away are kept.
    struct Store {
        std::function<std::optional<StoredPlayer>(std::string_view name)> load;
        std::function<void(StoredPlayer)> keep;
    };

    Players(Map& map, const Terrain& terrain, Objects& objects, DroppedItems& dropped_items,
            DetachedInventories& detached, Screens& screens, Privileges& privileges, const Config& config,
            Log& log);

    /// The connected players, in the order in which they joined.
    std::vector<Player> connected() const { return objects_.players(); }
    /// False when nobody of that name is connected.
    Player find(std::string_view name) const { return objects_.player(name); }

    /// Once for each player, before their first `on_join`.
    Event<const Player&> on_first_join{"a first-join handler"};
    Event<const Player&> on_join{"a join handler"};
    /// While the handle is still true.
    Event<const Player&> on_leave{"a leave handler"};
    /// When a player's health reaches 0, before the call that caused it returns.
    Event<const Player&>& on_death;
    /// Every handler runs, so the last placement stands.
    Event<Respawn&> on_respawn{"a respawn handler"};

    // The rest is for the engine and the server.

    void set_store(Store store) { store_ = std::move(store); }
    /// False for a name that is not valid or is connected already. The handlers find the player at `position`
    /// when one is given.
    Player join(std::string_view name, std::optional<Vec3> position = std::nullopt);
    void leave(const Player& player);
    /// Does nothing to the living.
    void respawn(const Player& player);
    /// A connected player as a save records them; without the inventory, the record's is left empty.
    StoredPlayer record_of(const Player& player, bool with_inventory = true) const;
    /// Loads or generates the terrain there.
    Vec3 spawn_point();

private:
    Map& map_;
    const Terrain& terrain_;
    Objects& objects_;
    DroppedItems& dropped_items_;
    DetachedInventories& detached_;
    Screens& screens_;
    Privileges& privileges_;
    const Config& config_;
    Log& log_;
    Store store_;
};

}  // namespace ostwyn
