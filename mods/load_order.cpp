#include "mods/load_order.h"

// The foundation.
#include "mods/default/default.h"
#include "mods/external_legacy/external_legacy.h"
#include "mods/flowers/flowers.h"
#include "mods/give_initial_stuff/give_initial_stuff.h"
#include "mods/legacy/legacy.h"
#include "mods/support/fire/fire.h"
#include "mods/support/locked_sign/locked_sign.h"
#include "mods/support/mob_framework/mob_framework.h"
#include "mods/support/wool/wool.h"

// Household and land.
#include "mods/bucket/bucket.h"
#include "mods/campfire/campfire.h"
#include "mods/doors/doors.h"
#include "mods/farming/farming.h"
#include "mods/gates/gates.h"
#include "mods/gates_wooden/gates_wooden.h"
#include "mods/mesemoney/mesemoney.h"
#include "mods/screwdriver/screwdriver.h"
#include "mods/snow/snow.h"
#include "mods/stairs/stairs.h"
#include "mods/support/snowdrifts/snowdrifts.h"
#include "mods/trail/trail.h"

// Monsters and farm animals.
#include "mods/drosk/crocodile/crocodile.h"
#include "mods/drosk/dahaka/dahaka.h"
#include "mods/drosk/duck/duck.h"
#include "mods/drosk/enderduck/enderduck.h"
#include "mods/drosk/mantis/mantis.h"
#include "mods/drosk/mantis2/mantis2.h"
#include "mods/drosk/pumpking/pumpking.h"
#include "mods/drosk/sandworm/sandworm.h"
#include "mods/drosk/swimming_duck/swimming_duck.h"
#include "mods/morvash/morvash.h"

// The outside mob framework's creatures, and what creatures leave.
#include "mods/drosk/bacteriofage/bacteriofage.h"
#include "mods/drosk/darts/darts.h"
#include "mods/drosk/dragon/dragon.h"
#include "mods/drosk/drosk_materials/drosk_materials.h"
#include "mods/drosk/flying_duck/flying_duck.h"
#include "mods/drosk/manticore/manticore.h"
#include "mods/drosk/pumpboom/pumpboom.h"
#include "mods/drosk/spiderduck/spiderduck.h"
#include "mods/drosk/tolvarin/tolvarin.h"
#include "mods/drosk/vorthane/vorthane.h"
#include "mods/drosk/werewolf/werewolf.h"

// Team play.
#include "mods/devaririvaveza/ctf/ctf.h"
#include "mods/devaririvaveza/ctf_protect/ctf_protect.h"
#include "mods/devaririvaveza/ctf_turret/ctf_turret.h"
#include "mods/support/chat_filter/chat_filter.h"

// The player's status.
#include "mods/bandages/bandages.h"
#include "mods/beds/beds.h"
#include "mods/bones/bones.h"
#include "mods/gauges/gauges.h"
#include "mods/hud/hud.h"
#include "mods/item_drop/item_drop.h"

// Inventory pages, writing and bows.
#include "mods/brevik/brevik.h"
#include "mods/creative/creative.h"
#include "mods/plimm/plimm.h"
#include "mods/support/extra_arrows/extra_arrows.h"
#include "mods/support/inventory_buttons/inventory_buttons.h"
#include "mods/tessap/tessap.h"
#include "mods/throwing/throwing.h"

// Money and world editing.
#include "mods/brannok/brannok.h"
#include "mods/money/money.h"

// Characters.
#include "mods/kithra/kithra/kithra.h"

namespace ostwyn {

std::vector<PackageEntry> load_order() {
    using mob_framework::MobFramework;
    using prototypes::Translation;

    // Each package loads after every package that it calls, which the test rooms.checkout holds to what the
    // packages' CMakeLists.txt say, and after those whose rules it overrides. Every package folder is here.
    // clang-format off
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
        package<MobFramework>("support/mob_framework"),

        // Household and land.
        package<bucket::Bucket>("bucket"),
        package<campfire::Campfire>("campfire"),
        package<doors::Doors>("doors"),
        package<gates::Gates>("gates"),
        package<gates_wooden::GatesWooden, gates::Gates>("gates_wooden"),
        package<stairs::Stairs>("stairs"),
        package<screwdriver::Screwdriver, doors::Doors>("screwdriver"),
        package<mesemoney::Mesemoney>("mesemoney"),
        package<farming::Farming>("farming"),
        package<trail::Trail>("trail"),
        package<snow::Snow>("snow"),
        package<snowdrifts::Snowdrifts>("support/snowdrifts"),

        // Monsters and farm animals.
        package<crocodile::Crocodile, MobFramework*>("drosk/crocodile"),
        package<dahaka::Dahaka>("drosk/dahaka"),
        package<duck::Duck>("drosk/duck"),
        package<enderduck::Enderduck>("drosk/enderduck"),
        package<mantis::Mantis>("drosk/mantis"),
        package<mantis2::Mantis2>("drosk/mantis2"),
        package<pumpking::Pumpking>("drosk/pumpking"),
        package<sandworm::Sandworm>("drosk/sandworm"),
        package<swimming_duck::SwimmingDuck>("drosk/swimming_duck"),
        package<morvash::Morvash>("morvash"),

        // The outside mob framework's creatures, and what creatures leave.
        package<drosk_materials::DroskMaterials>("drosk/drosk_materials"),
        package<darts::Darts, MobFramework*>("drosk/darts"),
        package<bacteriofage::Bacteriofage, MobFramework, Translation*>("drosk/bacteriofage"),
        package<dragon::Dragon, MobFramework, Translation*>("drosk/dragon"),
        package<flying_duck::FlyingDuck, MobFramework, Translation*>("drosk/flying_duck"),
        package<manticore::Manticore, MobFramework, Translation*>("drosk/manticore"),
        package<pumpboom::Pumpboom, MobFramework, Translation*>("drosk/pumpboom"),
        package<spiderduck::Spiderduck, MobFramework, Translation*>("drosk/spiderduck"),
        package<werewolf::Werewolf, MobFramework, Translation*>("drosk/werewolf"),
        package<vorthane::Vorthane>("drosk/vorthane"),
        package<tolvarin::Tolvarin>("drosk/tolvarin"),

        // Team play. `ctf` keeps ordinary chat within each team through the chat filter.
        package<chat_filter::ChatFilter>("support/chat_filter"),
        package<ctf::Ctf, chat_filter::ChatFilter*>("devaririvaveza/ctf"),
        package<ctf_protect::CtfProtect, ctf::Ctf>("devaririvaveza/ctf_protect"),
        package<ctf_turret::CtfTurret, ctf::Ctf>("devaririvaveza/ctf_turret"),

        // The player's status. `hud` comes after every food that it re-rates, and `beds` after `ctf`, so
        // that a bed wins over a flag.
        package<hud::Hud, hud::Armor*, hud::FarmingVariant*>("hud"),
        package<item_drop::ItemDrop>("item_drop"),
        package<bones::Bones>("bones"),
        package<beds::Beds>("beds"),
        package<gauges::Gauges>("gauges"),
        package<bandages::Bandages>("bandages"),

        // Inventory pages, writing and bows. `creative` comes after `item_drop`, so that its drop handler
        // is the one in force, and before the next two, so that it draws over neither buttons nor guide.
        package<creative::CreativeInventory>("creative"),
        package<inventory_buttons::InventoryButtons>("support/inventory_buttons"),
        package<plimm::Plimm, inventory_buttons::InventoryButtons>("plimm"),
        package<brevik::Brevik>("brevik"),
        package<tessap::Tessap>("tessap"),
        package<throwing::Throwing>("throwing"),
        package<extra_arrows::ExtraArrows>("support/extra_arrows"),

        // Money and world editing.
        package<money::Money>("money"),
        package<brannok::Brannok>("brannok"),

        // Characters.
        package<kithra::Kithra, kithra::Skins*>("kithra/kithra"),
    };
    // clang-format on
}

}  // namespace ostwyn
