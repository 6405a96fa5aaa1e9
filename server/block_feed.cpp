/*
 * Keeps every player's page in step with the map around them. The map reports changes to note(),
 * which gathers those of blocks that somebody has been sent, and send_changes() turns them into
 * messages for the blocks' viewers. Each view sends its wanted blocks through show(), which enters
 * it in shown_, and gives them up through hide(). The changes have to go out before the views are
 * updated, since a new viewer gets the record and hover texts that send_changes() left.
 */
#include "server/block_feed.h"

#include <algorithm>

#include "engine/storage/views.h"
#include "server/messages.h"

namespace ostwyn {
namespace {

/// With more changed cells than this, the whole block is the shorter message.
constexpr std::size_t most_single_cells = 64;
/// New blocks wait while so many bytes do, so that they never hold up what happens nearby.
constexpr std::size_t busy_backlog = 256 * 1024;
/// How many blocks that are not loaded yet a view looks past in one step.
constexpr int most_passed_over = 256;
// In steps of the clock: a block sent in step 500 may still be on its way in step 599, and counts
// as arrived from step 600.
constexpr std::int64_t steps_to_arrive = 100;

int squared_length(Pos way) {
    return way.x * way.x + way.y * way.y + way.z * way.z;
}

std::string hover_message(Pos block, const Value::List& nodes) {
    return messages::make("hover", {{"block", messages::triple(block.centre())}, {"nodes", nodes}});
}

}  // namespace

BlockFeed::BlockFeed(Map& map, const Clock& clock, int range) : map_(map), clock_(clock), range_(range) {
    // A block that is never loaded would be waited for in vain, and hold up those behind it.
    for (Pos offset : Area::around({}, range + 1)) {
        if (squared_length(offset) <= range * range && is_kept_loaded(offset, range))
            offsets_.push_back(offset);
        if (is_kept(offset)) kept_offsets_.push_back(offset);
    }
    std::ranges::stable_sort(offsets_, {}, squared_length);
    map.watch([this](const Map::Change& change) { note(change); });
}

// One block of slack, so that pacing across a border does not send the same blocks again and again.
bool BlockFeed::is_kept(Pos offset) const {
    // With a range of 2, a block two away along one axis stays when the player moves one block
    // further off, as 9 <= 9, and goes after the next, as 16 > 9.
    return squared_length(offset) <= (range_ + 1) * (range_ + 1);
}

void BlockFeed::note(const Map::Change& change) {
    using What = Map::Change::What;
    // show() reads a block afresh for its first viewer, so changes that nobody has been sent can
    // be dropped.
    if (change.what == What::timer || !shown_.contains(change.block)) return;

    // A change that sets none of the fields below still leaves an entry, which is enough to have
    // the hover texts compared.
    Changes& changes = changed_[change.block];
    if (change.what == What::cell && !changes.whole) changes.cells.push_back(change.cell);
    // A cell counts as often as it changes. The 65th entry makes the block whole, and no more are
    // gathered.
    changes.whole |= change.what == What::whole_block || changes.cells.size() > most_single_cells;
    changes.light |= change.what == What::light;
}

void BlockFeed::send_changes() {
    // Light changes reported from here add to changed_ through note(), so this has to be done
    // before the loop goes through it.
    map_.mend_light();
    for (auto& [pos, changes] : changed_) {
        Shown* shown = shown_.find(pos);
        const Block* block = map_.find_block(pos);
        if (shown && block) send_changes(pos, *block, changes, *shown);
    }
    changed_.clear();
}

void BlockFeed::send_changes(Pos pos, const Block& block, Changes& changes, Shown& shown) {
    const auto tell = [&](const std::string& message) {
        for (View* view : shown.views) view->outbox_.add(message);
    };

    if (changes.whole) {
        shown.record = messages::block_record(pos, block);
        // Emptied so that the comparison below sends the hover texts again after a whole block, if
        // it has any.
        shown.hovers.clear();
        for (View* view : shown.views) view->outbox_.add_block(shown.record);
    } else {
        // It is made again only when show() next needs it.
        if (changes.light || !changes.cells.empty()) shown.record.clear();
        if (!changes.cells.empty()) tell(messages::cells(map_, changes.cells));
        if (changes.light) {
            const std::string record = messages::light_record(pos, block);
            for (View* view : shown.views) view->outbox_.add_block(record);
        }
    }
    if (auto nodes = messages::hovers(block); nodes != shown.hovers) {
        shown.hovers = std::move(nodes);
        tell(hover_message(pos, shown.hovers));
    }
}

void BlockFeed::show(Pos pos, const Block& block, View& view) {
    Shown& shown = shown_[pos];
    if (shown.views.empty()) shown.hovers = messages::hovers(block);
    if (shown.record.empty()) shown.record = messages::block_record(pos, block);
    shown.views.push_back(&view);

    view.sent_[pos] = clock_.steps();
    view.outbox_.add_block(shown.record);
    if (!shown.hovers.empty()) view.outbox_.add(hover_message(pos, shown.hovers));
}

void BlockFeed::hide(Pos pos, View& view) {
    auto& views = shown_[pos].views;
    std::erase(views, &view);
    if (views.empty()) shown_.erase(pos);
}

BlockFeed::View::~View() {
    if (!centre_) return;
    // Every block in sent_ lies within the kept offsets of centre_, as centre_on() drops the
    // others, so this finds them all. Otherwise shown_ would hold a pointer to a view that is
    // gone.
    for (Pos offset : feed_.kept_offsets_)
        if (sent_.contains(*centre_ + offset)) feed_.hide(*centre_ + offset, *this);
}

void BlockFeed::View::update(Vec3 position, int most) {
    if (const Pos centre = block_of(cell_of(position)); centre != centre_) centre_on(centre);
    if (!corrections_.empty()) outbox_.add(messages::cells(feed_.map_, std::exchange(corrections_, {})));

    // The wanted come nearest first; the walk stops where this step's share ends, and the rest keep their
    // order.
    int passed_over = 0;
    // What is passed over moves up into the places of what was sent. With A not loaded and a share
    // of one, A B C D becomes A C D once B is sent.
    auto kept = wanted_.begin(), next = wanted_.begin();
    for (; next != wanted_.end() && most > 0 && passed_over < most_passed_over; ++next) {
        const Block* block = feed_.map_.find_block(*next);
        if (!block || outbox_.backlog() > busy_backlog) {
            ++passed_over;
            *kept++ = *next;
            continue;
        }
        feed_.show(*next, *block, *this);
        --most;
    }
    wanted_.erase(std::move(next, wanted_.end(), kept), wanted_.end());
}

void BlockFeed::View::centre_on(Pos centre) {
    // The first call has no former centre, but nothing has been sent by then either, so there is
    // nothing to forget.
    const Pos former = std::exchange(centre_, centre).value_or(centre);
    Value::List forgotten;
    for (Pos offset : feed_.kept_offsets_) {
        const Pos pos = former + offset;
        if (feed_.is_kept(pos - centre) || !sent_.contains(pos)) continue;
        sent_.erase(pos);
        feed_.hide(pos, *this);
        forgotten.push_back(messages::triple(pos.centre()));
    }
    if (!forgotten.empty()) outbox_.add(messages::make("forget", {{"blocks", std::move(forgotten)}}));

    wanted_.clear();
    for (Pos offset : feed_.offsets_)
        if (const Pos pos = centre + offset; !sent_.contains(pos) && blocks_of(whole_world).contains(pos))
            wanted_.push_back(pos);
}

void BlockFeed::View::correct(Pos cell) {
    if (sent_.contains(block_of(cell)) && feed_.map_.is_loaded(cell)) corrections_.push_back(cell);
}

bool BlockFeed::View::may_lack(Pos block) const {
    const std::int64_t* sent = sent_.find(block);
    return !sent || feed_.clock_.steps() - *sent < steps_to_arrive;
}

}  // namespace ostwyn
