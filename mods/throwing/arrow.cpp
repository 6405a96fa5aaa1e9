/*
 * Registers kinds of arrow and flies them. register_arrow ties an item, a node that serves as the
 * model and an entity to one definition, and the entity's factory builds an Arrow from it. Each
 * step then compares the last position with the present one, strikes objects close by, and ends
 * the flight when something was hit or a node was entered.
 */
#include "mods/throwing/arrow.h"

#include <utility>

#include "mods/throwing/modules.h"

namespace ostwyn::throwing {
namespace {

/// It hits nothing for this long, by when it is clear of its shooter.
constexpr double harmless_seconds = 0.2;
constexpr double hit_radius = 2;

/// Along the x axis, with the point at -x.
std::vector<Box> arrow_shape() {
    // The shape is laid out in seventeenths of a node: the point's tip at -8.5 becomes -0.5, the
    // edge of the cell.
    constexpr double unit = 1.0 / 17;
    std::vector<Box> boxes = {
        {{-6.5, -1.5, -1.5}, {6.5, 1.5, 1.5}},   // shaft
        {{-4.5, -2.5, -2.5}, {-3.5, 2.5, 2.5}},  // cross plate
        {{-8.5, -0.5, -0.5}, {-6.5, 0.5, 0.5}},  // point
    };
    for (const Vec3 feather : {Vec3{7, 2, 2}, Vec3{8, 3, 3}})
        for (const double y : {feather.y, -feather.y})
            for (const double z : {feather.z, -feather.z})
                boxes.push_back(Box::cube(0.5).shifted({feather.x, y, z}));
    for (Box& box : boxes) box = {box.min * unit, box.max * unit};
    return boxes;
}

}  // namespace

void Arrow::on_activate(std::string_view /*saved*/, double /*seconds_stored*/) {
    // Otherwise the first stretch would begin at a default position instead of the launch.
    lastpos_ = object.position();
    // Storage keeps no acceleration, and an arrow that comes back from it must still come down.
    object.set_acceleration(free_fall);
}

void Arrow::on_step(double seconds) {
    timer_ += seconds;
    // The exchange returns the old position while it stores the new one, so the next stretch
    // begins where this one ends.
    const Stretch stretch{std::exchange(lastpos_, object.position()), object.position()};
    const std::string& entered = engine_.map.name(cell_of(stretch.to));
    const bool landed = entered != "air" && entered != definition_.passes;

    // With a damage of 0 the search for objects is skipped altogether.
    const bool hit = definition_.damage > 0 && timer_ > harmless_seconds && hit_objects();
    if (hit || landed) object.remove();
    if (landed) land(stretch);
    if (definition_.after_step) definition_.after_step(stretch);
}

bool Arrow::hit_objects() const {
    std::vector<Object> targets = engine_.objects.within(object.position(), hit_radius);
    // The arrow is of its own kind too, so this also keeps it from striking itself.
    std::erase_if(targets, [this](const Object& target) {
        return target.kind() == object.kind() || target.entity<DroppedItem>() != nullptr;
    });
    for (const Object& target : targets)
        target.punch({.puncher = object,
                      .damage = {{"fleshy", definition_.damage}},
                      .direction = object.velocity().normalized()});
    return !targets.empty();
}

void Arrow::land(const Stretch& stretch) const {
    // Without a callback, or when it returns false, the item drops at the start of the stretch,
    // because the end lies inside the node that was hit.
    if (definition_.on_landing && definition_.on_landing(*this, stretch)) return;
    engine_.dropped_items.spawn(stretch.from, {concat("throwing:", definition_.name)});
}

void register_arrow(Engine& engine, const ArrowDef& definition) {
    const std::string item = concat("throwing:", definition.name), model = item + "_box";
    const auto image = [&](std::string_view face) {
        return concat("throwing_", definition.name, face, ".png");
    };

    engine.items.register_craft_item(item, {.description = definition.description, .image = image("")});
    engine.items.register_node(
        model, {.groups = {{"not_in_creative_inventory", 1}},
                .form = Form::boxes,
                .tiles = {image(""), image(""), image("_back"), image("_front"), image("_2"), image("")},
                .boxes = arrow_shape()});

    EntityKind entity{.appearance = {.visual = Visual::item, .textures = {model}, .size = {0.1, 0.1}},
                      .body = {.box = {}}};
    // The definition is captured by value and each Arrow refers to that copy, so the factory must
    // outlive the arrows it makes.
    entity.make = [&engine, definition] { return std::make_unique<Arrow>(engine, definition); };
    engine.objects.register_entity(item + "_entity", std::move(entity));
}

void add_arrow_recipe(Recipes& recipes, std::string_view output, std::string_view point,
                      Replacements replacements) {
    recipes.add_shaped(output, {{"default:stick", "default:stick", point}}, std::move(replacements));
}

void register_plain_arrow(Engine& engine) {
    register_arrow(engine, {.name = "arrow", .description = "Arrow", .damage = 3});
    add_arrow_recipe(engine.recipes, "throwing:arrow 16", "default:steel_ingot");
}

}  // namespace ostwyn::throwing
