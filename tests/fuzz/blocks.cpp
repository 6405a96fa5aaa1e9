// The input is a stored block. One that can be read enters a map, and is stored again.

#include "engine/map/map.h"
#include "engine/storage/block_format.h"
#include "tests/fuzz/fuzz.h"

namespace ostwyn {

void try_input(std::string_view input) {
    const auto record = unpack_block(input);
    if (!record) return;

    Items items;
    items.register_node("lamp", {.light_passes = true, .light = 12, .on_timer = [](Pos) { return true; }});
    items.register_alias("old_lamp", "lamp");
    const Clock clock;
    Log log([](Log::Level, const std::string& line) { require(false, line); });
    Map map(items, clock, log);

    map.insert_block({0, 0, 0}, block_from(*record, items));
    map.set({0, 0, 0}, "lamp");
    map.set({1, 0, 0}, "air");
    map.run_timers({0, 0, 0}, 1);
    map.mend_light();
    require(unpack_block(pack_block(record_of(*map.find_block({0, 0, 0}), items))).has_value(),
            "a block is stored so that it cannot be read");
}

}  // namespace ostwyn
