/*
 * Carries out the requests that inspect or change the world itself: time, nodes, entities,
 * inventories, recipes and the catalogue of all that is registered. Requests for cells go through
 * loaded_cell or loaded_area, which load that part of the map before it is read or written. The
 * helpers at the top turn engine types into the tables and lists of the reply.
 */
#include <map>

#include "tools/driver/driver.h"

namespace ostwyn {
namespace {

/// A cube of 512 cells to the side; a larger box is surely a slip, and would exhaust the memory.
constexpr std::int64_t max_volume = std::int64_t{512} * 512 * 512;

Value triple(Vec3 point) {
    return Value::List{point.x, point.y, point.z};
}

Value lists_of(const Inventory& inventory) {
    Value::Table lists;
    for (const std::string& name : inventory.list_names())
        lists[name] =
            Value::list_of(inventory[name].stacks(), [](const ItemStack& stack) { return to_value(stack); });
    return lists;
}

/// A table of the same keys, with each value converted.
Value table_of(const auto& entries, auto convert) {
    Value::Table table;
    for (const auto& [key, entry] : entries) table[key] = convert(entry);
    return table;
}

Value describe(const Object& object) {
    // For a player "name" is the player's name, for anything else its kind. The keys "player" and
    // "item" are added only where they apply, so a reader tests for their presence.
    Value described = Value::Table{
        {"id", object.id()},
        {"name", object.is_player() ? object.as_player().name() : object.kind()},
        {"pos", triple(object.position())},
        {"velocity", triple(object.velocity())},
        {"yaw", object.yaw()},
        {"hp", object.hp()},
        {"mesh", object.appearance().mesh},
        {"textures", Value::list_of(object.appearance().textures)},
    };
    if (object.is_player()) described.set("player", true);
    if (const auto* item = object.entity<DroppedItem>()) described.set("item", to_value(item->stack()));
    return described;
}

}  // namespace

Value Driver::step(const Request& request) {
    const double seconds = request.number("seconds");
    // Both ends are allowed: 0 seconds is a valid step, and so is 1e9.
    if (seconds < 0 || seconds > 1e9) throw BadRequest("\"seconds\" is out of range");
    game_.step(seconds);
    return {};
}

Value Driver::time(const Request& request) {
    // The time is set before it is read, so the reply gives the time of day now in force, whether
    // or not the request changed it.
    if (request.has("value")) engine_.clock.set_time_of_day(request.number("value"));
    return engine_.clock.time_of_day();
}

Value Driver::fill(const Request& request) {
    // The node is made before the area is loaded, so a request without a "name" fails before any
    // map is loaded. "param2" is 0 if left out.
    const Node filling =
        engine_.map.make_node(request.text("name"), request.optional_whole("param2").value_or(0));
    engine_.map.fill(loaded_area(request), filling);
    return {};
}

Value Driver::node(const Request& request) {
    const Pos pos = loaded_cell(request);
    const Node found = engine_.map.node(pos);
    const Metadata& meta = engine_.map.meta(pos);
    return Value::Table{{"name", found.name()},
                        {"param1", found.param1},
                        {"param2", found.param2},
                        {"light", engine_.map.light(pos)},
                        {"meta", table_of(meta.texts(), std::identity{})},
                        {"lists", lists_of(meta.inventory())}};
}

Value Driver::count(const Request& request) {
    // Counted by kind id, with the name looked up once for each kind at the end. A box may hold
    // 134,217,728 cells, too many for a name lookup in each.
    std::map<KindId, std::int64_t> cells;
    for (const Pos pos : loaded_area(request)) ++cells[engine_.map.cell(pos).kind];
    Value::Table by_name;
    for (const auto& [kind, number] : cells) by_name[engine_.items.kind(kind).name] = number;
    return by_name;
}

Value Driver::spawn(const Request& request) {
    const std::string kind = request.text("name");
    if (!engine_.objects.entity_kinds().contains(kind))
        throw BadRequest(concat("there is no entity kind ", kind));
    // Called only to load the map there; the entity is placed at the exact point, not at the cell.
    loaded_cell(request);
    return engine_.objects.spawn(kind, request.point("pos")).id();
}

Value Driver::objects(const Request& request) {
    return Value::list_of(engine_.objects.within(request.point("pos"), request.number("radius")), describe);
}

Value Driver::player(const Request& request) {
    const Player found = actor(request);
    const OpenScreen* open = engine_.screens.open_screen(found);
    Value screen;
    // With no screen open the value stays nil, so "screen" in the reply tells whether there is
    // one.
    if (open != nullptr) {
        screen = to_value(open->screen);
        screen.set("name", open->name);
    }
    return Value::Table{
        {"id", found.id()},
        {"pos", triple(found.position())},
        {"hp", found.hp()},
        {"breath", found.breath()},
        {"lists", lists_of(found.inventory())},
        {"hud",
         Value::list_of(found.hud().elements(), [](const auto& entry) { return to_value(entry.second); })},
        {"screen", screen},
        {"inventory_screen", to_value(found.inventory_screen())},
    };
}

Value Driver::set_list(const Request& request) {
    // "player" takes precedence over "pos". Without it the inventory is that of the node at "pos",
    // whose cell is loaded first.
    Inventory& inventory = request.has("player") ? actor(request).inventory()
                                                 : engine_.map.meta(loaded_cell(request)).inventory();
    InventoryList& list = inventory[request.text("list")];
    std::vector<ItemStack> stacks = request.stacks("stacks");
    // Size 0 means that there is no such list. The stacks are read and checked in full before the
    // first slot is set, so a refused request leaves the slots as they were.
    if (list.size() == 0) throw BadRequest(concat("there is no list ", request.text("list")));
    // A longer list has to be refused here, as the resize below would silently cut it short.
    if (std::ssize(stacks) > list.size())
        throw BadRequest(concat("the list has only ", list.size(), " slots"));

    // The request replaces the whole list: two stacks for a list of 32 fill slots 0 and 1, and the
    // other 30 are overwritten with default stacks.
    stacks.resize(list.size());
    for (int slot = 0; slot < list.size(); ++slot) list.set(slot, stacks[slot]);
    return {};
}

Value Driver::recipe(const Request& request) {
    const std::string method = request.text("method");
    std::vector<ItemStack> items = request.stacks("items");
    if (method != "normal" && method != "cooking" && method != "fuel")
        throw BadRequest("\"method\" must be normal, cooking or fuel");
    // Crafting takes the whole grid of nine. The other methods read items[0], which needs the one
    // stack demanded here.
    if (items.size() != (method == "normal" ? 9U : 1U))
        throw BadRequest("\"items\" must be nine stacks for crafting, and one otherwise");

    for (ItemStack& stack : items) stack = engine_.items.normalized(stack);
    const Recipes& recipes = engine_.recipes;
    // The last branch needs no test of its own, as the method was checked above to be one of the
    // three.
    const Crafted crafted = method == "normal"    ? recipes.craft(items)
                            : method == "cooking" ? recipes.cook(items[0])
                                                  : recipes.burn(items[0]);
    return Value::Table{{"output", to_value(crafted.output)}, {"time", crafted.time}};
}

Value Driver::catalogue(const Request& /*request*/) {
    Value::Table items;
    for (const ItemDef* item : engine_.items.all()) items[item->name] = to_value(*item);

    const auto entity = [](const EntityKind& kind) {
        return Value::Table{{"mesh", kind.appearance.mesh},
                            {"textures", Value::list_of(kind.appearance.textures)},
                            {"box", Value::List{triple(kind.body.box.min), triple(kind.body.box.max)}},
                            {"collides", kind.body.collides},
                            {"hp", kind.hp}};
    };
    const auto command = [](const Command& registered) {
        return Value::Table{{"parameters", registered.parameters},
                            {"description", registered.description},
                            {"privileges", Value::list_of(registered.privileges)}};
    };
    const auto privilege = [](const Privilege& registered) {
        return Value::Table{{"description", registered.description},
                            {"given_to_single_player", registered.given_to_single_player}};
    };
    return Value::Table{
        {"items", std::move(items)},
        {"entities", table_of(engine_.objects.entity_kinds(), entity)},
        {"aliases", table_of(engine_.items.aliases(), std::identity{})},
        {"commands", table_of(engine_.chat.commands(), command)},
        {"privileges", table_of(engine_.privileges.all(), privilege)},
        {"recipes",
         Value::list_of(engine_.recipes.all(), [](const Recipe& entry) { return to_value(entry); })},
    };
}

Pos Driver::loaded_cell(const Request& request) {
    const Pos pos = request.cell("pos");
    // Both corners of an area belong to it, so this loads the area of a single cell.
    engine_.map.load({pos, pos});
    return pos;
}

Area Driver::loaded_area(const Request& request) {
    // The box is cut to the world before it is measured, so what lies outside does not count
    // towards the limit.
    const Area area = Area::between(request.cell("min"), request.cell("max")).overlap(whole_world);
    // Must come before the load, which is what would use up the memory. Within the world, a box of
    // 512 by 512 by 512 still passes and one of 513 by 512 by 512 does not.
    if (area.volume() > max_volume) throw BadRequest("the box is too large");
    engine_.map.load(area);
    return area;
}

}  // namespace ostwyn
