/*
 * Keeps the blocks around each player held and requests them from the nearest outwards. Each call
 * of follow drops the views of players who are gone, adds or moves the others, and then requests
 * what is missing. A view holds every offset in offsets_ around its centre once, and its count of
 * requested offsets tells how far it has come.
 */
#include "engine/storage/views.h"

#include <algorithm>

#include "engine/rules/active_area.h"

namespace ostwyn {
namespace {

/// How far a view is extended before the other views have their turn.
constexpr std::size_t offsets_per_turn = 32;

constexpr int squared_length(Pos way) {
    return way.x * way.x + way.y * way.y + way.z * way.z;
}

Pos block_of_player(const Player& player) {
    return block_of(cell_of(player.position()));
}

}  // namespace

// Height counts double beyond the active area: with a range of 8, (0, 4, 0) gives 64 and is kept,
// while (0, 5, 0) gives 100 and is not.
bool is_kept_loaded(Pos offset, int view_range) {
    return Area::around({}, active_range).contains(offset) ||
           (Area::around({}, view_range).contains(offset) &&
            squared_length({offset.x, 2 * offset.y, offset.z}) <= view_range * view_range);
}

Views::Views(BlockStore& blocks, int view_range) : blocks_(blocks), range_(view_range) {
    for (const Pos offset : Area::around({}, std::max(view_range, active_range)))
        if (reaches(offset)) offsets_.push_back(offset);
    std::ranges::stable_sort(offsets_, {}, squared_length);
}

void Views::follow(const std::vector<Player>& players) {
    std::erase_if(views_, [this](const auto& entry) {
        const View& view = entry.second;
        if (view.player) return false;
        for (const Pos offset : offsets_) blocks_.release(view.centre + offset);
        return true;
    });

    for (const Player& player : players) {
        const Pos centre = block_of_player(player);
        const auto [entry, is_new] = views_.try_emplace(player.id(), View{player, centre});
        if (is_new)
            for (const Pos offset : offsets_) blocks_.hold(centre + offset);
        else if (entry->second.centre != centre)
            move(entry->second, centre);
    }
    request_missing();
}

void Views::move(View& view, Pos centre) {
    const Pos shift = centre - view.centre;
    for (const Pos offset : offsets_) {
        // The new block as seen from the old centre, and below the old block as seen from the new
        // one. Blocks in both views keep their hold.
        if (!reaches(offset + shift)) blocks_.hold(centre + offset);
        if (!reaches(offset - shift)) blocks_.release(view.centre + offset);
    }
    // Only a finished view lets extend skip the blocks it shares with the old place.
    view.complete_at = view.requested == offsets_.size() ? std::optional(view.centre) : std::nullopt;
    view.centre = centre;
    view.requested = 0;
}

void Views::request_missing() {
    std::vector<View*> unfinished;
    for (auto& [id, view] : views_)
        if (view.requested < offsets_.size()) unfinished.push_back(&view);

    // All views grow together, so that nobody's far distance comes before another's ground.
    for (std::size_t count = 0; !unfinished.empty();) {
        // At a count of 32, a view that stands at 10 goes on to 32, and one at 200 waits.
        count = std::min(count + offsets_per_turn, offsets_.size());
        std::erase_if(unfinished,
                      [&](View* view) { return !extend(*view, count) || count == offsets_.size(); });
    }
}

bool Views::extend(View& view, std::size_t count) {
    for (; view.requested < count; ++view.requested) {
        const Pos block = view.centre + offsets_[view.requested];
        if (view.complete_at && reaches(block - *view.complete_at)) continue;
        // A refused block is not counted, so the next call begins with it again. Blocks outside
        // the world are passed over.
        if (blocks_of(whole_world).contains(block) && !blocks_.request(block)) return false;
    }
    return true;
}

}  // namespace ostwyn
