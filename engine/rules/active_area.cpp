/*
 * Keeps a block active while at least one player's range holds it. `update` compares each player's
 * range with the last one, claims what was gained and releases what was lost. The first claim
 * activates a block, the last release ends it, and the watchers hear of both.
 */
#include "engine/rules/active_area.h"

#include "engine/objects/objects.h"

namespace ostwyn {
namespace {

// Its end lies before its start, so it holds nothing: the range of a player before they joined or
// after they left.
constexpr Area no_blocks{{0, 0, 0}, {-1, -1, -1}};

Area range_of(const Player& player) {
    return Area::around(block_of(cell_of(player.position())), active_range).overlap(blocks_of(whole_world));
}

/// The blocks that lie in the one player's range in `these`, and did not or do not in `others`.
void for_each_only_in(const std::map<ObjectId, Area>& these, const std::map<ObjectId, Area>& others,
                      auto&& visit) {
    // When a player moves one block along +x, away from the world's edge, x -3..3 becomes -2..4:
    // the 49 blocks at x 4 are claimed and the 49 at x -3 released.
    for (const auto& [id, range] : these) {
        const auto found = others.find(id);
        const Area other = found != others.end() ? found->second : no_blocks;
        if (range == other) continue;
        for (const Pos block : range)
            if (!other.contains(block)) visit(block);
    }
}

}  // namespace

std::vector<Pos> ActiveArea::update(const Objects& objects) {
    std::map<ObjectId, Area> ranges;
    for (const Player& player : objects.players()) ranges.emplace(player.id(), range_of(player));

    // Claims come first, so that a block which passes from one player to another stays active.
    std::vector<Pos> fresh;
    for_each_only_in(ranges, ranges_, [&](Pos block) {
        if (claim(block)) fresh.push_back(block);
    });
    for_each_only_in(ranges_, ranges, [&](Pos block) { release(block); });
    ranges_ = std::move(ranges);
    return fresh;
}

bool ActiveArea::contains(Pos block) const {
    return claims_.contains(block);
}

const std::vector<Pos>& ActiveArea::blocks() const {
    return blocks_;
}

void ActiveArea::watch(std::function<void(Pos block)> watcher) {
    watchers_.push_back(std::move(watcher));
}

bool ActiveArea::claim(Pos block) {
    Claims& claims = claims_[block];
    if (++claims.players > 1) return false;
    claims.index = blocks_.size();
    blocks_.push_back(block);
    report(block);
    return true;
}

void ActiveArea::release(Pos block) {
    Claims& claims = claims_[block];
    if (--claims.players > 0) return;
    // The last block fills the gap, so nothing else shifts: releasing A from A, B, C leaves C, B,
    // and C's index becomes 0.
    blocks_[claims.index] = blocks_.back();
    claims_[blocks_.back()].index = claims.index;
    blocks_.pop_back();
    claims_.erase(block);
    report(block);
}

void ActiveArea::report(Pos block) const {
    for (const auto& watcher : watchers_) watcher(block);
}

}  // namespace ostwyn
