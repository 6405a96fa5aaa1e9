#pragma once

#include <string_view>
#include <vector>

#include "engine/map/map.h"

namespace ostwyn::load {

/// What the bots know of the map, from all that any of them was sent: where it is solid, liquid or open.
class Land {
public:
    Land();

    /// From the `items` of a welcome.
    void learn_kinds(const Value& items);
    /// From a binary frame.
    void take_blocks(std::string_view frame);
    /// From the `cells` of such a message.
    void take_cells(const Value& cells);

    const Map& map() const { return map_; }
    bool is_solid(Pos pos) const { return map_.cell(pos).kind == solid_; }
    bool is_liquid(Pos pos) const { return map_.cell(pos).kind == liquid_; }

private:
    KindId simplified(std::size_t id) const { return id < kinds_.size() ? kinds_[id] : solid_; }

    Items items_;
    Clock clock_;
    Log log_{nullptr};
    Map map_{items_, clock_, log_};
    KindId solid_ = air_id, liquid_ = air_id;
    /// By the server's ids.
    std::vector<KindId> kinds_;
};

}  // namespace ostwyn::load
