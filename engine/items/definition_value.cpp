// A definition as plain data, for clients and tools.

#include "engine/core/text.h"
#include "engine/items/definition.h"

namespace ostwyn {
namespace {

using Table = Value::Table;

// In the order of the enumerators.
constexpr std::string_view type_names[] = {"unknown", "node", "craft", "tool", "hand"};
// This array and those below are indexed by the enumerator's value: `Form::flat` is 7 and reads
// `form_names[7]`. A new enumerator needs its name at the same position.
constexpr std::string_view form_names[] = {
    "cube", "invisible", "plant",         "leaves",         "glass", "fence",   "rail",
    "flat", "torch",     "liquid_source", "flowing_liquid", "boxes", "levelled"};
constexpr std::string_view orientation_names[] = {"none", "facing", "rotated", "wall_mounted"};
constexpr std::string_view liquid_names[] = {"none", "source", "flowing"};
constexpr std::string_view older_format_names[] = {"same", "mineral", "facing", "wall_mounted"};

// The index is not checked, so `names` must cover the whole enumeration.
Value name_of(auto enumerator, const auto& names) {
    return names[static_cast<std::size_t>(enumerator)];
}

Value table_of(const auto& entries, auto convert) {
    Table table;
    // `emplace` keeps the first entry if two keys come out as the same text.
    for (const auto& [key, entry] : entries) table.emplace(concat(key), convert(entry));
    return table;
}

Value table_of(const auto& numbers) {
    // The identity hands each number on as it is, and the table entry then turns it into a value.
    return table_of(numbers, std::identity());
}

// The nil made here for an absent part is what `without_absent` later takes out, so a table that
// uses this without that step would keep the key with nil.
Value if_present(const auto& maybe, auto convert) {
    return maybe ? convert(*maybe) : Value();
}

Value without_absent(Table table) {
    // Only the outermost entries are looked at; a nested table must be filtered by itself, as in
    // `sounds_value`. Zero, false, an empty text and an empty list are not nil and stay.
    std::erase_if(table, [](const auto& entry) { return entry.second.is_nil(); });
    return table;
}

Value box_value(const Box& box) {
    // The default floor box, for example, becomes [-0.5, -0.5, -0.5, 0.5, -0.4375, 0.5].
    return Value::List{box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
}

Value boxes_value(const std::vector<Box>& boxes) {
    return Value::list_of(boxes, box_value);
}

Value mounted_value(const MountedBoxes& boxes) {
    // These go out for nodes of every orientation. The wall box is written unturned, for the -x
    // side, so whoever reads it has to turn it for the other walls.
    return Table{{"ceiling", box_value(boxes.ceiling)},
                 {"floor", box_value(boxes.floor)},
                 {"wall", box_value(boxes.wall)}};
}

Value tile_value(const Tile& tile) {
    // A still image keeps its `seconds` of 0 instead of leaving the key out.
    return Table{{"image", tile.image}, {"seconds", tile.seconds}};
}

Value colour_value(const Colour& colour) {
    // A kind without a tint gives four zeros, not an absent entry.
    return Table{
        {"alpha", colour.alpha}, {"red", colour.red}, {"green", colour.green}, {"blue", colour.blue}};
}

Value ability_value(const DigAbility& ability) {
    return Table{
        {"seconds", table_of(ability.seconds)}, {"uses", ability.uses}, {"max_level", ability.max_level}};
}

Value tool_value(const ToolCapabilities& tool) {
    // `digs` nests two levels: each of its entries is an ability, which holds a table of `seconds`
    // of its own.
    return Table{{"full_punch_interval", tool.full_punch_interval},
                 {"max_drop_level", tool.max_drop_level},
                 {"digs", table_of(tool.digs, ability_value)},
                 {"damage", table_of(tool.damage)}};
}

Value liquid_value(const Liquid& liquid) {
    // Written for kinds that are no liquid too, with the kind "none" and the defaults, such as a
    // range of 7. A reader must therefore test `kind`, not whether the table is there.
    return Table{{"kind", name_of(liquid.kind, liquid_names)},
                 {"source", liquid.source},
                 {"flowing", liquid.flowing},
                 {"viscosity", liquid.viscosity},
                 {"range", liquid.range},
                 {"renews", liquid.renews}};
}

Value drop_entry_value(const Drop::Entry& entry) {
    return Table{{"stack_text", entry.stack_text}, {"chance", entry.chance}};
}

Value drop_value(const Drop& drop) {
    // `Drop::nothing()` gives an empty list of entries, which differs from an absent drop: that
    // one is left out by `to_value` and stands for the item itself.
    return Table{{"entries", Value::list_of(drop.entries, drop_entry_value)},
                 {"only_first", drop.only_first}};
}

Value sound_value(const Sound& sound) {
    return Table{{"name", sound.name}, {"gain", sound.gain}};
}

Value sounds_value(const NodeSounds& sounds) {
    // A node without sounds yields an empty table. As that is not nil, the "sounds" key stays in
    // the definition.
    return without_absent({{"footstep", if_present(sounds.footstep, sound_value)},
                           {"dig", if_present(sounds.dig, sound_value)},
                           {"dug", if_present(sounds.dug, sound_value)},
                           {"place", if_present(sounds.place, sound_value)}});
}

}  // namespace

Value to_value(const ItemDef& kind) {
    // The entries that can be missing are `range`, `tool`, `selection`, `ground` and `drop`, for
    // they alone come from optionals. Functions cannot be written as data, so the last three
    // entries reduce them to flags. `id` holds for this run only, so anything that is kept longer
    // must go by `name`.
    return without_absent({
        {"name", kind.name},
        {"type", name_of(kind.type, type_names)},
        {"id", kind.id},
        {"description", kind.description},
        {"image", kind.image},
        {"held_image", kind.held_image},
        {"held_scale", Value::List{kind.held_scale.x, kind.held_scale.y, kind.held_scale.z}},
        {"groups", table_of(kind.groups)},
        {"stack_max", kind.stack_max},
        {"range", kind.range},
        {"points_at_liquids", kind.points_at_liquids},
        {"tool", if_present(kind.tool, tool_value)},

        {"form", name_of(kind.form, form_names)},
        {"tiles", Value::list_of(kind.tiles, tile_value)},
        {"scale", kind.scale},
        {"waving", kind.waving},
        {"opacity", kind.opacity},
        {"tint", colour_value(kind.tint)},
        {"boxes", boxes_value(kind.boxes)},
        {"selection", if_present(kind.selection, boxes_value)},
        {"mounted_selection", mounted_value(kind.mounted_selection)},
        {"orientation", name_of(kind.orientation, orientation_names)},
        {"level", kind.level},

        {"light_passes", kind.light_passes},
        {"sunlight_passes", kind.sunlight_passes},
        {"light", kind.light},
        {"walkable", kind.walkable},
        {"climbable", kind.climbable},
        {"pointable", kind.pointable},
        {"diggable", kind.diggable},
        {"replaceable", kind.replaceable},
        {"ground", kind.ground},
        {"damage_per_second", kind.damage_per_second},
        {"drowns", kind.drowns},
        {"liquid", liquid_value(kind.liquid)},
        {"melts_to", kind.melts_to},
        {"freezes_to", kind.freezes_to},
        {"older_format", name_of(kind.older_format, older_format_names)},
        {"drop", if_present(kind.drop, drop_value)},
        {"sounds", sounds_value(kind.sounds)},

        {"usable", kind.on_use != nullptr},
        {"right_clickable", kind.on_right_click != nullptr},
        {"places_itself", kind.is_node() && !kind.on_place},
    });
}

}  // namespace ostwyn
