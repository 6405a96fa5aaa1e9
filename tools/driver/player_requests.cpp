#include <algorithm>
#include <limits>
#include <utility>

#include "tools/driver/driver.h"

namespace ostwyn {
namespace {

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
    return slot - 1;
}

}  // namespace

Value Driver::join(const Request& request) {
    const std::string name = request.text("player");
    const auto position = request.has("pos") ? std::optional(request.point("pos")) : std::nullopt;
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
    if (request.has("pos")) posed.set_position(request.point("pos"));
    if (request.has("look")) posed.report_look(request.point("look"));
    if (request.has("keys")) posed.report_keys(keys_named(request.texts("keys")));
    if (request.has("slot")) posed.select_slot(slot_index(request, hotbar_slots));
    engine_.follow_players();
    if (request.has("hp")) posed.force_hp(request.whole("hp"));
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
    const Request given = request.part("fields");
    ui::Fields fields;
    for (const auto& entry : request.table("fields")) fields[entry.first] = given.text(entry.first);
    engine_.input.submit(actor(request), fields, request.flag("exit"));
    return {};
}

Value Driver::close(const Request& request) {
    engine_.input.close(actor(request));
    return {};
}

Value Driver::transfer(const Request& request) {
    const Player mover = actor(request);
    engine_.input.transfer(mover, slot(mover, request.part("from")), slot(mover, request.part("to")),
                           request.optional_whole("count"));
    return {};
}

Pointed Driver::target(const Request& request) const {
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
    const int index = slot_index(end, std::numeric_limits<int>::max());
    if (end.flag("own")) {
        if (std::as_const(player.inventory())[list].size() == 0)
            throw BadRequest(concat(player.name(), " has no list ", list));
        return {ui::InventoryRef::viewer(), list, index};
    }
    const std::string detached = end.has("inventory") ? end.text("inventory") : "";
    // A list that the screen does not show is the game's to refuse, as it would from any client.
    return game_.shown_slot(player, list, index, detached)
        .value_or(SlotRef{ui::InventoryRef::detached(detached), list, index});
}

}  // namespace ostwyn
