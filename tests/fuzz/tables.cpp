// The input is a serialized table, which is then read as each kind of thing that the engine stores in one.

#include "engine/actions/privileges.h"
#include "engine/items/items.h"
#include "engine/map/metadata.h"
#include "tests/fuzz/fuzz.h"

namespace ostwyn {

void try_input(std::string_view input) {
    require(deserialize(serialize(input)).has_value(), "a text is written so that it cannot be read");
    const auto value = deserialize(input);
    if (!value) return;
    require(deserialize(serialize(*value)) == value, "a table reads back as another");

    if (const auto screen = ui::screen_from(*value))
        require(ui::screen_from(to_value(*screen)) == screen, "a screen reads back as another");
    if (const auto pos = value->pos()) require(Value(*pos).pos() == pos, "a cell reads back as another");
    Privileges().restore(*value);

    const Items items;
    Metadata metadata(items), copy(items);
    metadata.restore(*value);
    copy.restore(metadata.to_value());
    require(copy.to_value() == metadata.to_value(), "metadata reads back as another");
    std::ignore = metadata.list("main").add(stack_from(*value));
}

}  // namespace ostwyn
