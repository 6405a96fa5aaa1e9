/*
 * Turns a block of the running game into bytes for storage and back, each way in two halves.
 * record_of copies a block into a BlockRecord and pack_block writes that as bytes; unpack_block
 * reads the bytes and block_from builds a block from the record. The halves next to the game look
 * up kinds in Items, while the byte halves work on their argument alone. Input that breaks a rule
 * of the format throws Garbled inside the reader, which unpack_block turns into an empty result.
 */
#include "engine/storage/block_format.h"

#include <zstd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <stdexcept>

namespace ostwyn {
namespace {

constexpr char plain_form = 0, compressed_form = 1;
/// Most blocks are all air or all stone, and shorter than this. Compressing those gains nothing.
constexpr std::size_t shortest_to_compress = 128;

// Not derived from std::exception, so a handler for that would let it through; unpack_block
// catches it by its own type.
struct Garbled {};

void require(bool sound) {
    if (!sound) throw Garbled();
}

class ByteWriter {
public:
    template <std::unsigned_integral Number>
    void number(std::uint64_t value) {
        // Lowest byte first, whatever the machine's own order: 0x1234 as a u16 becomes 0x34, 0x12.
        // Bits that do not fit Number are dropped.
        for (std::size_t i = 0; i < sizeof(Number); ++i) bytes += static_cast<char>(value >> 8 * i);
    }
    void real(double value) { number<std::uint64_t>(std::bit_cast<std::uint64_t>(value)); }
    void text(std::string_view text) {
        number<std::uint32_t>(text.size());
        bytes += text;
    }

    std::string bytes;
};

// Walks through bytes that it does not own, so they must outlive it and the views that text()
// gives out. Every read goes through take(), which refuses to run past the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    template <std::unsigned_integral Number>
    Number number() {
        std::uint64_t value = 0;
        // Starts at -8 because it grows before each use: the first byte is shifted by 0 and the
        // second by 8, so 0x34, 0x12 gives 0x1234 again.
        int shift = -8;
        for (const char byte : take(sizeof(Number)))
            value |= std::uint64_t{static_cast<std::uint8_t>(byte)} << (shift += 8);
        return static_cast<Number>(value);
    }
    double real() {
        const auto value = std::bit_cast<double>(number<std::uint64_t>());
        // Only NaN is refused; infinities and negative numbers pass.
        require(!std::isnan(value));
        return value;
    }
    std::string_view text() { return take(number<std::uint32_t>()); }
    int cell_index() {
        const int index = number<std::uint16_t>();
        require(index < block_volume);
        return index;
    }
    std::size_t one_or_all() {
        const std::size_t count = number<std::uint16_t>();
        require(count == 1 || count == block_volume);
        return count;
    }
    bool at_end() const { return rest_.empty(); }

private:
    std::string_view take(std::size_t count) {
        require(count <= rest_.size());
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    std::string_view rest_;
};

std::string write_record(const BlockRecord& record) {
    ByteWriter out;
    out.number<std::uint16_t>(record.kind_names.size());
    for (const auto& [id, name] : record.kind_names) {
        out.number<std::uint16_t>(id);
        out.text(name);
    }

    // One count covers the ids and both params. If there is one kind with a name of 5 letters, one
    // cell, one light and no metadata or timers, the record takes 26 bytes: 13 for the names, 6
    // for the cell, 3 for the light and 2 for each empty list.
    const std::vector<Cell> cells = record.cells.unpacked();
    out.number<std::uint16_t>(cells.size());
    for (const Cell& cell : cells) out.number<std::uint16_t>(cell.kind);
    for (const Cell& cell : cells) out.number<std::uint8_t>(cell.param1);
    for (const Cell& cell : cells) out.number<std::uint8_t>(cell.param2);

    out.number<std::uint16_t>(record.lights.size());
    for (const PackedLight light : record.lights) out.number<std::uint8_t>(light);

    out.number<std::uint16_t>(record.metadata.size());
    for (const auto& [index, table] : record.metadata) {
        out.number<std::uint16_t>(index);
        out.text(serialize(table));
    }

    out.number<std::uint16_t>(record.timers.size());
    for (const auto& [index, timer] : record.timers) {
        out.number<std::uint16_t>(index);
        out.real(timer.interval);
        out.real(timer.remaining);
    }
    // A plain return does not move a member of a local, so without std::move the bytes would be
    // copied.
    return std::move(out.bytes);
}

BlockRecord read_record(std::string_view bytes) {
    ByteReader in(bytes);
    BlockRecord record;
    for (int left = in.number<std::uint16_t>(); left > 0; --left) {
        const KindId id = in.number<std::uint16_t>();
        // emplace reports an id that was there already, so naming one twice makes the record
        // garbled. Metadata and timers below refuse a repeated cell index in the same way.
        require(record.kind_names.emplace(id, in.text()).second);
    }

    std::vector<Cell> cells(in.one_or_all());
    require(record.kind_names.size() <= cells.size());
    for (Cell& cell : cells) {
        cell.kind = in.number<std::uint16_t>();
        // An id without a name could not be translated later. As there is at least one cell, this
        // also ensures that kind_names is not empty, which with_current_ids relies on.
        require(record.kind_names.contains(cell.kind));
    }
    for (Cell& cell : cells) cell.param1 = in.number<std::uint8_t>();
    for (Cell& cell : cells) cell.param2 = in.number<std::uint8_t>();
    record.cells = PackedCells(cells);

    record.lights.resize(in.one_or_all());
    for (PackedLight& light : record.lights) light = in.number<std::uint8_t>();

    for (int left = in.number<std::uint16_t>(); left > 0; --left) {
        const int index = in.cell_index();
        std::optional<Value> table = deserialize(in.text());
        require(table && table->is_table() && record.metadata.emplace(index, std::move(*table)).second);
    }

    for (int left = in.number<std::uint16_t>(); left > 0; --left) {
        const int index = in.cell_index();
        // The braces matter: they evaluate from left to right, so the interval is read before the
        // remaining time. Function arguments would have no such order.
        require(record.timers.emplace(index, NodeTimer{in.real(), in.real()}).second);
    }
    require(in.at_end());
    return record;
}

std::string compress(std::string_view plain) {
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    if (!context) throw std::bad_alloc();
    // Makes decompression fail on content that was altered, instead of yielding a wrong block.
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);

    // The bound covers the worst case for this size, so the frame fits and is then cut to its real
    // length.
    std::string frame(ZSTD_compressBound(plain.size()), '\0');
    const std::size_t size =
        ZSTD_compress2(context.get(), frame.data(), frame.size(), plain.data(), plain.size());
    if (ZSTD_isError(size)) throw std::runtime_error(ZSTD_getErrorName(size));
    frame.resize(size);
    return frame;
}

std::string decompress(std::string_view frame) {
    // A frame spends at least 4 bytes on each 128 KiB, so a garbled size cannot claim all the memory.
    constexpr std::size_t highest_ratio = 32 * 1024;
    const auto size = ZSTD_getFrameContentSize(frame.data(), frame.size());
    // zstd reports an unknown size or a bad header as a value near the top of the unsigned range,
    // so this one test refuses those too.
    require(size <= frame.size() * highest_ratio);

    std::string plain(size, '\0');
    // An error code is also a huge number and cannot equal the size, so this catches failures as
    // well as frames of another length.
    require(ZSTD_decompress(plain.data(), plain.size(), frame.data(), frame.size()) == size);
    return plain;
}

PackedCells with_current_ids(PackedCells stored, const std::map<KindId, std::string>& names, Items& items) {
    // A table indexed by stored id, as long as the highest one needs: ids 3 and 7 give 8 entries,
    // of which only those two are filled in. The names must not be empty, and each kind in the
    // cells must have one.
    std::vector<KindId> current_ids(names.rbegin()->first + 1U);
    for (const auto& [id, name] : names) current_ids[id] = items.id_of(name);
    // Ids only change with the packages.
    if (std::ranges::all_of(stored.kinds(), [&](auto held) { return current_ids[held.kind] == held.kind; }))
        return stored;

    std::vector<Cell> cells = stored.unpacked();
    for (Cell& cell : cells) cell.kind = current_ids[cell.kind];
    return PackedCells(cells);
}

}  // namespace

// Copies everything out of the block, so the block may change or go away afterwards. It must not
// change during the call.
BlockRecord record_of(const Block& block, const Items& items) {
    BlockRecord record{.cells = block.cells(),
                       .lights = {block.lights().begin(), block.lights().end()},
                       .timers = block.timers};
    for (const auto held : block.kinds()) record.kind_names[held.kind] = items.kind(held.kind).name;
    // Blank metadata is left out, so after a round trip such a cell has no entry at all.
    for (const auto& [index, metadata] : block.metadata)
        if (!metadata->is_blank()) record.metadata[index] = metadata->to_value();
    return record;
}

// Takes the record apart as it goes. Unlike unpacking, this may give new ids in Items, so it
// belongs on the thread that may change them.
std::unique_ptr<Block> block_from(BlockRecord record, Items& items) {
    auto block = std::make_unique<Block>(with_current_ids(std::move(record.cells), record.kind_names, items));
    block->set_lights(record.lights);
    for (const auto& [index, table] : record.metadata)
        (block->metadata[index] = std::make_unique<Metadata>(items))->restore(table);
    block->timers = std::move(record.timers);
    return block;
}

std::string pack_block(const BlockRecord& record) {
    const std::string plain = write_record(record);
    // The limit is on the plain length without the form byte: 127 bytes stay plain, 128 are
    // compressed, even if the frame turns out longer.
    return plain.size() < shortest_to_compress ? plain_form + plain : compressed_form + compress(plain);
}

std::optional<BlockRecord> unpack_block(std::string_view bytes) {
    // Empty input starts with neither form and ends as garbled. Other exceptions, such as running
    // out of memory, pass through to the caller.
    try {
        if (bytes.starts_with(plain_form)) return read_record(bytes.substr(1));
        require(bytes.starts_with(compressed_form));
        return read_record(decompress(bytes.substr(1)));
    } catch (const Garbled&) {
        return std::nullopt;
    }
}

}  // namespace ostwyn
