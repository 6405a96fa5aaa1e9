/*
 * Gathers notes of changed cells and blocks, then mends their light in one batch. The notes set
 * flags in a block's `light_work` and queue its position once; `mend` looks the positions up and
 * hands the blocks to a `Mending`. That gives blocks in need their direct light from the top down,
 * spreads it inside them, and only then compares borders and single cells, leaving the differences
 * to one flood per channel. Each step reads the light that the one before has stored, so their
 * order matters. At the end the flags are cleared and the positions of blocks with changed light
 * returned.
 */
#include "engine/map/lighting.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "engine/map/light_flood.h"
#include "engine/map/light_sweep.h"

namespace ostwyn {
namespace {

constexpr int top_layer = block_volume - layer_size;

// Beyond these, lighting a block afresh is less work than mending it cell by cell.
constexpr std::size_t most_changed_cells = 256;
constexpr int most_wrong_columns = 32;

bool alike_to_light(const KindTraits& a, const KindTraits& b) {
    return a.light_passes == b.light_passes && a.sunlight_passes == b.sunlight_passes && a.light == b.light;
}

bool in_full_sun(PackedLight light) {
    return sunlight_of(light) == full_sunlight;
}

/// Whether the sun falls into a column at the top of the block.
bool sun_enters(const LoadedBlock& block, int column) {
    // The lowest layer of the block above has indices 0 to 255, the same as the columns. Without
    // that block, this block's own top layer is the record, so it must be read before it is
    // overwritten.
    const LoadedBlock* above = block.neighbours[top_side];
    return in_full_sun(above ? above->content->light(column) : block.content->light(top_layer + column));
}

/// Whether a cell's light may be wrong, given that only the neighbour on this side is in question.
bool in_doubt(Channel channel, const KindTraits& kind, Side side, PackedLight own, PackedLight neighbour) {
    // A cell that holds 9 beside one with 10 is in order. Beside one with 8 it is in doubt,
    // although another side may light it; the flood's check looks at all sides and settles that.
    // Full sunlight comes only from above, so other sides say nothing about it.
    const int held = level_of(own, channel);
    if (!lets_light_in(kind) || (held == full_sunlight && side != top_side)) return false;
    return held !=
           std::max(light_given(kind, channel), light_received(kind, side, level_of(neighbour, channel)));
}

/// One batch of mending: whole blocks from the top down, then their borders and single cells.
class Mending {
public:
    explicit Mending(const std::vector<KindTraits>& traits)
        : traits_(traits), sun_(Channel::sun, traits, changed_), node_(Channel::node, traits, changed_) {}

    std::vector<Pos> run(std::vector<LoadedBlock*> blocks) {
        // Highest first, because a block's sunlight is read from the block above, which must be
        // done by then.
        std::ranges::stable_sort(blocks, std::greater{}, [](LoadedBlock* block) { return block->pos.y; });
        // A copy, since `follow_sun_down` appends the blocks it reaches to `blocks_` while the
        // loop below walks `blocks`.
        blocks_ = blocks;
        for (LoadedBlock* block : blocks)
            if (block->light_work.check_borders) follow_sun_down(*block);
        for (LoadedBlock* block : blocks_)
            if (block->light_work.lit_afresh) spread_inside(*block);
        for (LoadedBlock* block : blocks_) {
            if (block->light_work.check_borders) check_borders(*block);
            for (const int index : block->light_work.changed_cells) {
                sun_.check({block, index});
                node_.check({block, index});
            }
        }
        sun_.run();
        node_.run();
        return finish();
    }

private:
    const KindTraits& kind_at(const Block& block, int index) const { return traits_[block.get(index).kind]; }

    bool any_kind(const Block& block, auto test) const {
        return std::ranges::any_of(block.kinds(), [&](auto held) { return test(traits_[held.kind]); });
    }

    void follow_sun_down(LoadedBlock& first) {
        // The walk goes on below even if the first block keeps its light, and ends at the first
        // block that needs no fresh light or is not loaded.
        if (needs_fresh_light(first)) light_afresh(first);
        for (LoadedBlock* block = first.neighbours[bottom_side]; block && needs_fresh_light(*block);
             block = block->neighbours[bottom_side])
            light_afresh(*block);
    }

    bool needs_fresh_light(const LoadedBlock& block) const {
        if (block.light_work.start_afresh) return true;
        if (!block.neighbours[top_side] || side_is_plainly_right(block, top_side)) return false;
        int wrong_columns = 0;
        for (int column = 0; column < layer_size; ++column) {
            const int top = top_layer + column;
            // A column is wrong when its top cell lacks sun that is due or has sun that is not.
            // With 33 such columns the block is lit afresh; 32 are left to `check_borders` and the
            // flood.
            const bool due = sun_enters(block, column) && kind_at(*block.content, top).sunlight_passes;
            wrong_columns += due != in_full_sun(block.content->light(top));
        }
        return wrong_columns > most_wrong_columns;
    }

    /// Leaves only the sun that falls in from above and what the block's own nodes give.
    void light_afresh(LoadedBlock& block) {
        if (const auto everywhere = even_light(block))
            store(block, {&*everywhere, 1});
        else
            store(block, direct_light(block));
        auto& work = block.light_work;
        // A block reached from above may not have been queued; it joins the batch here, once, so
        // that the later passes and `finish` cover it.
        if (!std::exchange(work.queued, true)) blocks_.push_back(&block);
        // Single cells need no check of their own once the whole block is worked out anew.
        work.changed_cells.clear();
        work.start_afresh = false;
        work.lit_afresh = work.check_borders = true;
    }

    /// The direct light of a block in which every cell has the same.
    std::optional<PackedLight> even_light(const LoadedBlock& block) const {
        const KindTraits& kind = kind_at(*block.content, 0);
        if (any_kind(*block.content, [&](const KindTraits& other) { return !alike_to_light(kind, other); }))
            return std::nullopt;
        if (!kind.sunlight_passes) return pack_light(0, kind.light);
        // One value can stand for the block only if the sun enters all 256 columns or none.
        const bool sunny = sun_enters(block, 0);
        for (int column = 1; column < layer_size; ++column)
            if (sun_enters(block, column) != sunny) return std::nullopt;
        return pack_light(sunny ? full_sunlight : 0, kind.light);
    }

    std::array<PackedLight, block_volume> direct_light(const LoadedBlock& block) const {
        std::array<PackedLight, block_volume> lights;
        for (int column = 0; column < layer_size; ++column) {
            bool sunny = sun_enters(block, column);
            // Column 5 starts at 3840 + 5 in the top layer and drops 256 at a time. A cell that
            // stops the sun at y 9 leaves y 15 to 10 sunny and all from 9 down without sun.
            for (int index = top_layer + column; index >= 0; index -= layer_size) {
                const KindTraits& kind = kind_at(*block.content, index);
                sunny &= kind.sunlight_passes;
                lights[index] = pack_light(sunny ? full_sunlight : 0, kind.light);
            }
        }
        return lights;
    }

    void store(LoadedBlock& block, std::span<const PackedLight> lights) {
        // A store that changes nothing does not put the block on the list that `finish` reports
        // from.
        if (std::ranges::equal(lights, block.content->lights())) return;
        block.content->set_lights(lights);
        note_light_change(block, changed_);
    }

    /// What this leaves wrong at the block's sides is found by `check_borders`.
    void spread_inside(LoadedBlock& block) {
        const bool even = block.content->lights().size() == 1;
        // Opaque cells rule out the sweep, which knows no obstacles, so such a block is flooded;
        // if its light is even, nothing inside can spread. An open block with even light can gain
        // only from its sides and is skipped when those are in order.
        if (any_kind(*block.content, std::not_fn(lets_light_in))) {
            if (!even) flood_from_direct_light(block);
        } else if (!even || !sides_are_plainly_right(block)) {
            store(block, swept_light(block));
        }
    }

    void flood_from_direct_light(LoadedBlock& block) {
        const Block& content = *block.content;
        const bool glows = any_kind(content, [](const KindTraits& kind) { return kind.light > 0; });
        for (int index = 0; index < block_volume; ++index) {
            const PackedLight light = content.light(index);
            // An opaque cell receives nothing, and a cell in full sun can gain only node light, so
            // both are passed over where that settles it.
            if (!lets_light_in(kind_at(content, index)) || (in_full_sun(light) && !glows)) continue;
#pragma GCC unroll 6
            for (Side side = 0; side < side_count; ++side) {
                const CellRef neighbour = CellRef{&block, index}.beside(side);
                // Cells across the border are left to `check_borders`.
                if (neighbour.block != &block) continue;
                const PackedLight other = content.light(neighbour.index);
                if (sunlight_of(other) > sunlight_of(light)) sun_.spread_from(neighbour);
                if (node_light_of(other) > node_light_of(light)) node_.spread_from(neighbour);
            }
        }
    }

    void check_borders(LoadedBlock& block) {
        for (Side side = 0; side < side_count; ++side) {
            LoadedBlock* neighbour = block.neighbours[side];
            if (!neighbour) continue;
            check_side(block, side);
            // Light may be wrong on either side of a border. A neighbour that is due for its own
            // `check_borders` does its half itself, so no side is checked twice.
            if (!neighbour->light_work.check_borders) check_side(*neighbour, opposite(side));
        }
    }

    /// Decides without looking at single cells, which is enough for open sky, solid rock and the deep sea.
    bool side_is_plainly_right(const LoadedBlock& block, Side side) const {
        const auto own = block.content->lights(), other = block.neighbours[side]->content->lights();
        // With even light in both blocks, one comparison for each kind stands for all cells of
        // that kind. Otherwise only a block without any kind that lets light in passes. A false
        // answer means merely that the cells must be looked at.
        const bool even = own.size() == 1 && other.size() == 1;
        return !any_kind(*block.content, [&](const KindTraits& kind) {
            if (!even) return lets_light_in(kind);
            return in_doubt(Channel::sun, kind, side, own[0], other[0]) ||
                   in_doubt(Channel::node, kind, side, own[0], other[0]);
        });
    }

    bool sides_are_plainly_right(const LoadedBlock& block) const {
        for (Side side = 0; side < side_count; ++side)
            if (block.neighbours[side] && !side_is_plainly_right(block, side)) return false;
        return true;
    }

    void check_side(LoadedBlock& block, Side side) {
        if (side_is_plainly_right(block, side)) return;
        const LoadedBlock& beside = *block.neighbours[side];
        const Block &content = *block.content, &neighbour = *beside.content;
        // When neither block was lit afresh, both hold stored light that may stem from a block not
        // loaded, so the gentler check applies. Freshly lit blocks have no such light to keep.
        const bool only_arrived = !block.light_work.lit_afresh && !beside.light_work.lit_afresh;
        const auto check = only_arrived ? &LightFlood::check_stored : &LightFlood::check;
        // Flipping the four bits of the side's axis leads to the facing cell: upwards, 3845 ^ 3840
        // = 5, from the top layer to the lowest one above.
        const int across = 15 << CellRef::index_shift(side);
        for (int n = 0; n < layer_size; ++n) {
            const int index = index_on_side(side, n);
            const KindTraits& kind = kind_at(content, index);
            const PackedLight own = content.light(index), other = neighbour.light(index ^ across);
            if (in_doubt(Channel::sun, kind, side, own, other)) (sun_.*check)({&block, index});
            if (in_doubt(Channel::node, kind, side, own, other)) (node_.*check)({&block, index});
        }
    }

    std::vector<Pos> finish() {
        std::vector<Pos> positions;
        for (LoadedBlock* block : blocks_) block->light_work = {};
        // The flood can reach blocks that were never in the batch, so these are reset as well.
        // Light is compacted only now, as each later `set_light` could expand it again.
        for (LoadedBlock* block : changed_) {
            block->light_work = {};
            block->content->compact_light();
            positions.push_back(block->pos);
        }
        return positions;
    }

    const std::vector<KindTraits>& traits_;
    std::vector<LoadedBlock*> blocks_, changed_;
    // Both floods refer to `changed_`, so a copied `Mending` would still report into the list of
    // the first.
    LightFlood sun_, node_;
};

}  // namespace

// The block must already hold the new kind, as it is compared with `former_kind`. Kinds that treat
// light alike need no mending.
void Lighting::cell_changed(LoadedBlock& block, int index, KindId former_kind) {
    auto& work = block.light_work;
    if (work.start_afresh || alike_to_light(traits_[former_kind], traits_[block.content->get(index).kind]))
        return;
    // The 257th noted cell gives up on single cells and has the whole block lit afresh.
    if (work.changed_cells.size() == most_changed_cells) return block_changed(block);
    work.changed_cells.push_back(static_cast<std::uint16_t>(index));
    queue(block);
}

void Lighting::block_changed(LoadedBlock& block) {
    // Discards the stored light, whereas `block_arrived` alone keeps it and has only the borders
    // compared. Both need `check_borders`, without which `run` would not consider the block for
    // fresh light.
    block.light_work.start_afresh = true;
    block_arrived(block);
}

void Lighting::block_arrived(LoadedBlock& block) {
    block.light_work.check_borders = true;
    queue(block);
}

std::vector<Pos> Lighting::mend() {
    if (queued_.empty()) return {};
    std::vector<LoadedBlock*> blocks;
    // Positions are queued instead of pointers because a block may be gone by now; it is then
    // passed over. The queue is emptied before the work starts.
    for (const Pos pos : std::exchange(queued_, {}))
        if (LoadedBlock* block = blocks_.find(pos)) blocks.push_back(block);
    return Mending(traits_).run(std::move(blocks));
}

void Lighting::queue(LoadedBlock& block) {
    // `finish` resets this flag, which lets the block be queued again for the next batch.
    if (!std::exchange(block.light_work.queued, true)) queued_.push_back(block.pos);
}

}  // namespace ostwyn
