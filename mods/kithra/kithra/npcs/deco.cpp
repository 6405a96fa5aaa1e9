/*
 * Runs a decorative character that holds a chosen pose, greets those who click on it and, when its
 * switches are on, wanders or walks after the nearest player. With a switch on, an action in
 * on_stepped first lets vary_pace draw a speed, then lets follow turn to the player and perhaps
 * stop, and then lets steer bend the heading round obstacles. These steps share speed_, target_
 * and avoid_dir_. Since steer compares the position with last_pos_, that field is renewed only
 * after steering.
 */
#include <algorithm>

#include "mods/kithra/kithra/modules.h"
#include "mods/kithra/kithra/motion.h"

namespace ostwyn::kithra {
namespace {

constexpr double WALKING_SPEED = 1, RUNNING_SPEED = 2.5;
constexpr double FOLLOW_RADIUS_MIN = 5, FOLLOW_RADIUS_MAX = 30;
constexpr double running_frames_per_second = 20;
constexpr double look_ahead = 5;
/// A drop of so many cells is avoided.
constexpr int deep_drop = 5;

// One of these anywhere in the five cells below the spot ahead bars the way, even under solid
// ground. Cells that are not loaded read as "ignore", which keeps the character from walking off
// the loaded map.
constexpr std::string_view AVOIDED_NODES[] = {"ignore", "default:water_source", "default:water_flowing",
                                              "default:lava_source", "default:lava_flowing"};

struct Pose {
    std::string_view name;
    AnimationState state;
};

// The order matters: pose() gives a place in this table, and pose_names() must keep the same order
// for the drop-down to mark the right row.
constexpr Pose ANIMATION[] = {
    {"Stand", KITHRA_ANIM_STAND},
    {"Sit", KITHRA_ANIM_SIT},
    {"Lay", KITHRA_ANIM_LAY},
    {"Mine", KITHRA_ANIM_MINE},
};

std::vector<std::string> pose_names() {
    std::vector<std::string> names;
    for (const Pose& pose : ANIMATION) names.emplace_back(pose.name);
    return names;
}

/// Livens up a place: it poses and greets, and may wander or follow the nearest player.
class Decorative : public Npc {
public:
    using Npc::Npc;

private:
    // The server's setting overrules the character's own switch, which has no effect while the
    // setting is off.
    bool is_roaming() const { return kithra.settings.KITHRA_DECO_FREE_ROAMING && is_on("free_roaming"); }
    bool is_following() const { return is_on("follow_players"); }

    /// Counted from 0.
    int pose() const {
        const auto* found = std::ranges::find(ANIMATION, setting("anim_stop"), &Pose::name);
        // A stored name that is not in the table falls back to 0, "Stand".
        return found == std::end(ANIMATION) ? 0 : static_cast<int>(found - ANIMATION);
    }

    void on_construct() override {
        come_to_rest(object);
        set_animation(ANIMATION[pose()].state);
    }

    void on_ready(std::string_view /*static_text*/, double /*seconds_inactive*/) override {
        // Older worlds stored the two switches as flags.
        for (const char* key : {"follow_players", "free_roaming"})
            if (const auto flag = metadata[key].flag()) metadata.set(key, *flag ? "true" : "false");
        // Choosing now lets the first action face the player at once, as follow() looks for a
        // missing target only after its turn.
        if (is_following()) target_ = get_target_player();
    }

    void on_clicked(const Player& clicker) override {
        // Stops it for the talk. Submitting either switch sets it walking again; otherwise
        // vary_pace does so in time.
        speed_ = 0;
        // The registration gives "message" no default, so until one is stored the greeting is made
        // from the character's name.
        const std::string message = metadata["message"].text().value_or("Hello, my name is " + npc_name);
        if (is_owner(clicker))
            show(clicker, settings_screen(message));
        else
            show(clicker, {.size = {10, 1.5}, .elements = {ui::Label{{0, 0.5}, message}}});
    }

    ui::Screen settings_screen(const std::string& message) const {
        // The drop-down counts its rows from 1: "Lay", at place 2 in the table, is row 3.
        ui::Screen screen{.size = {8, 4},
                          .elements = {ui::TextField{{0, 0, 8, 1.2}, "message", "Message", message},
                                       ui::Label{{0, 1.65}, "Stationary Animation:"},
                                       ui::DropDown{{4, 1.5, 4, 0.8}, "anim_stop", pose_names(), pose() + 1},
                                       checkbox({0, 2.7}, "follow_players", "Follow Players"),
                                       ui::Button{.at = {6, 3.1, 2, 0.8}, .label = "Ok", .exit = true}}};
        if (kithra.settings.KITHRA_DECO_FREE_ROAMING)
            screen.add(checkbox({0, 3.4}, "free_roaming", "Wander Map"));
        return screen;
    }

    void on_submit(const Player& /*sender*/, const ui::Fields& fields) override {
        if (fields.contains("free_roaming") || fields.contains("follow_players")) speed_ = WALKING_SPEED;
    }

    void on_stepped(double /*seconds*/) override {
        if (!is_time_to_act()) return;
        const bool moves = is_roaming() || is_following();
        if (moves) {
            vary_pace();
            if (is_following()) follow();
            if (speed_ != 0) steer();
        }
        last_pos_ = object.position();

        // speed_ keeps its last value when both switches go off, so 0 must take its place here or
        // the character would walk on.
        const double speed = moves ? speed_ : 0;
        show_pace(speed);
        swim_or_fall(engine.map, object);
        walk_on(object, speed);
    }

    // Nine times in ten the pace stays and only the turning sense may flip. Otherwise a stopped or
    // running character goes back to walking, while a walking one runs with a chance of 1 in 5 or,
    // failing that, stops with 1 in 5: about 2% and 1.6% of its walking actions.
    void vary_pace() {
        Random& random = engine.random;
        if (!random.one_in(10)) {
            if (random.one_in(30)) avoid_dir_ = -avoid_dir_;
        } else if (speed_ == 0 || speed_ == RUNNING_SPEED) {
            speed_ = WALKING_SPEED;
        } else if (random.one_in(5)) {
            speed_ = RUNNING_SPEED;
        } else if (random.one_in(5)) {
            speed_ = 0;
        }
    }

    void follow() {
        if (target_) {
            face(object, target_.position());
            // This comes after vary_pace, so it overrules the pace just drawn. When the player
            // moves off again, the character waits until vary_pace draws walking.
            if (distance(object.position(), target_.position()) < FOLLOW_RADIUS_MIN) speed_ = 0;
        }
        // Choosing anew only now and then keeps it with one player for a while, even if another
        // comes nearer, yet lets go of one who has left the radius.
        if (!target_ || engine.random.one_in(10)) target_ = get_target_player();
    }

    Player get_target_player() const {
        Player nearest;
        // Starting from the radius leaves the result empty when no player is nearer than 30.
        double least = FOLLOW_RADIUS_MAX;
        for (const Player& player : engine.players.connected())
            if (const double way = distance(object.position(), player.position()); way < least) {
                nearest = player;
                least = way;
            }
        return nearest;
    }

    void steer() {
        const Vec3 position = object.position();
        // A coordinate that has not changed since the last action is taken for a blocked axis.
        // Both unchanged means stuck and turns it by 90 degrees; one alone suggests sliding along
        // a wall and turns it by 45.
        const bool same_x = position.x == last_pos_.x, same_z = position.z == last_pos_.z;
        double yaw = object.yaw();
        if ((same_x && same_z) || is_barred(cell_of(position + get_walk_velocity(look_ahead, 0, yaw)))) {
            yaw += pi / 2 * avoid_dir_;
            speed_ = WALKING_SPEED;
        } else if (same_x || same_z) {
            yaw += pi / 4 * avoid_dir_;
        }

        if (!is_roaming()) {
            // A mere follower has nowhere to go without a player.
            if (!target_) speed_ = 0;
        } else if (engine.random.one_in(4)) {
            yaw += 0.25 * engine.random.between(-1, 1);
        }
        object.set_yaw(yaw);
    }

    bool is_barred(Pos ahead) const {
        int air_cells = 0;
        for (int depth = 1; depth <= deep_drop; ++depth) {
            const std::string& name = engine.map.name(ahead.below(depth));
            if (std::ranges::count(AVOIDED_NODES, name) > 0) return true;
            if (name == "air") ++air_cells;
        }
        const auto is_in_the_way = [this](const Object& other) { return !is_followed(other); };
        // Four cells of air above ground are still a passable drop; five are not. Objects within 2
        // nodes of the spot ahead also bar it.
        return air_cells == deep_drop ||
               std::ranges::any_of(engine.objects.within(ahead.centre(), 2), is_in_the_way);
    }

    /// Turning away from the player whom it follows, or from what they carry, would keep it circling them.
    bool is_followed(const Object& other) const {
        return is_following() && target_ && (other == target_ || other.parent() == target_);
    }

    void show_pace(double speed) {
        // The exact comparison holds because speed_ is only ever set to 0 or to one of the two
        // constants.
        if (speed != RUNNING_SPEED)
            return set_animation(speed == 0 ? ANIMATION[pose()].state : KITHRA_ANIM_WALK);
        play("run", running_frames_per_second);
        state = KITHRA_ANIM_OTHER;
    }

    double speed_ = WALKING_SPEED;
    /// The sense in which it turns away, 1 or -1.
    int avoid_dir_ = 1;
    Vec3 last_pos_;
    Player target_;
};

/// The model runs where the player's walks and mines.
AnimationTable frames_with_run() {
    AnimationTable frames = default_npc.animation;
    // This edits a copy, so the default table keeps these entries for other characters.
    std::erase_if(frames, [](const auto& entry) { return entry.first.starts_with("walk_mine_"); });
    frames.insert({{"run_START", 221}, {"run_END", 240}});
    return frames;
}

}  // namespace

void register_deco_npc(Kithra& kithra) {
    kithra.register_npc(
        "kithra:deco_npc",
        {.description = "Decorative NPC",
         .inventory_image = "kithra_inv_deco_npc.png",
         .mesh = "kithra_deco.x",
         .textures = {"kithra_skin_deco.png"},
         .nametag_color = "magenta",
         .animation = frames_with_run(),
         .animation_speed = 12,
         .step_height = 1,
         .metadata = {{"free_roaming", "false"}, {"follow_players", "false"}, {"anim_stop", "Stand"}},
         .setting_fields = {{"message"},
                            {"anim_stop", pose_names()},
                            SettingField::checkbox("follow_players"),
                            SettingField::checkbox("free_roaming")},
         .make = make_npc<Decorative>});
}

}  // namespace ostwyn::kithra
