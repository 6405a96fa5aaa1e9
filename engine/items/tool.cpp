/*
 * Looks up group ratings and picks the fastest way to dig a node, trying the tool's abilities
 * against the time that `dig_immediate` gives.
 */
#include "engine/items/tool.h"

#include "engine/items/stack.h"

namespace ostwyn {

int rating(const Groups& groups, std::string_view group) {
    const auto found = groups.find(group);
    return found == groups.end() ? 0 : found->second;
}

std::optional<DigCost> dig_cost(const ToolCapabilities& tool, const Groups& node) {
    std::optional<DigCost> quickest;
    if (rating(node, "dig_immediate") == 3) quickest = DigCost{.seconds = 0};
    if (rating(node, "dig_immediate") == 2) quickest = DigCost{.seconds = 0.5};

    for (const auto& [group, ability] : tool.digs) {
        const auto time = ability.seconds.find(rating(node, group));
        if (time == ability.seconds.end() || rating(node, "level") > ability.max_level) continue;
        // On a tie the earlier candidate stays, so a wear-free `dig_immediate` is not displaced by
        // an equally fast ability.
        if (quickest && quickest->seconds <= time->second) continue;
        // With 20 uses, a dig costs 65535 / 20 = 3276.75 wear.
        quickest = DigCost{time->second, ability.uses > 0 ? double{max_wear} / ability.uses : 0};
    }
    return quickest;
}

}  // namespace ostwyn
