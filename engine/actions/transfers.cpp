/*
 * Carries out a player's moves of items from one slot to another. `move` has `reach` resolve both
 * slot references, which yields nothing for a slot that the player's screen does not show, and
 * then picks `shift`, `exchange` or `craft` by what the slots hold. Each of these asks the rules
 * of the inventories involved before it writes and notifies them afterwards. Rules run in the
 * middle of a move and may alter the slots, so `shift` and `exchange` look at the slots again
 * between asking and writing.
 */
#include "engine/actions/transfers.h"

#include <algorithm>
#include <utility>

namespace ostwyn {
namespace {

using Whose = ui::InventoryRef::Kind;

// Lists of the player's own inventory that `reach` accepts whatever screen is open; any other list
// must be shown by a grid.
constexpr std::string_view own_lists[] = {"main", "craft", "craft_result"};

// Stands in for the player's own inventory. It lives at namespace scope because an `End` keeps
// only a pointer to its rules.
const InventoryRules no_rules;

/// "This node" as the node that it stands for on this screen.
ui::InventoryRef spelled_out(const ui::InventoryRef& inventory, const OpenScreen* open) {
    // Without an open node screen the reference stays `this_node`, for which `locate` finds
    // nothing.
    const bool stands_for_node = inventory.kind == Whose::this_node && open != nullptr && open->node;
    return stands_for_node ? ui::InventoryRef::node(*open->node) : inventory;
}

}  // namespace

/// One end of a transfer.
struct Transfers::End {
    ui::InventoryRef owner;
    Inventory* inventory;
    const InventoryRules* rules;
    /// A rule may remove the very inventory that it is asked about.
    std::shared_ptr<DetachedInventory> kept_alive;
    // `locate` leaves the list and the slot at their defaults; `reach` fills them in after
    // checking the range.
    std::string list;
    int slot = 0;

    ItemStack get() const { return (*inventory)[list].get(slot); }
    void set(ItemStack stack) const { (*inventory)[list].set(slot, std::move(stack)); }
    // Only the count is read from the slot, so it must be empty or hold items that merge with
    // `stack`, and the caller must have checked the room: 3 there and 5 added make 8.
    void add(const ItemStack& stack) const { set(stack.with_count(get().count + stack.count)); }
    bool is_craft_result() const { return owner.kind == Whose::viewer && list == "craft_result"; }
    // Limited to transfers between two inventories, because an endless source keeps its stack and
    // would multiply items within itself.
    bool gives_endlessly_to(const End& other) const { return rules->endless && inventory != other.inventory; }

    /// Calls `visit` with the transfer from here to there as each inventory sees it, and with that one's
    /// rules.
    void for_each_view(const Player& player, const End& to, const ItemStack& stack, auto visit) const {
        using enum Transfer::Kind;
        // Within one inventory its rules see a single `move` that names both lists. Otherwise the
        // source's rules see a `take` and then the target's a `put`, each with the other side's
        // list left empty.
        if (inventory == to.inventory)
            return visit(*rules, Transfer{move, player, owner.pos, list, to.list, stack});
        visit(*rules, Transfer{take, player, owner.pos, list, "", stack});
        visit(*to.rules, Transfer{put, player, to.owner.pos, "", to.list, stack});
    }
};

void Transfers::move(const Player& player, const SlotRef& from_slot, const SlotRef& to_slot,
                     std::optional<int> count) {
    const auto from = reach(player, from_slot), to = reach(player, to_slot);
    // An absent count means the whole stack and passes; 0 or less ends the move. Nothing can be
    // put into the result slot.
    if (!from || !to || to->is_craft_result() || count.value_or(1) < 1) return;
    // Without this, a slot moved onto itself would go on to a merge or an exchange with itself.
    if (from->inventory == to->inventory && from->list == to->list && from->slot == to->slot) return;

    const ItemStack source = from->get(), target = to->get();
    // From a stack of 10, a count of 4 wants 4, while 25 or no count wants all 10. Only a wanted
    // whole stack can be exchanged below.
    const ItemStack wanted = source.with_count(std::min(source.count, count.value_or(source.count)));
    if (from->is_craft_result())
        craft(player, *from, *to);
    else if (source.empty())
        return;
    else if (target.empty() || target.merges_with(source))
        shift(player, *from, *to, wanted);
    else if (wanted == source)
        exchange(player, *from, *to);
    // The move, or a rule that it called, may have changed the crafting grid.
    show_craft_result(player);
}

// The hold on a detached inventory ends with this call, so the pointer is for immediate use.
const Inventory* Transfers::shown(const Player& player, const ui::InventoryRef& inventory) {
    const auto end = locate(player, inventory);
    return end ? end->inventory : nullptr;
}

void Transfers::show_craft_result(const Player& player) {
    const InventoryList& grid = player.inventory()["craft"];
    InventoryList& result = player.inventory()["craft_result"];
    const ItemStack output = grid.is_empty() ? ItemStack{} : recipes_.craft(grid.stacks()).output;
    if (result.get(0) != output) result.set(0, output);
}

std::optional<Transfers::End> Transfers::locate(const Player& player, ui::InventoryRef inventory) {
    inventory = spelled_out(inventory, screens_.open_screen(player));
    if (inventory.kind == Whose::viewer) return End{inventory, &player.inventory(), &no_rules};
    // Metadata is looked up first, so that a position without any yields nothing.
    if (inventory.kind == Whose::node && map_.find_meta(inventory.pos) != nullptr)
        return End{inventory, &map_.meta(inventory.pos).inventory(), &map_.kind(inventory.pos).inventory};
    // The shared pointer goes along in the `End` and keeps the inventory alive for the whole move.
    if (inventory.kind == Whose::detached)
        if (const auto found = detached_.find(player, inventory.name))
            return End{inventory, &found->inventory, &found->rules, found};
    return std::nullopt;
}

std::optional<Transfers::End> Transfers::reach(const Player& player, const SlotRef& slot) {
    const OpenScreen* open = screens_.open_screen(player);
    const ui::Screen& screen = open != nullptr ? open->screen : player.inventory_screen();
    const bool is_own = slot.inventory.kind == Whose::viewer && std::ranges::count(own_lists, slot.list) > 0;
    // Both sides are spelled out, so a grid that says "this node" matches a reference that gives
    // the node's position, and the other way round.
    const auto shows_it = [&](const ui::Slots& grid) {
        return grid.list == slot.list &&
               spelled_out(grid.inventory, open) == spelled_out(slot.inventory, open);
    };
    if (!is_own && std::ranges::none_of(screen.all<ui::Slots>(), shows_it)) return std::nullopt;

    auto end = locate(player, slot.inventory);
    // A list of 8 takes slots 0 to 7, and one of size 0 takes none.
    if (!end || slot.slot < 0 || slot.slot >= std::as_const(*end->inventory)[slot.list].size())
        return std::nullopt;
    end->list = slot.list;
    end->slot = slot.slot;
    return end;
}

// With a `stack_max` of 99 and 90 of the same item there, 9 fit. A slot that already holds more
// than the maximum has room for 0, not less.
int Transfers::room_for(const ItemStack& stack, const End& to) const {
    const ItemStack there = to.get();
    if (!there.empty() && !there.merges_with(stack)) return 0;
    return std::max(0, items_.kind(stack.name).stack_max - there.count);
}

// Each side can only lower the count: of 10 wanted, answers of 6 and 20 leave 6. A side without an
// `allow` rule sets no limit, and after a 0 the other side is not asked.
int Transfers::allowed(const Player& player, const End& from, const End& to, const ItemStack& stack) {
    int count = stack.count;
    from.for_each_view(player, to, stack, [&](const InventoryRules& rules, const Transfer& transfer) {
        if (!rules.allow || count == 0) return;
        // Stays 0 when the rule throws before it answers, which refuses the transfer.
        int answer = 0;
        log_.guard("an inventory's permission", "", [&] { answer = rules.allow(transfer); });
        count = std::clamp(answer, 0, count);
    });
    return count;
}

void Transfers::notify(const Player& player, const End& from, const End& to, const ItemStack& stack) {
    from.for_each_view(player, to, stack, [&](const InventoryRules& rules, const Transfer& transfer) {
        if (rules.after) log_.guard("an inventory's notice", "", [&] { rules.after(transfer); });
    });
}

void Transfers::shift(const Player& player, const End& from, const End& to, ItemStack wanted) {
    // Cut to the room first, so that the rules are asked about no more than fits.
    wanted.count = std::min(wanted.count, room_for(wanted, to));
    if (wanted.empty()) return;
    const int count = allowed(player, from, to, wanted);

    // The rules may have changed either slot while they were asked.
    ItemStack source = from.get();
    if (!source.merges_with(wanted)) return;
    // The room is measured again: if 15 were asked for and 12 allowed, but only 5 still fit, 5
    // move and the rest stays in `source`.
    const ItemStack moved = source.take(std::min(count, room_for(wanted, to)));
    if (moved.empty()) return;

    if (!from.gives_endlessly_to(to)) from.set(source);
    to.add(moved);
    notify(player, from, to, moved);
}

// All or nothing: both whole stacks must be allowed to go, or neither slot changes.
void Transfers::exchange(const Player& player, const End& from, const End& to) {
    const ItemStack going = from.get(), coming = to.get();
    // An endless source would keep its stack, so it cannot change places. The stack must also fit
    // its new slot whole, since nothing is merged.
    const auto may_go = [&](const End& out, const End& in, const ItemStack& stack) {
        return !out.gives_endlessly_to(in) && stack.count <= items_.kind(stack.name).stack_max &&
               allowed(player, out, in, stack) == stack.count;
    };
    if (!may_go(from, to, going) || !may_go(to, from, coming) || from.get() != going || to.get() != coming)
        return;

    from.set(coming);
    to.set(going);
    notify(player, from, to, going);
    notify(player, to, from, coming);
}

// Works from the grid itself, not from the stack displayed in `craft_result`. The output cannot be
// split: 4 items bound for a slot with room for 2 craft nothing.
void Transfers::craft(const Player& player, const End& from, const End& to) {
    InventoryList& grid = player.inventory()["craft"];
    const Crafted crafted = recipes_.craft(grid.stacks());
    const ItemStack& output = crafted.output;
    if (output.empty() || room_for(output, to) < output.count ||
        allowed(player, from, to, output) < output.count)
        return;

    // Uses up the ingredients before the output is placed; `left` holds what stays in each grid
    // slot.
    for (int slot = 0; slot < grid.size(); ++slot) grid.set(slot, crafted.left[slot]);
    // The result may be bound for the grid itself, where a replacement can have taken its slot.
    if (room_for(output, to) >= output.count)
        to.add(output);
    else
        dropped_items_.give_or_drop(player, output);
    for (const ItemStack& spare : crafted.spare) dropped_items_.give_or_drop(player, spare);
    notify(player, from, to, output);
}

}  // namespace ostwyn
