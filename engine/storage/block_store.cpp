/*
 * Moves blocks between the map, their records and the terrain generator. Requested blocks are read
 * or generated on worker threads, wait as futures, and enter the map when take_in_requested admits
 * them; load does the same work at once on the calling thread. Edits to the map collect in
 * changed_, which record_changes empties and unloading consults, so only changed blocks are
 * written again. Holds and a period of grace decide how long a block stays, and a queue of reviews
 * finds those whose time is up.
 */
#include "engine/storage/block_store.h"

#include <algorithm>

namespace ostwyn {
namespace {

constexpr auto kept_steps = static_cast<std::int64_t>(15 / step_seconds);

// These bound the work of one step, in which at most one new chunk enters the map too.
constexpr std::size_t max_requested_blocks = 128;
// A request counts until it is admitted, not just until its thread is done.
constexpr std::size_t max_requested_chunks = 6;
constexpr int max_reviews_per_step = 256;

// Leaves two threads for other work: 4 give 2 generators, and 8 give 6, cut to 3. An unknown count
// is reported as 0, which the cast to int turns into -2 and the clamp into 1.
int generator_threads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 2, 1, 3);
}

RecordKey key_of(Pos block) {
    return {shelf::block, pos_text(block)};
}

Pos chunk_of_block(Pos block) {
    return chunk_of(block * block_edge);
}

}  // namespace

BlockStore::BlockStore(Records& records, Items& items, Map& map, Terrain& terrain, const Clock& clock,
                       Log& log, Crew& crew, bool in_background)
    : records_(records),
      items_(items),
      map_(map),
      terrain_(terrain),
      clock_(clock),
      log_(log),
      crew_(crew),
      in_background_(in_background),
      reader_(in_background ? 1 : 0),
      generators_(in_background ? generator_threads() : 0) {
    // Read from the records once; from then on admit_chunk keeps the set up to date. Names that
    // are not a place are passed over.
    for (const std::string& name : records.saved_names_on(shelf::chunk))
        if (const auto place = parse_pos(name)) generated_chunks_.insert(cell_of(*place));
    map.watch([this](const Map::Change& change) { changed_.insert(change.block); });
}

void BlockStore::hold(Pos block) {
    ++holds_[block];
}

void BlockStore::release(Pos block) {
    // Each release must match a hold. Of two holds, the first release leaves 1 and changes nothing
    // more; the second drops the entry and starts the period of grace, if the block is loaded.
    if (--holds_[block] > 0) return;
    holds_.erase(block);
    if (map_.find_block(block)) keep_for_a_while(block);
}

void BlockStore::load(const Area& blocks) {
    for (const Pos block : blocks) {
        if (is_settled(block))
            keep_for_a_while(block);
        else
            load_now(block);
    }
}

// After false, the caller has to ask again later. A block in a chunk that does not exist yet asks
// for the whole chunk, so its neighbours there find the request already made.
bool BlockStore::request(Pos block) {
    if (is_settled(block)) return true;
    const Pos chunk = chunk_of_block(block);

    if (!in_background_) {
        load_now(block);
    } else if (generated_chunks_.contains(chunk)) {
        if (requested_blocks_.contains(block)) return true;
        if (requested_blocks_.size() >= max_requested_blocks) return false;
        // The reading thread also unpacks the record. Building the block waits for admission,
        // since that may change Items.
        requested_blocks_[block] = reader_.run([this, block] { return read(block); });
    } else {
        if (requested_chunks_.contains(chunk)) return true;
        if (requested_chunks_.size() >= max_requested_chunks) return false;
        requested_chunks_[chunk] = generators_.run([this, chunk] { return terrain_.generate(chunk); });
    }
    return true;
}

void BlockStore::take_in_requested() {
    for (auto next = requested_blocks_.begin(); next != requested_blocks_.end();) {
        // Steps on before the entry is extracted, as its iterator can no longer lead to the next
        // one.
        const auto request = next++;
        if (!is_ready(request->second)) continue;
        auto done = requested_blocks_.extract(request);
        // get() throws again what the reading threw. Calling it from inside admit_block lets the
        // handler there deal with it.
        admit_block(done.key(), [&] { return done.mapped().get(); });
    }

    const auto request =
        std::ranges::find_if(requested_chunks_, [](auto& each) { return is_ready(each.second); });
    if (request == requested_chunks_.end()) return;
    auto done = requested_chunks_.extract(request);
    admit_chunk(done.key(), done.mapped().get());
}

void BlockStore::load_now(Pos block) {
    // An answer that is still on its way would be out of date by the time it came.
    const Pos chunk = chunk_of_block(block);
    if (generated_chunks_.contains(chunk)) {
        requested_blocks_.erase(block);
        admit_block(block, [&] { return read(block); });
    } else {
        requested_chunks_.erase(chunk);
        admit_chunk(chunk, terrain_.generate(chunk));
    }
}

// Has three outcomes: nothing found, found but garbled, and found with a record. A failure of the
// database is thrown instead.
BlockStore::Reading BlockStore::read(Pos block) const {
    const auto record = records_.read(key_of(block));
    return {.found = record.has_value(),
            .record = record && record->is_intact ? unpack_block(record->bytes) : std::nullopt};
}

void BlockStore::admit_block(Pos block, const std::function<Reading()>& reading) {
    try {
        auto [found, stored] = reading();
        if (stored) return insert(block, block_from(std::move(*stored), items_));

        // Must come before the new block is recorded, which would overwrite the garbled bytes
        // under the same key.
        if (found)
            records_.set_aside(key_of(block));
        else
            log_.error("The record of the block ", block, " is missing.");
        insert(block, generate_anew(block));
        // insert has just taken the block off this list, so it is marked afterwards; otherwise the
        // new content would not be saved.
        changed_.insert(block);
    } catch (const std::exception& fault) {
        log_.error("The block ", block, " cannot be loaded: ", fault.what());
        // Counts as settled from now on, so this store does not try to load it again.
        unreadable_.insert(block);
    }
}

void BlockStore::admit_chunk(Pos place, Chunk chunk) {
    generated_chunks_.insert(place);
    // Relies on the chunk listing its blocks in the order in which blocks_of goes through them.
    auto content = chunk.blocks.begin();
    for (const Pos block : blocks_of(chunk.area)) insert(block, std::move(*content++));

    // Recorded at once, or a save would have to copy all the chunks that came since the last in one step.
    map_.mend_light();
    for (const Pos block : blocks_of(chunk.area)) record(block);
    records_.put({shelf::chunk, pos_text(place)}, fixed_content(""));

    // Comes last, so that listeners find the blocks in the map, and what they change there is
    // marked for the next save.
    terrain_.on_generated.fire(log_, NewChunk{chunk.area, chunk.seed});
}

std::unique_ptr<Block> BlockStore::generate_anew(Pos block) const {
    Chunk chunk = terrain_.generate(chunk_of_block(block));
    const Area blocks = blocks_of(chunk.area);
    const Pos offset = block - blocks.min, size = blocks.size();
    // z runs fastest, then y, then x: with 5 blocks along each edge, offset (1, 2, 3) is at (1 * 5
    // + 2) * 5 + 3 = 38. The rest of the chunk is thrown away.
    return std::move(chunk.blocks[(offset.x * size.y + offset.y) * size.z + offset.z]);
}

void BlockStore::insert(Pos block, std::unique_ptr<Block> content) {
    map_.insert_block(block, std::move(content));
    // What enters is taken to match its record, so anything noted for this block before or during
    // the insertion is dropped.
    changed_.erase(block);
    arrivals_.push_back(block);
    if (!holds_.contains(block)) keep_for_a_while(block);
}

void BlockStore::keep_for_a_while(Pos block) {
    const std::int64_t until = clock_.steps() + kept_steps;
    // A block that is already waiting only gets a later deadline. New entries go to the back with
    // the latest step, which keeps the queue in order.
    if (!kept_until_.contains(block)) reviews_.push_back({until, block});
    kept_until_[block] = until;
}

std::vector<Pos> BlockStore::unload_unneeded() {
    std::vector<Pos> unloaded;
    const std::int64_t now = clock_.steps();
    for (int i = 0; i < max_reviews_per_step && !reviews_.empty() && reviews_.front().step <= now; ++i) {
        const Pos block = reviews_.front().block;
        reviews_.pop_front();
        // If kept_steps were 300, a block that came at step 0 and was wanted again at 200 would be
        // reviewed at 300, put back for 600 and unloaded then. Using its own deadline, 500, could
        // break the order of the queue.
        if (kept_until_[block] > now) {
            reviews_.push_back({now + kept_steps, block});
            continue;
        }

        kept_until_.erase(block);
        // A held block leaves the queue here; its last release puts it back.
        if (holds_.contains(block) || !map_.find_block(block)) continue;
        map_.mend_light();
        // Has to happen while the block is still in the map, from which record copies it.
        if (changed_.contains(block)) record(block);
        map_.erase_block(block);
        changed_.erase(block);
        unloaded.push_back(block);
    }
    return unloaded;
}

void BlockStore::record_changes() {
    map_.mend_light();
    // Found here, for a lookup in the map writes its cache; each copy then reads only its own block.
    std::vector<std::pair<Pos, const Block*>> found;
    // Empties the list at once, so changes from here on belong to the next save.
    for (const Pos block : std::exchange(changed_, {}))
        if (const Block* content = map_.find_block(block)) found.emplace_back(block, content);

    std::vector<Records::Change> copies(found.size());
    crew_.for_each(found.size(), [&](std::size_t index) {
        const auto [block, content] = found[index];
        // Each index writes its own slot, so the crew's threads do not meet. The copy is made now,
        // while packing is left to whoever asks for the content.
        copies[index] = {key_of(block), [copy = record_of(*content, items_)] { return pack_block(copy); }};
    });
    records_.put_all(std::move(copies));
}

void BlockStore::record(Pos block) {
    const Block* content = map_.find_block(block);
    if (!content) return;
    records_.put(key_of(block), [copy = record_of(*content, items_)] { return pack_block(copy); });
}

}  // namespace ostwyn
