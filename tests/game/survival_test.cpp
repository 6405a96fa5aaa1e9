/*
 * Works out what a player can ever obtain and holds it against the recipes and the nodes that
 * ought to be diggable. Two sets grow from a sampled world and a few hunts: `nodes` for what can
 * be found or grown, `items` for what can be in hand. Digging, cultivating and crafting feed one
 * another, so they are repeated until a whole round adds nothing. Amounts and chances are ignored;
 * having a thing once means having enough of it.
 */
#include <algorithm>
#include <set>

#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

using Names = std::set<std::string>;

/// What players bring about without a recipe, from items that they have and nodes that they can find. A node
/// must then be dug.
struct Cultivation {
    std::string result;
    std::vector<std::string> items, nodes;
};

// clang-format off
const Cultivation cultivations[] = {
    {"farming:wheat_8",    {"farming:seed_wheat", "farming:hoe_wood"},  {"default:dirt", "default:water_source"}},
    {"farming:cotton_8",   {"farming:seed_cotton", "farming:hoe_wood"}, {"default:dirt", "default:water_source"}},
    {"default:obsidian",   {"bucket:bucket_empty"},                     {"default:lava_source", "default:water_source"}},
    {"bucket:bucket_lava", {"bucket:bucket_empty"},                     {"default:lava_source"}},
};
// clang-format on

/// All that a player who starts with bare hands can come by.
struct Survival : DrivenGame {
    // The bare hand counts as an item from the start, since `can_dig` looks for a tool among the
    // items.
    Names nodes, items{std::string(hand_name)};

    void explore(const Area& area) {
        const Value counts = ask("count", {{"min", area.min}, {"max", area.max}});
        for (const auto& [node, count] : counts.table()) nodes.insert(node);
    }

    /// Shears or catches one of the kind, and slays enough to see the rarer drops.
    void hunt(const TestPlayer& hunter, const std::string& creature) {
        hunter.hold("default:sword_wood");
        // Only the first of the sixteen is right-clicked, for what it gives alive. One point of
        // health lets a single blow kill the others.
        for (int met = 0; met < 16; ++met) {
            const Object prey = engine().objects.spawn(creature, hunter.position() + Vec3{1, 0, 0});
            prey.set_hp(1);
            if (met == 0) hunter.right_click(prey);
            hunter.left_click(prey);
        }
    }

    // An empty entry is a blank slot in a recipe and needs nothing. Other entries go through
    // `matches` one item at a time, because an entry need not be the plain name of an item.
    bool has(const std::string& entry) {
        return entry.empty() || std::ranges::any_of(items, [&](const auto& item) {
                   return engine().items.matches(item, entry);
               });
    }
    bool has_all(const std::vector<std::string>& entries) {
        return std::ranges::all_of(entries, [&](const auto& entry) { return has(entry); });
    }
    // A recipe of any other method than the normal one also needs a furnace, which must itself
    // have been obtained first.
    bool can_make(const Recipe& recipe) {
        return has_all(recipe.items) && (recipe.method == Recipe::Method::normal || has("default:furnace"));
    }
    bool can_dig(const ItemDef& node) {
        return node.diggable && std::ranges::any_of(items, [&](const auto& tool) {
                   return engine().items.dig_cost(tool, node).has_value();
               });
    }
    // Keeps only the name of a stack such as `default:stick 4`, and resolves it so that an alias
    // and its target count as one.
    void gain(std::string_view stack_text) {
        items.insert(engine().items.resolve(ItemStack::parse(stack_text).name));
    }

    void dig_what_yields() {
        for (const std::string& name : nodes) {
            const ItemDef& node = engine().items.kind(name);
            if (!can_dig(node)) continue;
            // A node without a drop of its own yields itself. The `Drop` is named in the loop's
            // header so that it outlives the walk over its entries. Each possible drop is gained,
            // however rare.
            for (const Drop drop = node.drop.value_or(name); const Drop::Entry& entry : drop.entries)
                gain(entry.stack_text);
        }
    }
    void cultivate() {
        for (const Cultivation& way : cultivations)
            if (has_all(way.items) &&
                std::ranges::all_of(way.nodes, [&](const auto& node) { return nodes.contains(node); }))
                (engine().items.kind(way.result).is_node() ? nodes : items).insert(way.result);
    }
    void craft_and_cook() {
        // Gains count at once, so a recipe further down the list can use them in the same round,
        // while one further up waits for the next.
        for (const Recipe& recipe : engine().recipes.all())
            if (!recipe.output.empty() && can_make(recipe)) gain(recipe.output);
    }
};

TEST_F(Survival, EveryRecipeCanBeMadeFromWhatTheWorldYields) {
    options.flat = false;
    // The first area is 560 x 52 x 560 nodes around the surface, the second a cube of 80 nodes far
    // below it.
    explore({{-272, -4, -272}, {287, 47, 287}});
    explore({{-32, -1152, -32}, {47, -1073, 47}});

    const TestPlayer ann = rejoin("ann");
    for (const char* creature :
         {"morvash:sheep", "morvash:bee", "duck:duck", "mantis:mantis", "sandworm:sandworm"}) {
        hunt(ann, creature);
        // Whatever was caught or sheared is in her inventory; what the slain left on the ground is
        // gathered after the hunts.
        for (const ItemStack& stack : ann.main().stacks()) gain(stack.name);
    }
    for (const auto& [item, count] : dropped()) gain(item);

    // Nothing is ever taken out of the sets, so an unchanged total means that neither has grown.
    // The hand makes the total at least one, so the first round is sure to run.
    for (std::size_t known = 0; known < nodes.size() + items.size();) {
        known = nodes.size() + items.size();
        dig_what_yields();
        cultivate();
        craft_and_cook();
    }

    Lines out_of_reach;
    for (const Recipe& recipe : engine().recipes.all())
        if (!recipe.output.empty() && !can_make(recipe)) out_of_reach.push_back(recipe.output);
    // Rats of the old kind only come with old worlds.
    EXPECT_THAT(out_of_reach, ElementsAre("cooked_rat", "scorched_stuff"));
}

TEST_F(Survival, EveryNodeWithADigGroupYieldsToSomeTool) {
    constexpr const char* dig_groups[] = {
        "crumbly", "cracky", "snappy", "choppy", "oddly_breakable_by_hand", "dig_immediate"};
    // Here each recipe's output counts as owned, whether or not it can be reached, since the
    // question is only whether a fitting tool exists.
    for (const Recipe& recipe : engine().recipes.all()) gain(recipe.output);

    for (const ItemDef* node : engine().items.all()) {
        const auto is_rated = [&](const char* group) { return node->group(group) > 0; };
        if (!node->is_node() || std::ranges::none_of(dig_groups, is_rated)) continue;
        EXPECT_TRUE(can_dig(*node)) << node->name;
    }
}

}  // namespace
}  // namespace ostwyn
