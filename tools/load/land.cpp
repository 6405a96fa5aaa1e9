/*
 * Reduces the server's map to solid, liquid and open for the bots. learn_kinds() builds a table
 * from the server's ids to these three, and take_blocks() and take_cells() translate through it
 * before they store anything in the map. The table must therefore be filled first: an id it lacks
 * counts as solid, and blocks already stored are not translated again.
 */
#include "tools/load/land.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ostwyn::load {
namespace {

/// client/src/protocol.ts describes the bytes.
class FrameReader {
public:
    explicit FrameReader(std::string_view frame) : frame_(frame) {}

    bool at_end() const { return offset_ == frame_.size(); }
    int u8() { return static_cast<std::uint8_t>(frame_.at(offset_++)); }
    // Low byte first: 2 and 1 give 2 + 256 = 258. It is read in a statement of its own, since the
    // operands of | have no fixed order.
    int u16() {
        const int low = u8();
        return low | u8() << 8;
    }
    int i16() { return static_cast<std::int16_t>(u16()); }

    // Reads runs until they cover a block exactly. `read_value` must consume the value after each
    // length, or the next length is read from the wrong place. The check comes before the call, so
    // callers may fill an array unchecked.
    void runs(auto read_value) {
        for (int start = 0, length = 0; start < block_volume; start += length) {
            length = u16();
            if (start + length > block_volume) throw std::runtime_error("a run leads out of its block");
            read_value(start, length);
        }
    }

private:
    std::string_view frame_;
    std::size_t offset_ = 0;
};

}  // namespace

Land::Land() {
    items_.register_node("solid", {});
    items_.register_node("liquid", {.walkable = false});
    solid_ = items_.id_of("solid");
    liquid_ = items_.id_of("liquid");
}

void Land::learn_kinds(const Value& items) {
    for (const Value& item : items.list()) {
        if (item["type"] != "node") continue;
        const auto id = static_cast<std::size_t>(item["id"].whole().value());
        if (id >= kinds_.size()) kinds_.resize(id + 1, solid_);
        if (item["walkable"] == false) kinds_[id] = item["liquid"]["kind"] == "none" ? air_id : liquid_;
    }
}

void Land::take_blocks(std::string_view frame) {
    for (FrameReader in(frame); !in.at_end();) {
        const Pos pos{in.i16(), in.i16(), in.i16()};
        if (in.u8() != 0) {
            std::array<Cell, block_volume> cells;
            in.runs([&](int start, int length) {
                std::fill_n(cells.begin() + start, length, Cell{simplified(in.u16())});
                in.u8();
            });
            map_.insert_block(pos, std::make_unique<Block>(PackedCells(cells)));
        }
        // These runs follow with or without cells. Their values are not used, but must be read to
        // reach the next block.
        in.runs([&](int, int) { in.u8(); });
    }
}

void Land::take_cells(const Value& cells) {
    for (const Value& cell : cells.list()) {
        const auto number = [&](std::size_t index) { return cell.list().at(index).whole().value(); };
        map_.swap({number(0), number(1), number(2)}, Node{&items_.kind(simplified(number(3)))});
    }
}

}  // namespace ostwyn::load
