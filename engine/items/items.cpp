/*
 * Holds item definitions by id and answers questions about names, groups, wear, digging and drops.
 * Registration goes through `register_item`, which gets an id from `reserve`, overwrites the
 * definition at that id in place and then calls `changed`. `kinds_` and `traits_` grow together in
 * `reserve`, so one id indexes both. `members_of` and `can_be_dug` fill mutable caches on first
 * use, so even a const query may write, and an edit to a definition must be followed by `changed`.
 */
#include "engine/items/items.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/text.h"

namespace ostwyn {
namespace {

using Type = ItemDef::Type;

// Ids are handed out from 0 in the order of reservation, so the constructor gives air 0, ignore 1
// and the hand 2. Reserving another name before the hand would make `hand` answer with the wrong
// kind.
constexpr KindId hand_id = 2;
/// Ends a circle of aliases.
constexpr int max_alias_chain = 8;

const ToolCapabilities& bare_hand() {
    static const ToolCapabilities capabilities{.damage = {{"fleshy", 1}}};
    return capabilities;
}

ItemDef unknown_kind() {
    return {.groups = {{"dig_immediate", 2}}};
}

ItemDef empty_space(bool is_air) {
    return {.form = Form::invisible,
            .light_passes = is_air,
            .sunlight_passes = is_air,
            .walkable = false,
            .pointable = false,
            .diggable = false,
            .replaceable = is_air,
            .drop = Drop::nothing()};
}

KindTraits traits_of(const ItemDef& kind) {
    return {.light_passes = kind.light_passes,
            .sunlight_passes = kind.sunlight_passes,
            .light = static_cast<std::uint8_t>(std::clamp(kind.light, 0, max_light)),
            .walkable = kind.walkable,
            .falls = kind.group("falling_node") > 0,
            .attached = kind.group("attached_node") > 0,
            .liquid = kind.is_liquid()};
}

}  // namespace

void KindSet::insert(KindId id) {
    if (id / 64U >= words_.size()) words_.resize(id / 64U + 1);
    words_[id / 64U] |= std::uint64_t{1} << id % 64U;
}

KindSet& KindSet::operator|=(const KindSet& other) {
    if (other.words_.size() > words_.size()) words_.resize(other.words_.size());
    for (std::size_t i = 0; i < other.words_.size(); ++i) words_[i] |= other.words_[i];
    return *this;
}

Items::Items() : nameless_(unknown_kind()) {
    // In the order of their fixed ids.
    register_node("air", empty_space(true));
    register_node("ignore", empty_space(false));
    register_item(hand_name, Type::hand, {.tool = bare_hand()});
}

void Items::register_node(std::string_view name, ItemDef definition) {
    register_item(name, Type::node, std::move(definition));
}

void Items::register_craft_item(std::string_view name, ItemDef definition) {
    register_item(name, Type::craft, std::move(definition));
}

void Items::register_tool(std::string_view name, ItemDef definition) {
    register_item(name, Type::tool, std::move(definition));
}

void Items::register_item(std::string_view name, Type type, ItemDef definition) {
    if (name.empty()) throw std::invalid_argument("an item needs a name");
    // The hand is tested first, as stripping its colon would leave an empty name. Both colon
    // branches skip the check for a taken name, which is how a replacement gets through.
    if (name == hand_name)
        type = Type::hand;
    else if (name.starts_with(':'))
        name.remove_prefix(1);
    else if (find(name))
        throw std::invalid_argument(concat("the item ", name, " is already registered"));

    ItemDef& kind = reserve(name);
    // Asked before the overwrite below: a replaced item keeps its place in `registered_`, while a
    // name that only had an id from `id_of` joins it now.
    if (!kind.is_registered()) registered_.push_back(&kind);
    definition.name = kind.name;
    definition.id = kind.id;
    definition.type = type;
    definition.stack_max = type == Type::tool ? 1 : std::max(definition.stack_max, 1);
    kind = std::move(definition);
    traits_[kind.id] = traits_of(kind);
    // `current_name` follows aliases without looking at registrations, so an alias left under this
    // name would make `resolve` and `matches` lead away from the item.
    aliases_.erase(kind.name);
    changed();
}

ItemDef& Items::reserve(std::string_view name) {
    if (const auto known = ids_.find(name); known != ids_.end()) return kinds_[known->second];
    if (kinds_.size() > std::numeric_limits<KindId>::max())
        throw std::length_error(concat("no id is left for the kind ", name));

    ItemDef& kind = kinds_.emplace_back(unknown_kind());
    kind.name = name;
    kind.id = static_cast<KindId>(kinds_.size() - 1);
    traits_.push_back(traits_of(kind));
    ids_.emplace(name, kind.id);
    return kind;
}

bool Items::amend(std::string_view name, const std::function<void(ItemDef&)>& change) {
    const ItemDef* kind = find(name);
    if (!kind) return false;
    change(kinds_[kind->id]);
    changed();
    return true;
}

// `diggers_` points into the `tool` members of definitions, so it must not outlive a change that
// could remove one.
void Items::changed() {
    members_.clear();
    can_be_dug_.clear();
    diggers_.reset();
}

void Items::register_alias(std::string old_name, std::string current_name) {
    if (!find(old_name)) aliases_.insert_or_assign(std::move(old_name), std::move(current_name));
}

const ItemDef* Items::find(std::string_view name) const {
    const auto known = ids_.find(name);
    return known != ids_.end() && kinds_[known->second].is_registered() ? &kinds_[known->second] : nullptr;
}

// With a standing for b and b for a, the name a comes back as a after eight steps instead of
// looping. The view points into the argument or into `aliases_`, so it must not outlast either.
std::string_view Items::current_name(std::string_view name) const {
    for (int followed = 0; followed < max_alias_chain; ++followed) {
        const auto alias = aliases_.find(name);
        if (alias == aliases_.end()) break;
        name = alias->second;
    }
    return name;
}

std::string Items::resolve(std::string_view name) const {
    return std::string(current_name(name));
}

const ItemDef& Items::kind(std::string_view name) const {
    if (name.empty()) return hand();
    if (const ItemDef* registered = find(name)) return *registered;
    const auto known = ids_.find(current_name(name));
    return known == ids_.end() ? nameless_ : kinds_[known->second];
}

const ItemDef& Items::hand() const {
    return kinds_[hand_id];
}

KindId Items::id_of(std::string_view name) {
    return reserve(current_name(name)).id;
}

const KindSet& Items::members_of(std::string_view group_entry) const {
    if (const auto known = members_.find(group_entry); known != members_.end()) return known->second;
    const auto groups = split(group_entry.substr(group_entry.find(':') + 1), ",");
    KindSet members;
    for (const ItemDef* kind : registered_) {
        const auto is_rated = [&](const std::string& group) { return kind->group(group) > 0; };
        // Without the test for no groups, `all_of` over an empty list would be true and take in
        // every registered kind.
        if (!groups.empty() && std::ranges::all_of(groups, is_rated)) members.insert(kind->id);
    }
    return members_.emplace(group_entry, std::move(members)).first->second;
}

bool Items::matches(std::string_view item, std::string_view entry) const {
    if (!is_group_entry(entry)) return current_name(item) == current_name(entry);
    const ItemDef* kind = find(current_name(item));
    return kind && members_of(entry).contains(kind->id);
}

KindSet Items::kinds(const ItemNames& entries) const {
    KindSet set;
    for (const auto& entry : entries) {
        if (is_group_entry(entry))
            set |= members_of(entry);
        else if (const auto known = ids_.find(current_name(entry)); known != ids_.end())
            set.insert(known->second);
    }
    return set;
}

ItemStack Items::normalized(ItemStack stack) const {
    stack.name = resolve(stack.name);
    if (stack.empty()) return {};
    // An unknown item may be the tool of a package that is missing for now, and must not come back mended.
    const Type type = kind(stack.name).type;
    stack.wear = type == Type::tool || type == Type::unknown ? std::clamp(stack.wear, 0, max_wear) : 0;
    return stack;
}

// Wear 10 and amount 2.7 give 12.7, floored to 12. A negative amount mends, down to wear 0. NaN is
// turned away because it would slip past the comparison with `max_wear` and reach the cast to int,
// which is undefined for it.
void Items::add_wear(ItemStack& stack, double amount) const {
    if (stack.empty() || kind(stack.name).type != Type::tool || std::isnan(amount)) return;
    const double wear = std::floor(stack.wear + amount);
    if (wear > max_wear)
        stack = {};
    else
        stack.wear = static_cast<int>(std::max(wear, 0.0));
}

const ToolCapabilities& Items::capabilities(std::string_view item) const {
    if (const auto& own = kind(item).tool) return *own;
    return hand().tool ? *hand().tool : bare_hand();
}

double Items::range(std::string_view item) const {
    return kind(item).range.value_or(hand().range.value_or(default_range));
}

std::optional<DigCost> Items::dig_cost(std::string_view wielded, const ItemDef& node) const {
    if (!node.diggable) return std::nullopt;
    // The `ostwyn::` prefix reaches the free function, which this member's name would hide.
    if (const auto& tool = kind(wielded).tool)
        if (const auto cost = ostwyn::dig_cost(*tool, node.groups)) return cost;
    auto by_hand = ostwyn::dig_cost(capabilities(hand_name), node.groups);
    if (by_hand) by_hand->wear = 0;  // the wielded tool took no part
    return by_hand;
}

bool Items::can_be_dug(KindId id) const {
    // New slots start as `unasked`. An answer for an id not given out yet comes from `nameless_`
    // and still holds once `reserve` fills that id, because both start from `unknown_kind`;
    // registering clears the cache.
    if (id >= can_be_dug_.size()) can_be_dug_.resize(std::max<std::size_t>(id + 1U, kinds_.size()));
    Answer& answer = can_be_dug_[id];
    if (answer != Answer::unasked) return answer == Answer::yes;

    if (!diggers_) {
        // Going through `capabilities` gives the list a hand even when the hand was registered
        // without a tool.
        diggers_.emplace(1, &capabilities(hand_name));
        for (const ItemDef* item : registered_)
            if (item->tool) diggers_->push_back(&*item->tool);
    }
    const ItemDef& node = kind(id);
    const auto digs = [&](const ToolCapabilities* tool) {
        return ostwyn::dig_cost(*tool, node.groups).has_value();
    };
    const bool dug = node.diggable && std::ranges::any_of(*diggers_, digs);
    answer = dug ? Answer::yes : Answer::no;
    return dug;
}

// As the constructor registers them, air may be changed because it is replaceable, and ignore may
// not, being neither replaceable nor diggable.
bool Items::can_be_changed(KindId id) const {
    return kind(id).replaceable || can_be_dug(id);
}

std::vector<ItemStack> Items::drops(const ItemDef& node, Random& random) const {
    const Drop drop = node.drop.value_or(node.name);
    std::vector<ItemStack> stacks;
    for (const auto& entry : drop.entries) {
        if (!random.one_in(entry.chance)) continue;
        if (auto stack = normalized(ItemStack::parse(entry.stack_text)); !stack.empty())
            stacks.push_back(std::move(stack));
        // Reached only after a successful draw, even if the entry's stack was empty, so an empty
        // entry can use up the single choice.
        if (drop.only_first) break;
    }
    return stacks;
}

}  // namespace ostwyn
