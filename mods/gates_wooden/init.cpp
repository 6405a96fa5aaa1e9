/*
 * Builds the open and closed shapes of three wooden gates and hands each pair to the gates
 * package, which adds the right-click behaviour. A shared helper gives both kinds of a gate the
 * same description, groups and drop. Recipes and two aliases for older names follow the
 * registrations.
 */
#include "mods/gates_wooden/gates_wooden.h"

namespace ostwyn::gates_wooden {
namespace {

gates::SharedDef wooden(const char* description, const char* drop) {
    // This runs on the open and the closed definition alike, so an open gate drops the closed
    // item. It keeps bare pointers, so both texts must outlive it, as literals do.
    const auto properties = [description, drop](ItemDef& node) {
        node.description = description;
        node.groups = {{"choppy", 2}, {"dig_immediate", 2}};
        node.drop = drop;
    };
    // The placer restriction stays off, so anyone may open these gates.
    return {.properties = properties, .open_on_rightclick = true};
}

ItemDef planks(std::vector<Box> boxes, const Box& selection) {
    return {.form = Form::boxes,
            .tiles = {"default_wood.png"},
            .boxes = std::move(boxes),
            .selection = std::vector<Box>{selection},
            .orientation = Orientation::facing,
            .light_passes = true};
}

/// The boxes on the +x side, and their mirror images on the -x side.
std::vector<Box> on_both_sides(std::initializer_list<Box> wing) {
    std::vector<Box> boxes;
    // Mirroring swaps the ends in x, so that the smaller stays first: a wing from 0.4 to 0.5 gives
    // one from -0.5 to -0.4.
    for (const auto& [min, max] : wing) boxes.push_back({{-max.x, min.y, min.z}, {-min.x, max.y, max.z}});
    boxes.insert(boxes.end(), wing);
    return boxes;
}

void register_classic(gates::Gates& gates) {
    // Only the rim of the open gate can be pointed at.
    const std::vector<Box> rim{{{-0.5, -0.5, -0.5}, {-0.5, 0.5, 0.5}},
                               {{0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}},
                               {{-0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}},
                               {{-0.5, -0.5, 0.5}, {0.5, 0.5, 0.5}}};
    // The drop is the older name, which leads to this gate through the alias registered below.
    gates.register_gate("gates_wooden:classic", wooden("Gate", "gates:gate"),
                        {.form = Form::plant,
                         .tiles = {"gate_wooden_open.png"},
                         .scale = 1.5,
                         .selection = rim,
                         .light_passes = true,
                         .sunlight_passes = true,
                         .walkable = false},
                        {.tiles = {"gate_wooden_top.png", "gate_wooden_top.png", "gate_wooden.png"}});
}

void register_long(gates::Gates& gates) {
    constexpr Box selection{{-0.9, -0.25, -0.1}, {0.9, 0.25, 0.1}};
    // The wings fill x from 0.9 to 1 and its mirror image, leaving the way between them clear.
    ItemDef open = planks(on_both_sides({{{0.9, -0.25, -0.1}, {1, 0.25, 1}}}), selection);
    ItemDef closed = planks({{{-1, -0.25, -0.1}, {1, 0.25, 0.1}}}, selection);
    open.sunlight_passes = closed.sunlight_passes = true;
    // Open comes before closed. Both have the same type, so the compiler would not notice a swap.
    gates.register_gate("gates_wooden:long", wooden("Long Gate", "gates_wooden:long"), open, closed);
}

void register_short(gates::Gates& gates) {
    // clang-format off
    const std::vector<Box> wings = on_both_sides({
        {{0.4, -0.15, -0.06}, {0.5, 0.4,  0.19}},  // post
        {{0.4,  0,     0.34}, {0.5, 0.25, 0.5}},   // centre piece
        {{0.4,  0.25,  0.19}, {0.5, 0.4,  0.5}},   // top rail
        {{0.4, -0.15,  0.19}, {0.5, 0,    0.5}},   // bottom rail
    });
    // Between each post and the centre piece a gap 0.125 wide stays open, from height 0 to 0.25.
    const std::vector<Box> frame{
        {{-0.5,   -0.15, -0.06}, {-0.25,  0.4,  0.06}},  // posts
        {{ 0.25,  -0.15, -0.06}, { 0.5,   0.4,  0.06}},
        {{-0.125,  0,    -0.06}, { 0.125, 0.25, 0.06}},  // centre piece
        {{-0.25,   0.25, -0.06}, { 0.25,  0.4,  0.06}},  // top rail
        {{-0.25,  -0.15, -0.06}, { 0.25,  0,    0.06}},  // bottom rail
    };
    // clang-format on
    constexpr Box selection{{-0.5, -0.5, -0.06}, {0.5, 0.5, 0.06}};
    gates.register_gate("gates_wooden:short", wooden("Short Gate", "gates_wooden:short"),
                        planks(wings, selection), planks(frame, selection));
}

}  // namespace

GatesWooden::GatesWooden(Engine& engine, gates::Gates& gates) {
    register_classic(gates);
    register_long(gates);
    register_short(gates);

    constexpr std::string_view stick = "default:stick", wood = "default:wood";
    // One crafting yields two classic gates; the other recipes yield one.
    engine.recipes.add_shaped("gates_wooden:classic 2", {{stick, wood, stick}, {stick, wood, stick}});
    engine.recipes.add_shaped("gates_wooden:long", {{stick, wood, stick}});
    engine.recipes.add_shaped("gates_wooden:short", {{stick, stick}});

    engine.items.register_alias("gates:gate", "gates_wooden:classic");
    // The open kind needs its own alias, because it is registered as a separate node with "_open"
    // added to the name.
    engine.items.register_alias("gates:gate_open", "gates_wooden:classic_open");
}

}  // namespace ostwyn::gates_wooden
