/*
 * Carries out the requests that act as a connected player: joining and leaving, posing, chatting,
 * pointing, digging and handling screens. Each method takes its arguments from the Request, finds
 * the player with actor and passes the action to the engine's players or input, mostly with an
 * empty reply. The helpers turn what JSON can express, such as key names, slots counted from 1 and
 * fields of several types, into what the engine takes. Whatever cannot be turned is refused with
 * BadRequest.
 */
#include <algorithm>
#include <limits>
#include <utility>

#include "tools/driver/driver.h"

namespace ostwyn {
namespace {

// Looks each name up in a table of pointers to members, so a new key needs an entry there. One
// unknown name refuses the whole list, and a name given twice does no more than once.
Keys keys_named(const std::vector<std::string>& names) {
    static constexpr std::pair<std::string_view, bool Keys::*> known[] = {
        {"forward", &Keys::forward}, {"backward", &Keys::backward}, {"left", &Keys::left},
        {"right", &Keys::right},     {"jump", &Keys::jump},         {"sneak", &Keys::sneak},
        {"dig", &Keys::dig},
    };
    Keys keys;
    for (const std::string& name : names) {
        const auto* key = std::ranges::find_if(known, [&](const auto& entry) { return entry.first == name; });
        if (key == std::end(known)) throw BadRequest(concat("there is no key \"", name, "\""));
        keys.*key->second = true;
    }
    return keys;
}

/// Requests count slots from 1.
int slot_index(const Request& request, int slots) {
    const int slot = request.whole("slot");
    if (slot < 1 || slot > slots) throw BadRequest(concat("\"slot\" must be from 1 to ", slots));
    // The engine counts from 0: with 32 slots, 1 becomes 0 and 32 becomes 31, while 0 and 33 are
    // refused above.
    return slot - 1;
}

/// As a page would send it.
std::string field_text(const Value& value) {
    // A number or flag becomes its text, so true is sent as "true". Nil, a list or a table matches
    // none of the three and is refused.
    if (const auto text = value.text()) return *text;
    if (const auto number = value.number()) return number_text(*number);
    if (const auto flag = value.flag()) return *flag ? "true" : "false";
    throw BadRequest("a field is a text, a number, true or false");
}

}  // namespace

Value Driver::join(const Request& request) {
    const std::string name = request.text("player");
    const auto position = request.optional_point("pos");
    const auto privileges = request.has("privs") ? request.texts("privs") : std::vector<std::string>{};
    if (!game_.join(name, position, {privileges.begin(), privileges.end()}))
        throw BadRequest(concat(name, " is no valid name, or is connected already"));
    return {};
}

Value Driver::leave(const Request& request) {
    engine_.players.leave(actor(request));
    return {};
}

Value Driver::respawn(const Request& request) {
    engine_.players.respawn(actor(request));
    return {};
}

Value Driver::pose(const Request& request) {
    const Player posed = actor(request);
    // All is read first, so that a malformed request changes nothing.
    const auto position = request.optional_point("pos"), look = request.optional_point("look");
    // A "keys" list replaces the whole set instead of adding to it: ["jump"] lets go of "forward".
    // Without the field the player keeps the keys held now, and likewise the wielded slot.
    const Keys keys = request.has("keys") ? keys_named(request.texts("keys")) : posed.keys();
    const int slot = request.has("slot") ? slot_index(request, posed.main().size()) : posed.wielded_slot();
    const auto hp = request.optional_whole("hp");

    if (position) posed.set_position(*position);
    if (look) posed.report_look(*look);
    posed.report_keys(keys);
    posed.select_slot(slot);
    engine_.follow_players();
    if (hp) posed.force_hp(*hp);
    return {};
}

Value Driver::chat(const Request& request) {
    engine_.input.chat(actor(request), request.text("text"));
    return {};
}

Value Driver::left(const Request& request) {
    engine_.input.left(actor(request), target(request));
    return {};
}

Value Driver::right(const Request& request) {
    engine_.input.right(actor(request), target(request));
    return {};
}

Value Driver::dig(const Request& request) {
    engine_.input.dig(actor(request), request.cell("under"));
    return {};
}

Value Driver::drop(const Request& request) {
    engine_.input.drop(actor(request), request.optional_whole("count"));
    return {};
}

Value Driver::submit(const Request& request) {
    ui::Fields fields;
    // Without "fields" the form is submitted with none, and without "exit" the flag is false.
    if (request.has("fields"))
        for (const auto& [name, value] : request.table("fields")) fields[name] = field_text(value);
    engine_.input.submit(actor(request), fields, request.flag("exit"));
    return {};
}

Value Driver::close(const Request& request) {
    engine_.input.close(actor(request));
    return {};
}

Value Driver::transfer(const Request& request) {
    const Player mover = actor(request);
    // Both ends are resolved against the mover's own inventory and screen before the transfer
    // starts, so a bad end throws before anything moves.
    engine_.input.transfer(mover, slot(mover, request.part("from")), slot(mover, request.part("to")),
                           request.optional_whole("count"));
    return {};
}

Pointed Driver::target(const Request& request) const {
    // Cells take precedence over an object, and with neither the player points at nothing. "above"
    // may be left out: under [0, 4, 0] then gives [0, 5, 0], as if the top face were pointed at.
    // "under" may not, as reading it throws.
    if (request.has("under") || request.has("above")) {
        const Pos under = request.cell("under");
        return {.node = PointedNode{under, request.has("above") ? request.cell("above") : under.above()}};
    }
    if (!request.has("object")) return {};
    Object object = engine_.objects.find(static_cast<ObjectId>(request.whole("object")));
    if (!object) throw BadRequest(concat("there is no object ", request.whole("object")));
    return {.object = std::move(object)};
}

SlotRef Driver::slot(const Player& player, const Request& end) {
    const std::string list = end.text("list");
    // The bound is the largest int, so only slots below 1 are refused here. The index is not
    // compared with the size of the list.
    const int index = slot_index(end, std::numeric_limits<int>::max());
    if (end.flag("own")) {
        // A list of size 0 counts as one that does not exist.
        if (std::as_const(player.inventory())[list].size() == 0)
            throw BadRequest(concat(player.name(), " has no list ", list));
        return {ui::InventoryRef::viewer(), list, index};
    }
    const std::string detached = end.has("inventory") ? end.text("inventory") : "";
    if (const auto shown = game_.shown_slot(player, list, index, detached)) return *shown;

    // A list that is hidden, or whose screen is closed, is the game's to refuse, as it would from any client.
    bool shows_another = false;
    // Reached when shown_slot finds nothing. Grids that the player is not shown, that show the
    // player's own inventory, or that differ from a given "inventory" name are passed over. Of the
    // rest, the first whose inventory has the list wins.
    for (const ui::Slots& grid : game_.screen_of(player).all<ui::Slots>()) {
        const Inventory* inventory = engine_.transfers.shown(player, grid.inventory);
        if (inventory == nullptr || inventory == &player.inventory()) continue;
        if (!detached.empty() && grid.inventory.name != detached) continue;
        if ((*inventory)[list].size() > 0) return {grid.inventory, list, index};
        shows_another = true;
    }
    // Some other inventory is on the screen but lacks the list, so the request itself is at fault.
    // With none on the screen, the reference below goes on to the engine.
    if (shows_another) throw BadRequest(concat("no inventory on the screen has a list ", list));
    return {ui::InventoryRef::detached(detached), list, index};
}

}  // namespace ostwyn
