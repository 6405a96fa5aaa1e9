/*
 * Registers the furnace as two nodes, idle and burning, and runs it. A periodic action builds a
 * short-lived Furnace for each firing, and what lasts between runs lies in the node's metadata:
 * the lists src, fuel and dst, and the counters fuel_time, fuel_totaltime and src_time. A run
 * first burns one second if fuel is alight, then shows the progress, takes new fuel or goes out.
 * Showing a state also swaps the node to the matching kind.
 */
#include "mods/default/furnace.h"

#include <cmath>

#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

constexpr const char* idle_furnace = "default:furnace";
constexpr const char* burning_furnace = "default:furnace_active";

ui::Screen furnace_screen(std::string flame) {
    const auto furnace = ui::InventoryRef::this_node();
    return {
        .size = {8, 9},
        .elements = {ui::Slots{.at = {2, 1}, .inventory = furnace, .list = "src"},
                     ui::Image{.at = {2, 2}, .image = std::move(flame)},
                     ui::Slots{.at = {2, 3}, .inventory = furnace, .list = "fuel"},
                     ui::Slots{.at = {5, 1}, .inventory = furnace, .list = "dst", .columns = 2, .rows = 2},
                     ui::carried_items({0, 5})}};
}

/// One furnace, for one run of its action. Its seconds are such runs, however long the server took between
/// them.
class Furnace {
public:
    Furnace(Engine& engine, Pos pos)
        : map_(engine.map), recipes_(engine.recipes), pos_(pos), meta_(engine.map.meta(pos)) {}

    // Burning is tested again after the second is counted, because that second may use up the
    // fuel. New fuel is then taken in the same run, so the fire does not pause. refuel leaves the
    // node's look alone; the active look comes from show_burning in a later run.
    void run() {
        start_furnace_timers(meta_);
        const bool was_burning = is_burning(meta_);
        if (was_burning) burn_one_second();
        if (is_burning(meta_)) return show_burning();

        const Crafted fuel = recipes_.burn(meta_.list("fuel").get(0));
        if (fuel.time <= 0) return go_out("Furnace out of fuel");
        // Fuel is spent just when the source can cook, so an idle furnace does not use it up.
        if (!cooking().output.empty()) return refuel(fuel);
        // A furnace that was already idle keeps its hover text.
        if (was_burning) go_out("Furnace is empty");
    }

private:
    Crafted cooking() const { return recipes_.cook(meta_.list("src").get(0)); }

    // Both counters advance even when nothing can cook, so a fire once lit burns down regardless.
    void burn_one_second() {
        meta_.set_number("fuel_time", meta_.number("fuel_time") + 1);
        meta_.set_number("src_time", meta_.number("src_time") + 1);

        const Crafted cooked = cooking();
        // With a cooking time of 3, the third run since the last reset is the first to get past
        // this line.
        if (meta_.number("src_time") < cooked.time) return;
        meta_.set_number("src_time", 0);
        InventoryList& results = meta_.list("dst");
        // The source is used up after the whole output has gone into dst, so nothing is lost when
        // dst is full. The item then stays, but src_time has already restarted and it has to cook
        // its full time again.
        if (!cooked.output.empty() && results.has_room_for(cooked.output) &&
            results.add(cooked.output).empty())
            meta_.list("src").set(0, cooked.left[0]);
    }

    // Setting fuel_time back to 0 under a positive total is what makes is_burning true.
    void refuel(const Crafted& fuel) {
        meta_.set_number("fuel_totaltime", fuel.time);
        meta_.set_number("fuel_time", 0);
        meta_.list("fuel").set(0, fuel.left[0]);
    }

    void show_burning() {
        const int percent = burnt_percent(meta_);
        show(burning_furnace, concat("Furnace active: ", percent, "%"), get_furnace_active_formspec(percent),
             percent);
    }

    void go_out(std::string why) { show(idle_furnace, std::move(why), furnace_inactive_formspec(), 0); }

    void show(const char* kind, std::string hover_text, const ui::Screen& screen, int percent) {
        // meta_ is used after the swap, here and in later runs, so the swap must leave the node's
        // metadata in place.
        map_.swap(pos_, kind);
        meta_.set_hover_text(std::move(hover_text));
        meta_.set_node_screen(screen);
        // Steps of 5 percent, rounded up: 0 stays 0, 1 gives 1 and 25 gives 5.
        meta_.set_number("perc", std::ceil(percent / 5.0));
    }

    Map& map_;
    const Recipes& recipes_;
    Pos pos_;
    Metadata& meta_;
};

// Returns how many items may move. Nothing may go into dst, and fuel accepts just what burns.
// Other targets get the full count, with no test of whether the item can cook.
int allowed_transfer(Engine& engine, const Transfer& asked) {
    if (asked.to == "dst") return 0;
    if (asked.to == "fuel") {
        if (engine.recipes.burn(asked.stack).time == 0) return 0;
        Metadata& meta = engine.map.meta(asked.pos);
        if (meta.list("src").is_empty()) meta.set_hover_text("Furnace is empty");
    }
    return asked.stack.count;
}

}  // namespace

ui::Screen furnace_inactive_formspec() {
    return furnace_screen("default_furnace_fire_bg.png");
}

ui::Screen get_furnace_active_formspec(int percent) {
    return furnace_screen(image::overlay("default_furnace_fire_bg.png",
                                         image::lower(100 - percent, "default_furnace_fire_fg.png")));
}

void make_furnace_lists(Metadata& meta) {
    meta.list("fuel").resize(1);
    meta.list("src").resize(1);
    meta.list("dst").resize(4);
}

void start_furnace_timers(Metadata& meta) {
    // Fills in blanks and leaves the rest, so a furnace in the middle of a burn keeps its counts.
    for (const char* timer : {"fuel_totaltime", "fuel_time", "src_time"})
        if (meta.text(timer).empty()) meta.set_number(timer, 0);
}

bool is_burning(const Metadata& meta) {
    // Equal counters mean no fire, which covers a new furnace with both at 0.
    return meta.number("fuel_time") < meta.number("fuel_totaltime");
}

int burnt_percent(const Metadata& meta) {
    // Meant to be called while is_burning holds, since a total of 0 would divide by zero. 10 of 40
    // seconds give 25, and the result then stays below 100.
    return static_cast<int>(std::floor(meta.number("fuel_time") / meta.number("fuel_totaltime") * 100));
}

void register_furnace(Engine& engine) {
    const Tile side = "default_furnace_side.png";
    ItemDef furnace{
        .description = "Furnace",
        .groups = {{"cracky", 2}},
        .tiles = {"default_furnace_top.png", "default_furnace_bottom.png", side, side, side,
                  "default_furnace_front.png"},
        .orientation = Orientation::facing,
        .ground = false,
        .older_format = OlderFormat::facing,
        .sounds = node_sound_stone_defaults(),
        .on_construct =
            [&engine](Pos pos) {
                Metadata& meta = engine.map.meta(pos);
                meta.set_node_screen(furnace_inactive_formspec());
                meta.set_hover_text("Furnace");
                make_furnace_lists(meta);
            },
        .can_dig = [&engine](Pos pos, const Player&) { return engine.map.meta(pos).inventory().is_empty(); },
        .inventory = {.allow = [&engine](const Transfer& asked) { return allowed_transfer(engine, asked); }},
    };
    // Registered before the changes below, which turn the same definition into the burning kind.
    engine.items.register_node(idle_furnace, furnace);

    furnace.groups.insert({{"not_in_creative_inventory", 1}, {"hot", 1}});
    furnace.tiles.back() = "default_furnace_front_active.png";
    furnace.light = 8;
    // Digging a burning furnace yields the idle one.
    furnace.drop = idle_furnace;
    engine.items.register_node(burning_furnace, furnace);

    engine.rules.add_periodic_action({
        .nodes = {idle_furnace, burning_furnace},
        .run = [&engine](const Firing& at) { Furnace(engine, at.pos).run(); },
    });
}

}  // namespace ostwyn::default_
