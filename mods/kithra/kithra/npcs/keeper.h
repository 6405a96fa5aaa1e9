#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mods/kithra/kithra/kithra.h"

namespace ostwyn::kithra {

/// A character that holds goods, and offers each viewer slots of their own to hand them over.
///
/// A reload brings back what the character's file holds, so a count changes only together with that file.
class Keeper : public Npc {
public:
    using Npc::Npc;

protected:
    /// Numbers by item.
    using Goods = std::map<std::string, int, std::less<>>;

    int held(std::string_view item) const;
    /// Gives the item a count, of 0 unless it has one. No other item is taken in.
    void keep_count_of(const std::string& item) { inventory_.try_emplace(item); }
    /// Whether a count can stand for the stack: wear and text would be lost in it.
    bool can_take_in(const ItemStack& stack) const;

    /// Adds and subtracts, and writes the file. When that fails, the counts stay as they were.
    [[nodiscard]] bool book(const ItemStack& received, const ItemStack& given);
    /// Adds what lies in the slot to the goods. False when it stays there.
    bool take_in(InventoryList& slot);

    /// Null until they are opened for that viewer.
    Inventory* slots_of(const Player& viewer) const;
    /// A slot for each list. What lies in the `belongings` goes back to the viewer when either of them goes.
    void open_slots(const Player& viewer, const std::vector<std::string>& lists,
                    std::vector<std::string> belongings, InventoryRules rules);
    ui::Slots slot(Vec2 at, std::string list) const;
    /// The item's description, or else its identifier.
    std::string title_of(const std::string& item) const;

    Value stored_metadata() const override;
    void restore_metadata(const Value& stored) override;

private:
    void on_deactivate() override;
    std::string slots_name() const { return concat(screen_prefix, npc_name); }

    Goods inventory_;
    bool has_opened_slots_ = false;
};

}  // namespace ostwyn::kithra
