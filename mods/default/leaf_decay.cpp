#include "mods/default/default.h"

namespace ostwyn::default_ {
namespace {

constexpr double trunk_searches_per_second = 5000;
/// What holds a leaf. An unloaded cell may hide a trunk, so it counts as one.
const ItemNames trunk_names{"ignore", "group:tree"};

bool holds_leaves(const ItemDef& kind) {
    return kind.id == ignore_id || kind.group("tree") != 0;
}

void decay(Engine& engine, Pos pos, const ItemDef& leaf) {
    const auto offset = [&] { return engine.random.fraction() - 0.5; };
    for (const ItemStack& item : engine.items.drops(leaf, engine.random))
        if (leaf.group("leafdecay_drop") != 0 || item.stack_text() != leaf.name)
            engine.dropped_items.spawn(pos.centre() + Vec3{offset(), offset(), offset()}, item);
    engine.map.remove(pos);
    engine.falling_nodes.update(pos);
}

}  // namespace

void Default::register_leaf_decay() {
    engine_.rules.on_step.add([this](double seconds) {
        leafdecay_trunk_find_allow_accumulator = static_cast<int>(seconds * trunk_searches_per_second);
        searches_ahead_ = leafdecay_trunk_find_allow_accumulator;
        // For the searches ahead of time, which may not ask the items themselves, for those keep a cache.
        if (const std::size_t known = engine_.items.all().size(); known != kinds_known_) {
            kinds_known_ = known;
            trunk_kinds_ = engine_.items.kinds(trunk_names);
        }
    });
    engine_.rules.add_periodic_action({
        .nodes = {"group:leafdecay"},
        .neighbours = {"air", "group:liquid"},
        .interval = 2,
        .chance = 5,
        .run =
            [this](const Firing& at) {
                const ItemDef& leaf = at.node.kind();
                const bool kept = at.node.param2 != 0;
                if (!kept &&
                    !leaf_is_held(at.pos, leaf.group("leafdecay"), std::any_cast<TrunkSearch>(at.foreseen)))
                    decay(engine_, at.pos, leaf);
            },
        // Most leaves are kept, or held by the trunk that held them last time. For the others the trunk is
        // sought ahead, and the firing takes that answer when its budget allows a search.
        .foresee = [this](MapReader& map, Pos pos, const Node& node) -> Foresight {
            if (node.param2 != 0) return {.idle = true};
            const Pos* known = leafdecay_enable_cache ? leafdecay_trunk_cache.find_unshared(pos) : nullptr;
            if (known != nullptr && holds_leaves(map.kind(*known))) return {.idle = true};
            // Kinds registered since the last step leave the search to the firing, and so does a search
            // beyond the step's budget, which the firing may find spent.
            if (kinds_known_ != engine_.items.all().size() ||
                searches_ahead_.fetch_sub(1, std::memory_order_relaxed) <= 0)
                return {};
            return {.found = TrunkSearch{
                        .had_entry = known != nullptr,
                        .trunk = map.find_near(pos, node.kind().group("leafdecay"), trunk_kinds_)}};
        },
    });
}

bool Default::leaf_is_held(Pos leaf, int radius, const TrunkSearch* foreseen) {
    if (foreseen) {
        // The entry that the search ahead found no longer holds the leaf.
        if (foreseen->had_entry) leafdecay_trunk_cache.erase(leaf);
    } else if (const Pos* known = leafdecay_trunk_cache.find(leaf); leafdecay_enable_cache && known) {
        if (holds_leaves(engine_.map.kind(*known))) return true;
        leafdecay_trunk_cache.erase(leaf);
    }

    // With the step's searches spent, the leaf stays until a later run.
    if (leafdecay_trunk_find_allow_accumulator <= 0) return true;
    --leafdecay_trunk_find_allow_accumulator;

    const auto trunk = foreseen ? foreseen->trunk : engine_.map.find_near(leaf, radius, trunk_names);
    if (trunk && leafdecay_enable_cache) leafdecay_trunk_cache[leaf] = *trunk;
    return trunk.has_value();
}

}  // namespace ostwyn::default_
