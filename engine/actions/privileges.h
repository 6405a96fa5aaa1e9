#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace ostwyn {

inline constexpr std::string_view server_admin = "server_admin";

struct Privilege {
    std::string description;
    /// Whether someone who plays alone holds it, as the first administrator of a world does.
    bool given_to_single_player = true;
};

/// The privileges that exist, and who holds them, connected or not.
class Privileges {
public:
    using Names = std::set<std::string, std::less<>>;

    Privileges();

    void register_(std::string name, Privilege privilege);
    const std::map<std::string, Privilege, std::less<>>& all() const { return registered_; }

    bool has(std::string_view player, std::string_view privilege) const;
    bool anyone_has(std::string_view privilege) const;
    /// Whether the player has ever joined.
    bool knows(std::string_view player) const { return held_.contains(player); }

    void grant(std::string_view player, const Names& privileges);
    void grant_as_to_single_player(std::string_view player);
    void revoke(std::string_view player, std::string_view privilege);

    /// Grows with every change.
    std::uint64_t revision() const { return revision_; }
    Value to_value() const;
    void restore(const Value& value);

private:
    std::map<std::string, Privilege, std::less<>> registered_;
    std::map<std::string, Names, std::less<>> held_;
    std::uint64_t revision_ = 0;
};

}  // namespace ostwyn
