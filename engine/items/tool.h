#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostwyn {

/// Named ratings; a group that is absent is rated 0.
using Groups = std::map<std::string, int, std::less<>>;

int rating(const Groups& groups, std::string_view group);

/// Damage by group, before the target's armour.
using Damage = std::map<std::string, double, std::less<>>;

/// How a tool digs the nodes of one dig group.
struct DigAbility {
    /// Seconds by the node's rating; a rating that is absent cannot be dug.
    std::map<int, double> seconds;
    /// Digs until the tool breaks; 0 wears nothing.
    int uses = 0;
    /// The highest rating in the group `level` that yields.
    int max_level = 0;
};

struct ToolCapabilities {
    double full_punch_interval = 1;
    int max_drop_level = 0;
    std::map<std::string, DigAbility, std::less<>> digs;
    Damage damage;
};

struct DigCost {
    double seconds = 0;
    /// 65535 / uses
    double wear = 0;
};

/// The quickest way this tool has to dig a node of these groups, if any. Anything digs `dig_immediate` 3 at
/// once and `dig_immediate` 2 in half a second, without wear.
std::optional<DigCost> dig_cost(const ToolCapabilities& tool, const Groups& node);

}  // namespace ostwyn
