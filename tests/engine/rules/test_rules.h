#pragma once

#include "engine/rules/falling_nodes.h"
#include "engine/rules/rules.h"
#include "tests/engine/objects/test_objects.h"

namespace ostwyn {

/// Steps as the engine does, with a player near enough to keep the whole test map active.
struct TestRules : TestObjects {
    void pass(double seconds) {
        for (long i = std::lround(seconds / step_seconds); i > 0; --i) {
            active.update(objects);
            clock.step();
            objects.step(step_seconds);
            rules.step(step_seconds);
            objects.finish_step();
            map.finish_step();
        }
    }

    /// What lies around as dropped items.
    std::vector<ItemStack> dropped() const {
        std::vector<ItemStack> stacks;
        for (const Object& object : objects.entities())
            if (const auto* item = object.entity<DroppedItem>()) stacks.push_back(item->stack());
        return stacks;
    }

    void store_and_restore_entities() {
        for (const StoredEntity& record : objects.deactivate_outside([](Pos) { return false; }))
            objects.activate(record);
    }

    Random random{1};
    ActiveArea active;
    Rules rules{items, map, clock, objects, active, random, log, crew};
    DroppedItems dropped_items{items, map, objects};
    FallingNodes falling{items, map, objects, dropped_items, random};
    Player ann = join("ann", {8, 0, 8});
};

}  // namespace ostwyn
