#include "mods/load_order.h"

// The foundation.
#include "mods/default/default.h"
#include "mods/external_legacy/external_legacy.h"
#include "mods/flowers/flowers.h"
#include "mods/give_initial_stuff/give_initial_stuff.h"
#include "mods/legacy/legacy.h"
#include "mods/support/fire/fire.h"
#include "mods/support/locked_sign/locked_sign.h"
#include "mods/support/wool/wool.h"

// Household and land.

// Monsters and farm animals.

// The outside mob framework's creatures, and what creatures leave.

// Team play.

// The player's status.

// Inventory pages, writing and bows.

// Money and world editing.

// Characters.

namespace ostwyn {

std::vector<PackageEntry> load_order() {
    return {
        // The foundation.
        package<default_::Default>("default"),
        package<legacy::Legacy>("legacy"),
        package<external_legacy::ExternalLegacy>("external_legacy"),
        package<give_initial_stuff::GiveInitialStuff>("give_initial_stuff"),
        package<flowers::Flowers>("flowers"),
        package<wool::Wool>("support/wool"),
        package<fire::Fire>("support/fire"),
        package<locked_sign::LockedSign>("support/locked_sign"),

        // Household and land.

        // Monsters and farm animals.

        // The outside mob framework's creatures, and what creatures leave.

        // Team play.

        // The player's status. `hud` comes after every food that it re-rates, and `beds` after `ctf`, so that
        // a bed
        // wins over a flag.

        // Inventory pages, writing and bows. `creative` comes after `item_drop`, so that its drop handler is
        // the one
        // in force, and before `plimm`, so that it does not draw over the craft guide.

        // Money and world editing.

        // Characters.
    };
}

}  // namespace ostwyn
