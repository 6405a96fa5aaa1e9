// Single cells, their light, and blocks coming and going.

#include "engine/map/map.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace ostwyn {

Map::Map(Items& items, const Clock& clock, Log& log)
    : items_(items), clock_(clock), log_(log), lighting_(blocks_, items.traits()) {}

Node Map::node(Pos pos) const {
    const Cell held = cell(pos);
    return {&items_.kind(held.kind), held.param1, held.param2};
}

void Map::load(const Area& area) {
    const Area cells = area.overlap(whole_world);
    if (loader_ && !cells.empty()) loader_(cells);
}

Node Map::make_node(std::string_view name, int param2) {
    const ItemDef& kind = items_.kind(items_.id_of(name));
    // For a levelled kind, a param2 of 0 counts as not given: with a level of 8 it becomes 8,
    // while a 3 stays 3.
    return {&kind, 0, param2 == 0 && kind.form == Form::levelled ? kind.level : param2};
}

void Map::set(Pos pos, const Node& node) {
    const ItemDef& made = node.kind();
    if (made.id == ignore_id || !is_loaded(pos)) return;
    // Runs before anything is written, so that the callback still finds the node and its metadata
    // in place.
    run_on_destruct(pos, kind(pos));

    // Any callback may have changed the map, so nothing is kept across one.
    LoadedBlock* block = block_at(pos);
    if (!block) return;
    // Read only after `on_destruct`, so that `after_destruct` is told of the node really
    // overwritten, even if the first callback put another one there.
    const Node former = this->node(pos);
    clear_metadata_and_timer(*block, pos);
    write_cell(*block, pos, node.cell());

    if (former.kind().after_destruct)
        log_.guard("after_destruct", former.name(), [&] { former.kind().after_destruct(pos, former); });
    // `after_destruct` may have put something else here, and then there is nothing of this kind to
    // construct.
    if (made.on_construct && cell(pos).kind == made.id)
        log_.guard("on_construct", made.name, [&] { made.on_construct(pos); });
}

void Map::run_on_destruct(Pos pos, const ItemDef& kind) {
    // Two halves of a thing may each remove the other.
    if (!kind.on_destruct || std::ranges::count(being_removed_, pos) > 0) return;
    // Used as a stack: removals nested inside the callback add and drop their own entries first,
    // so the last entry is this one again when it is dropped.
    being_removed_.push_back(pos);
    log_.guard("on_destruct", kind.name, [&] { kind.on_destruct(pos); });
    being_removed_.pop_back();
}

void Map::swap(Pos pos, const Node& node) {
    LoadedBlock* block = block_at(pos);
    if (block && node.kind().id != ignore_id) write_cell(*block, pos, node.cell());
}

void Map::swap(Pos pos, std::string_view name) {
    const Cell former = cell(pos);
    // Only the kind is taken from `make_node`. A level that it filled in for a levelled kind gives
    // way to the param2 already in the cell.
    swap(pos, Node{make_node(name).definition, former.param1, former.param2});
}

void Map::write_cell(LoadedBlock& block, Pos pos, Cell cell) {
    const int index = index_in_block(pos);
    const Cell former = block.content->get(index);
    // An equal cell ends here, so it is not noted, relit or reported.
    if (cell == former) return;
    block.content->set(index, cell);
    note_changed(block.pos, {pos, pos});
    // The block already holds the new cell, so the former kind has to be passed along.
    lighting_.cell_changed(block, index, former.kind);
    report(Change::What::cell, pos);
}

std::optional<int> Map::light(Pos pos) {
    const LoadedBlock* block = block_at(pos);
    if (!block) return std::nullopt;
    // Changes only queue light work, so the stored light may be out of date until this has run.
    mend_light();
    const PackedLight stored = block->content->light(index_in_block(pos));
    // Sunlight is scaled when it is read, so the passing day needs no relighting. Light from nodes
    // is not scaled, and the brighter of the two counts.
    return std::max(node_light_of(stored), sunlight_of(stored) * clock_.daylight() / full_sunlight);
}

void Map::mend_light() {
    for (const Pos block : lighting_.mend()) report({Change::What::light, block});
}

void Map::watch(std::function<void(const Change&)> watcher) {
    watchers_.push_back(std::move(watcher));
}

void Map::report(const Change& change) const {
    for (const auto& watcher : watchers_) watcher(change);
}

void Map::set_loader(std::function<void(const Area&)> loader) {
    loader_ = std::move(loader);
}

void Map::insert_block(Pos block, std::unique_ptr<Block> content) {
    // `insert` needs a free place. This also retires the metadata of a block that is being
    // replaced.
    erase_block(block);
    note_changed(block, cells_of_block(block));
    // Metadata that comes with a block has no link to this map yet. Without one, later changes to
    // it would not be reported.
    for (auto& [index, metadata] : content->metadata) watch_metadata(*metadata, cell_in_block(block, index));
    lighting_.block_arrived(blocks_.insert(block, std::move(content)));
}

void Map::erase_block(Pos block) {
    if (const auto content = blocks_.take(block)) {
        note_changed(block, cells_of_block(block));
        // Retired instead of destroyed, because references from `meta` must last until the end of
        // the step.
        for (auto& [index, metadata] : content->metadata) retire(std::move(metadata));
    }
}

void Map::start_noting_changes() {
    noted_changes_.clear();
    changes_noted_ = 0;
    noting_changes_ = true;
}

void Map::stop_noting_changes() {
    noting_changes_ = false;
}

bool Map::changed_since_noting(const Area& area) const {
    const auto changed = [&](const Area& cells) { return !cells.overlap(area).empty(); };
    const Area blocks = blocks_of(area);
    // Takes the shorter walk: with 3 noted blocks and an area across 27, it looks through the 3.
    // With 500 noted and an area inside one block, it makes a single lookup.
    if (std::cmp_greater(blocks.volume(), noted_changes_.size()))
        return std::ranges::any_of(noted_changes_ | std::views::values, changed);
    for (const Pos block : blocks)
        if (const auto noted = noted_changes_.find(block);
            noted != noted_changes_.end() && changed(noted->second))
            return true;
    return false;
}

void Map::note_changed(Pos block, const Area& cells) {
    if (!noting_changes_) return;
    ++changes_noted_;
    const auto [noted, is_new] = noted_changes_.try_emplace(block, cells);
    if (is_new) return;
    // Changes at x = 1 and x = 4 of a row mark 2 and 3 as well, so `changed_since_noting` may say
    // yes for a cell that stayed the same.
    noted->second = noted->second.joined(cells);
}

const Block* Map::find_block(Pos block) const {
    const LoadedBlock* found = blocks_.find(block);
    return found ? found->content.get() : nullptr;
}

std::vector<Pos> Map::loaded_blocks() const {
    return blocks_.positions();
}

}  // namespace ostwyn
