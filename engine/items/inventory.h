#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/items/stack.h"

namespace ostwyn {

class Inventory;
class Items;

/// A row of slots, counted from 0. A copy belongs to no inventory.
class InventoryList {
public:
    explicit InventoryList(const Items& items, Inventory* owner = nullptr) : items_(&items), owner_(owner) {}
    InventoryList(const InventoryList& other) : items_(other.items_), stacks_(other.stacks_) {}
    InventoryList& operator=(const InventoryList& other);

    int size() const { return static_cast<int>(stacks_.size()); }
    /// Slots that fall away lose what they held.
    void resize(int slots);
    /// Whether no slot holds anything.
    bool is_empty() const;
    const std::vector<ItemStack>& stacks() const { return stacks_; }

    /// A slot that does not exist reads as empty and ignores writes. Setting keeps any count.
    ItemStack get(int slot) const;
    void set(int slot, ItemStack stack);
    /// Empties every slot, and gives the stacks as they lay, one for each slot.
    std::vector<ItemStack> take_all();

    /// Tops up matching stacks, then spreads the rest over empty slots. Gives back what did not fit.
    [[nodiscard]] ItemStack add(ItemStack stack);
    bool has_room_for(const ItemStack& stack) const;
    /// Whether all of them fit together.
    bool has_room_for(const std::vector<ItemStack>& stacks) const;

    // These go by name or alias alone, whatever the wear and text.
    std::int64_t count(std::string_view name) const;
    bool contains(std::string_view name, int wanted = 1) const { return count(name) >= wanted; }
    /// The very stacks that `remove` would take.
    std::vector<ItemStack> peek(std::string_view name, int wanted) const;
    /// Takes up to `wanted` items from the last slots first, and gives them with their wear and text.
    std::vector<ItemStack> remove(std::string_view name, int wanted = 1);

private:
    void changed();

    const Items* items_;
    Inventory* owner_ = nullptr;
    std::vector<ItemStack> stacks_;
};

/// Named lists. A copy has the same content but no watcher.
class Inventory {
public:
    explicit Inventory(const Items& items);
    Inventory(const Inventory& other);
    Inventory& operator=(const Inventory& other);

    /// A list that was never sized has no slots. References stay valid as long as the inventory, even across
    /// an assignment to it.
    InventoryList& operator[](std::string_view list);
    const InventoryList& operator[](std::string_view list) const;
    /// The lists that have slots.
    std::vector<std::string> list_names() const;
    /// Whether no list holds anything.
    bool is_empty() const;

    /// Called after every change; for whoever saves or shows the inventory.
    void watch(std::function<void()> on_change);
    /// Takes a number at every change that no inventory has had before: 0 only for one that has never
    /// changed, and so holds nothing.
    std::uint64_t revision() const { return revision_; }

    /// {list: [stack]}
    Value to_value() const;
    /// A list that the value lacks keeps its slots and is emptied.
    void restore(const Value& value);

private:
    friend class InventoryList;

    void changed();

    const Items* items_;
    std::map<std::string, InventoryList, std::less<>> lists_;
    /// What a constant inventory answers for a list that it does not have.
    InventoryList no_list_;
    std::function<void()> on_change_;
    std::uint64_t revision_ = 0;
};

}  // namespace ostwyn
