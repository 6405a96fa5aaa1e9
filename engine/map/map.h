#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/items/items.h"
#include "engine/map/block.h"
#include "engine/map/lighting.h"
#include "engine/map/loaded_blocks.h"
#include "engine/map/metadata.h"
#include "engine/map/node.h"
#include "engine/map/voxel_buffer.h"

namespace ostwyn {

/// The loaded part of the world. Reading a cell never loads it: it reads as "ignore", and a write to it does
/// nothing. Writing "ignore" does nothing either. Names may be aliases, or unknown.
class Map {
public:
    Map(Items& items, const Clock& clock, Log& log);
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    Node node(Pos pos) const;
    const ItemDef& kind(Pos pos) const { return node(pos).kind(); }
    const std::string& name(Pos pos) const { return node(pos).name(); }
    Cell cell(Pos pos) const {
        const LoadedBlock* block = block_at(pos);
        return block ? block->content->get(index_in_block(pos)) : Cell{ignore_id};
    }
    bool is_loaded(Pos pos) const { return block_at(pos) != nullptr; }
    /// Loads or generates the cells now. They stay for some seconds at least, even with no player near.
    /// Throws in a package's constructor, where kinds and ores are still to come: defer it with
    /// `Rules::after`.
    void load(const Area& area);

    /// A node of that kind, to be set or swapped in.
    Node make_node(std::string_view name, int param2 = 0);

    /// Replaces the node with its metadata and timer, and runs the removal and construction callbacks.
    void set(Pos pos, const Node& node);
    void set(Pos pos, std::string_view name, int param2 = 0) { set(pos, make_node(name, param2)); }
    void remove(Pos pos) { set(pos, "air"); }
    /// Changes the node, keeping its metadata and timer and running no callback.
    void swap(Pos pos, const Node& node);
    /// The same, keeping the node's two parameters too.
    void swap(Pos pos, std::string_view name);

    /// As `set` on every cell, but block by block wherever no callback is due. Cells with a removal
    /// callback go first.
    void fill(const Area& area, const Node& node);
    /// The same for the cells of one kind. Gives their number.
    std::int64_t replace(const Area& area, std::string_view search, const Node& node);
    VoxelBuffer read_voxels(const Area& area) const;
    /// Runs no callback. A cell whose kind changes loses its metadata and timer.
    void write_voxels(const VoxelBuffer& buffer);

    /// The reference stays safe until the end of the step, but no longer belongs to the cell once that is set
    /// anew. For a cell that is not loaded it is a blank one that nobody keeps.
    Metadata& meta(Pos pos);
    /// Null for a cell without metadata.
    const Metadata* find_meta(Pos pos) const;
    /// Calls the node's `on_timer` after so many seconds in the active area.
    void start_timer(Pos pos, double seconds);

    /// 0 to 15, at this time of day; nothing for a cell that is not loaded.
    std::optional<int> light(Pos pos);

    /// One of the nearest matching cells in the cube around `pos`, other than `pos` itself. "ignore" may be
    /// sought.
    std::optional<Pos> find_near(Pos pos, int radius, const ItemNames& names) const;
    /// The matching loaded cells, in the order in which an Area is walked.
    std::vector<Pos> find_all(const Area& area, const ItemNames& names) const;
    /// Whether no walkable node lies at the points sampled every `step` nodes between the two.
    bool line_of_sight(Vec3 from, Vec3 to, double step = 1) const;

    // The rest is for the engine and the server.

    /// How a block came to differ from what was saved or sent.
    struct Change {
        enum class What { cell, metadata, timer, whole_block, light };

        What what;
        Pos block;
        /// For the first three.
        Pos cell;
    };
    /// Watchers run at once and must not change the map.
    void watch(std::function<void(const Change&)> watcher);
    /// What `load` calls.
    void set_loader(std::function<void(const Area&)> loader);

    /// Takes in a block with its light, and mends the light across its borders. This is no Change.
    void insert_block(Pos block, std::unique_ptr<Block> content);
    void erase_block(Pos block);
    /// Null when it is not loaded. Its light is current only after `mend_light`.
    const Block* find_block(Pos block) const;
    std::vector<Pos> loaded_blocks() const;

    /// From now on notes the cells whose content changes, whether set, rewritten, loaded or unloaded, until
    /// `stop_noting_changes`, and forgets what was noted before.
    void start_noting_changes();
    void stop_noting_changes();
    /// Whether a cell of the area has changed since the noting started, or may have: changes in one block
    /// count as their box. Cheap for a small area.
    bool changed_since_noting(const Area& area) const;
    /// Grows with every change noted, so that one can tell at once that none has been since one last looked.
    std::size_t changes_noted() const { return changes_noted_; }

    /// Light is mended in a batch, before it is next read.
    void mend_light();
    /// Counts the block's node timers down and fires those that are due.
    void run_timers(Pos block, double seconds);
    /// Frees the metadata that left the map during the step.
    void finish_step();

private:
    friend class MapReader;

    LoadedBlock* block_at(Pos pos) const {
        return whole_world.contains(pos) ? blocks_.find(block_of(pos)) : nullptr;
    }
    void report(const Change& change) const;
    void report(Change::What what, Pos cell) const { report({what, block_of(cell), cell}); }
    void note_changed(Pos block, const Area& cells);

    void run_on_destruct(Pos pos, const ItemDef& kind);
    void write_cell(LoadedBlock& block, Pos pos, Cell cell);
    void watch_metadata(Metadata& metadata, Pos pos);
    void retire(std::unique_ptr<Metadata> metadata);
    void clear_metadata_and_timer(LoadedBlock& block, Pos pos);
    void fire_timer(Pos pos);

    // The steps of the bulk operations.
    void set_cells_with_removal_callbacks(const Area& area, const Node& node);
    void clear_metadata_and_timers(const BlockPart& part, const std::function<bool(Pos)>& is_cleared);
    void fill_block(LoadedBlock& block, Cell cell);
    void fill_part(const BlockPart& part, Cell cell);
    void rewrite(const BlockPart& part, auto new_cell);
    void report_rewritten(LoadedBlock& block);

    std::vector<Pos> find_kinds(const Area& area, const KindSet& wanted) const;

    Items& items_;
    const Clock& clock_;
    Log& log_;
    LoadedBlocks blocks_;
    Lighting lighting_;
    std::vector<std::function<void(const Change&)>> watchers_;
    std::function<void(const Area&)> loader_;
    /// The cells whose `on_destruct` is running.
    std::vector<Pos> being_removed_;
    /// Where `meta` made an entry during this step.
    std::vector<Pos> new_metadata_;
    std::vector<std::unique_ptr<Metadata>> retired_metadata_;
    /// By block: the box around the cells that changed there, while noting.
    std::unordered_map<Pos, Area, PosHash> noted_changes_;
    std::size_t changes_noted_ = 0;
    bool noting_changes_ = false;
};

/// Has the map note its changes while it lives, however its scope ends.
class NotingChanges {
public:
    explicit NotingChanges(Map& map) : map_(map) { map.start_noting_changes(); }
    NotingChanges(const NotingChanges&) = delete;
    NotingChanges& operator=(const NotingChanges&) = delete;
    ~NotingChanges() { map_.stop_noting_changes(); }

private:
    Map& map_;
};

}  // namespace ostwyn
