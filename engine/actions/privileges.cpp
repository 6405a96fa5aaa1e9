/*
 * Keeps two separate tables: the privileges that are registered, and the names that each player
 * holds. Granting does not check that a name is registered, so callers that care must look in
 * `all` first. A player's entry outlasts their last privilege, because its mere presence is what
 * `knows` reports.
 */
#include "engine/actions/privileges.h"

#include <algorithm>

namespace ostwyn {

Privileges::Privileges() {
    register_(std::string(server_admin), {.description = "Can administer the server"});
}

void Privileges::register_(std::string name, Privilege privilege) {
    registered_[std::move(name)] = std::move(privilege);
}

bool Privileges::has(std::string_view player, std::string_view privilege) const {
    const auto found = held_.find(player);
    return found != held_.end() && found->second.contains(privilege);
}

bool Privileges::anyone_has(std::string_view privilege) const {
    return std::ranges::any_of(held_, [&](const auto& entry) { return entry.second.contains(privilege); });
}

void Privileges::grant(std::string_view player, const Names& privileges) {
    // Creates the player's entry even when `privileges` is empty.
    held_[std::string(player)].insert(privileges.begin(), privileges.end());
    ++revision_;
}

void Privileges::grant_as_to_single_player(std::string_view player) {
    // Covers what is registered by the time of the call, including `server_admin`, whose flag
    // keeps its default of true.
    for (const auto& [name, privilege] : registered_)
        if (privilege.given_to_single_player) grant(player, {name});
}

void Privileges::revoke(std::string_view player, std::string_view privilege) {
    // Erases the name but leaves the entry, and adds none for an unknown player.
    if (const auto found = held_.find(player); found != held_.end())
        found->second.erase(std::string(privilege));
    ++revision_;
}

Value Privileges::to_value() const {
    Value::Table players;
    for (const auto& [player, names] : held_) players[player] = Value::list_of(names);
    return players;
}

void Privileges::restore(const Value& value) {
    // The stored holders replace the present ones instead of being merged with them.
    held_.clear();
    for (const auto& [player, names] : value.table()) {
        // Made before the names are read, so a player who holds nothing is still known after a
        // reload.
        Names& held = held_[player];
        for (const Value& name : names.list())
            if (auto text = name.text()) held.insert(std::move(*text));
    }
}

}  // namespace ostwyn
