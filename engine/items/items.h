#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/items/definition.h"
#include "engine/items/stack.h"

namespace ostwyn {

inline constexpr std::string_view hand_name = ":";
inline constexpr double default_range = 4;

/// Identifiers and group entries such as "group:wood" or "group:wood,flammable".
using ItemNames = std::vector<std::string>;

inline bool is_group_entry(std::string_view entry) {
    return entry.starts_with("group:");
}

/// Kinds by id, for testing many cells quickly.
class KindSet {
public:
    void insert(KindId id);
    bool contains(KindId id) const {
        return id / 64U < words_.size() && (words_[id / 64U] >> id % 64U & 1U) != 0;
    }
    KindSet& operator|=(const KindSet& other);

private:
    std::vector<std::uint64_t> words_;
};

/// What the engine's inner loops ask of a kind, packed small. Fixed when the kind is registered.
struct KindTraits {
    bool light_passes = false, sunlight_passes = false;
    std::uint8_t light = 0;
    bool walkable = true;
    bool falls = false, attached = false;
    bool liquid = false;
};

/// The item registry. It starts with "air", "ignore" and a bare hand. References to definitions stay valid
/// for good.
class Items {
public:
    Items();
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;

    /// A name with a leading ":" replaces the item of that name, if there is one; ":" alone is the hand.
    /// Any other name that is taken throws.
    void register_node(std::string_view name, ItemDef definition);
    void register_craft_item(std::string_view name, ItemDef definition);
    void register_tool(std::string_view name, ItemDef definition);
    /// Changes a registered definition in place; the kind's traits stay. False when no such item is
    /// registered.
    bool amend(std::string_view name, const std::function<void(ItemDef&)>& change);
    /// A registered item keeps its name against an alias.
    void register_alias(std::string old_name, std::string current_name);

    /// The item registered under exactly this name, or null.
    const ItemDef* find(std::string_view name) const;
    /// The name that an alias stands for; any other name as it is.
    std::string resolve(std::string_view name) const;
    /// The kind of a name or an alias. An unknown name gives a solid, unregistered stand-in, and "" the hand.
    /// The stand-in has a name and an id only once `id_of` has given it one.
    const ItemDef& kind(std::string_view name) const;
    const ItemDef& kind(KindId id) const { return id < kinds_.size() ? kinds_[id] : nameless_; }
    const ItemDef& hand() const;
    /// The id of a name or an alias. An unknown name gets an id of its own, so that it survives in the map;
    /// once the ids run out, that throws.
    KindId id_of(std::string_view name);
    /// By id.
    const std::vector<KindTraits>& traits() const { return traits_; }

    /// The registered items, in the order in which their names were first registered.
    const std::vector<const ItemDef*>& all() const { return registered_; }
    const std::map<std::string, std::string, std::less<>>& aliases() const { return aliases_; }

    /// Whether an item is the one that an entry names, or is rated above 0 in all of a group entry's groups.
    bool matches(std::string_view item, std::string_view entry) const;
    KindSet kinds(const ItemNames& entries) const;

    /// With its alias resolved, and wear on a tool only. Every stack that enters an inventory passes here.
    ItemStack normalized(ItemStack stack) const;
    /// Wears a tool, rounding down. A tool whose wear passes `max_wear` breaks and leaves an empty stack.
    void add_wear(ItemStack& stack, double amount) const;

    /// The item's own capabilities, else the hand's.
    const ToolCapabilities& capabilities(std::string_view item) const;
    double range(std::string_view item) const;
    /// With the wielded item if that can dig the node, else with the hand; nothing when neither can.
    std::optional<DigCost> dig_cost(std::string_view wielded, const ItemDef& node) const;
    /// Whether a dig of this kind could finish in anybody's hand: with the hand, or with some registered item
    /// as `dig_cost` has it. Worked out once for each kind until a definition changes.
    bool can_be_dug(KindId kind) const;
    /// Whether a node of this kind may give way to another: a dig of it could finish, or placing may replace
    /// it. Whatever changes cells other than by a player's own dig or placing leaves every other kind alone.
    bool can_be_changed(KindId kind) const;
    /// Draws what a node yields when it is dug.
    std::vector<ItemStack> drops(const ItemDef& node, Random& random) const;

private:
    void register_item(std::string_view name, ItemDef::Type type, ItemDef definition);
    std::string_view current_name(std::string_view name) const;
    /// The kind of exactly this name, which is added as an unknown one if it is new.
    ItemDef& reserve(std::string_view name);
    const KindSet& members_of(std::string_view group_entry) const;

    /// By id.
    std::deque<ItemDef> kinds_;
    std::vector<KindTraits> traits_;
    std::map<std::string, KindId, std::less<>> ids_;
    std::vector<const ItemDef*> registered_;
    std::map<std::string, std::string, std::less<>> aliases_;
    ItemDef nameless_;
    /// Forgets what was worked out from the definitions.
    void changed();

    /// By group entry; forgotten whenever a definition changes.
    mutable std::map<std::string, KindSet, std::less<>> members_;
    /// By id, what `can_be_dug` has answered so far, and the capabilities that it asks; both forgotten
    /// whenever a definition changes.
    enum class Answer : std::uint8_t { unasked, no, yes };
    mutable std::vector<Answer> can_be_dug_;
    mutable std::optional<std::vector<const ToolCapabilities*>> diggers_;
};

}  // namespace ostwyn
