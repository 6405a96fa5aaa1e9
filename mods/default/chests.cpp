/*
 * Registers a plain chest, open to anyone, and a locked one that serves its owner. Both are built
 * from chest_node and share one screen layout, but reach it differently: the plain chest stores
 * its screen in the node's metadata, while the locked one shows it from a right-click handler
 * after checking the owner. Transfers go through InventoryRules, which log them and, for the
 * locked chest, check the owner again.
 */
#include "mods/default/chests.h"

#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

ui::Screen chest_screen(ui::InventoryRef chest) {
    // The 8 by 4 window shows 32 slots, the same as chest_slots, so a change to one needs a change
    // to the other. The viewer's own items start at row 5, below it.
    return {.size = {8, 9},
            .elements = {ui::Slots{.inventory = std::move(chest), .list = "main", .columns = 8, .rows = 4},
                         ui::carried_items({0, 5})}};
}

std::string_view deed(Transfer::Kind kind) {
    // A take leaves the switch for the final return, so a kind without a case of its own would be
    // logged as a take.
    switch (kind) {
        case Transfer::Kind::move: return " moves stuff in ";
        case Transfer::Kind::put: return " moves stuff to ";
        case Transfer::Kind::take: break;
    }
    return " takes stuff from ";
}

auto logging_transfers(Log& log, std::string noun) {
    // The rule outlives this call, so it owns the noun. The log is held by reference and has to
    // outlast the rule.
    return [&log, noun = std::move(noun)](const Transfer& done) {
        log.action(done.player.name(), deed(done.kind), noun, " at ", done.pos);
    };
}

/// A chest that no player placed has no owner, and is nobody's to open.
bool has_locked_chest_privilege(const Metadata& chest, const Player& player) {
    // An absent player is refused before any name is compared.
    return player && player.name() == chest.text("owner");
}

ItemDef chest_node(const char* description, const std::string& front) {
    return {.description = description,
            .groups = {{"choppy", 2}, {"oddly_breakable_by_hand", 2}},
            .tiles = chest_tiles(front),
            .orientation = Orientation::facing,
            .ground = false,
            .older_format = OlderFormat::facing,
            .sounds = node_sound_wood_defaults()};
}

ItemDef open_chest(Engine& engine) {
    Map& map = engine.map;
    ItemDef chest = chest_node("Chest", "default_chest_front.png");
    // map is itself a reference, so the capture binds to the engine's map and stays valid after
    // this function returns.
    chest.on_construct = [&map](Pos pos) {
        Metadata& meta = map.meta(pos);
        meta.set_node_screen(chest_formspec());
        meta.set_hover_text("Chest");
        meta.list("main").resize(chest_slots);
    };
    // A chest cannot be dug while it holds items, so they are not lost with the node.
    chest.can_dig = [&map](Pos pos, const Player&) { return map.meta(pos).list("main").is_empty(); };
    chest.inventory.after = logging_transfers(engine.log, "chest");
    return chest;
}

ItemDef locked_chest(Engine& engine) {
    Map& map = engine.map;
    ItemDef chest = chest_node("Locked Chest", "default_chest_lock.png");
    chest.on_construct = [&map](Pos pos) {
        Metadata& meta = map.meta(pos);
        meta.set_hover_text("Locked Chest");
        meta.list("main").resize(chest_slots);
    };
    // on_construct receives just a position, so the owner is written here, where the placer is
    // known.
    chest.after_place = [&map](Placement& placed) {
        Metadata& meta = map.meta(placed.pos);
        meta.set_text("owner", placed.placer.name());
        meta.set_hover_text(concat("Locked Chest (owned by ", placed.placer.name(), ")"));
    };
    chest.can_dig = [&map](Pos pos, const Player& digger) {
        return map.meta(pos).list("main").is_empty() && has_locked_chest_privilege(map.meta(pos), digger);
    };
    chest.on_right_click = [&engine](Pos pos, const Player& player) {
        // A refused click shows nothing and logs nothing; refused transfers are logged by
        // guarded_store.
        if (has_locked_chest_privilege(engine.map.meta(pos), player))
            engine.screens.show(player, "default:chest_locked", get_locked_chest_formspec(pos));
    };
    // Having the screen open is not enough: each transfer is judged again by the same function.
    chest.inventory = guarded_store(engine, "locked chest", has_locked_chest_privilege);
    return chest;
}

}  // namespace

ui::Screen chest_formspec() {
    return chest_screen(ui::InventoryRef::this_node());
}

ui::Screen get_locked_chest_formspec(Pos pos) {
    return chest_screen(ui::InventoryRef::node(pos));
}

std::vector<Tile> chest_tiles(const std::string& front) {
    const Tile lid = "default_chest_top.png", side = "default_chest_side.png";
    // The two lids come first and the front last.
    return {lid, lid, side, side, side, front};
}

InventoryRules guarded_store(Engine& engine, const std::string& noun,
                             std::function<bool(const Metadata&, const Player&)> may_access) {
    // The rule is called long after this function ends, so it keeps its own noun and may_access.
    // It grants the whole stack's count or 0, never a part.
    const auto allow = [&engine, noun, may_access = std::move(may_access)](const Transfer& asked) {
        const Metadata& store = engine.map.meta(asked.pos);
        if (may_access(store, asked.player)) return asked.stack.count;
        engine.log.action(asked.player.name(), " tried to access a ", noun, " belonging to ",
                          store.text("owner"), " at ", asked.pos);
        return 0;
    };
    return {.allow = allow, .after = logging_transfers(engine.log, noun)};
}

void register_chests(Engine& engine) {
    engine.items.register_node("default:chest", open_chest(engine));
    engine.items.register_node("default:chest_locked", locked_chest(engine));
}

}  // namespace ostwyn::default_
