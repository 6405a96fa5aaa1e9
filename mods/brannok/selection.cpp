// The two corners, their markers, and the commands and punches that set them.

#include <cmath>

#include "mods/brannok/modules.h"

namespace ostwyn::brannok {
namespace {

/// A little more than a node, so that the marker encloses it.
constexpr double marker_edge = 1.1;

// The cube that shows one player's corner. It keeps a reference to the corner's map of markers, so
// that map must outlive the entity.
class Marker : public Entity {
public:
    explicit Marker(ByPlayer<Object>& markers) : markers_(markers) {}

    void on_step(double /*seconds*/) override {
        // The first step removes an entity that did not get its flag from mark.
        if (!active) object.remove();
    }

    /// A marker knows no owner, so the entry that goes is the puncher's.
    void on_punch(const Punch& punch) override {
        object.remove();
        markers_.erase(punch.puncher.as_player().name());
    }

    /// Never saved, so a marker that comes back from storage removes itself.
    bool active = false;

private:
    ByPlayer<Object>& markers_;
};

// Registration and spawning both build the name here, so they agree: corner 1 gives
// "brannok:pos1".
std::string marker_kind(int corner) {
    return concat("brannok:pos", corner);
}

// Flooring, unlike a cast to int, also goes down below zero: 2.7 becomes 2, and -0.3 becomes -1
// instead of 0.
Pos rounded_down(Vec3 point) {
    return cell_of({std::floor(point.x), std::floor(point.y), std::floor(point.z)});
}

}  // namespace

void Brannok::register_marker(const Corner& corner) {
    const std::vector<std::string> faces(6, concat("brannok_pos", corner.number, ".png"));
    engine_.objects.register_entity(
        marker_kind(corner.number),
        {.appearance = {.visual = Visual::cube, .textures = faces, .size = {marker_edge, marker_edge}},
         .body = {.box = Box::cube(marker_edge / 2)},
         .make = behaviour<Marker>(corner.markers)});
}

// Brings the marker in line with the stored position. The former one goes first, so repeated calls
// leave at most one recorded per player, and a player without a position ends up with none.
void Brannok::mark(const Corner& corner, const std::string& player) {
    if (const auto former = corner.markers.extract(player)) former.mapped().remove();
    if (!corner.places.contains(player)) return;

    const Object added = engine_.objects.spawn(marker_kind(corner.number), corner.places.at(player).centre());
    if (auto* marker = added.entity<Marker>()) {
        // Must be set here, or the marker would vanish at its next step.
        marker->active = true;
        corner.markers[player] = added;
    }
}

void Brannok::set_corner(const Corner& corner, const std::string& player, Pos pos) {
    // The position goes in first because mark reads it back to place the marker.
    corner.places[player] = pos;
    mark(corner, player);
}

// set_pos holds the number of the corner that the player's next punch sets. After "p set" it is 1;
// the first punch sets corner 1 and leaves 2, the second sets corner 2 and leaves no entry, so
// later punches change nothing.
void Brannok::select_by_punch(Pos pos, const std::string& player) {
    const auto step = set_pos.extract(player);
    if (!step) return;
    const int number = step.mapped();
    if (number == 1) set_pos[player] = 2;
    set_corner(corner(number), player, pos);
    engine_.chat.tell(player, "Brannok region position ", number, " set to ", pos);
}

void Brannok::tell_corner(const Corner& corner, const std::string& player) {
    engine_.chat.tell(player, "Brannok position ", corner.number,
                      corner.places.contains(player) ? concat(": ", corner.places.at(player)) : " not set");
}

void Brannok::register_selection() {
    const auto reset = [this](const Player& caller, std::string_view) {
        for (const Corner& each : {corner(1), corner(2)}) {
            // Erasing comes before mark, which then finds no position and only removes the marker.
            // The other way round, it would spawn a new one.
            each.places.erase(caller.name());
            mark(each, caller.name());
        }
        engine_.chat.tell(caller, "Brannok region reset");
    };
    register_command(engine_, "reset", "", "Reset the region so that it is empty", reset);

    const auto mark_both = [this](const Player& caller, std::string_view) {
        mark_pos1(caller.name());
        mark_pos2(caller.name());
        engine_.chat.tell(caller, "Brannok region marked");
    };
    register_command(engine_, "mark", "", "Show markers at the region positions", mark_both);

    for (const int number : {1, 2}) {
        // The number is captured by value, since the command runs after the loop variable is gone.
        const auto set_here = [this, number](const Player& caller, std::string_view) {
            const Pos here = rounded_down(caller.position());
            set_corner(corner(number), caller.name(), here);
            engine_.chat.tell(caller, "Brannok position ", number, " set to ", here);
        };
        register_command(engine_, concat("pos", number), "",
                         concat("Set Brannok region position ", number, " to the player's location"),
                         set_here);
    }

    const auto set_or_get = [this](const Player& caller, std::string_view parameter) {
        if (parameter == "set") {
            // Overwrites a selection left half done, so the next punch sets corner 1 again.
            set_pos[caller.name()] = 1;
            engine_.chat.tell(caller, "Select positions by punching two nodes");
        } else if (parameter == "get") {
            tell_corner(corner(1), caller.name());
            tell_corner(corner(2), caller.name());
        } else {
            engine_.chat.tell(caller, "Unknown subcommand: ", parameter);
        }
    };
    register_command(engine_, "p", "set/get",
                     "Set Brannok region by punching two nodes, or display the current Brannok region",
                     set_or_get);

    // Runs for punches by players who are not selecting too; select_by_punch returns early for
    // them.
    engine_.actions.on_punch.add(
        [this](Pos pos, const Player& puncher) { select_by_punch(pos, puncher.name()); });
}

}  // namespace ostwyn::brannok
