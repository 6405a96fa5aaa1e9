/*
 * Runs a guard that punches listed creatures and, if allowed, players, and otherwise follows its
 * owner or returns to its post. An action starts with a fresh search by find_target, whose result
 * decides between attack, follow_owner and head_home; the chosen one gives back a Stride, which
 * on_stepped carries out. No target is remembered in between, so changed lists count from the next
 * action on. The guard's look is separate: dress rebuilds it from the settings when the guard is
 * ready and after its weapon or armour is submitted.
 */
#include <algorithm>
#include <cmath>

#include "mods/kithra/kithra/modules.h"
#include "mods/kithra/kithra/motion.h"

namespace ostwyn::kithra {
namespace {

constexpr double TARGET_RADIUS = 10;
/// In whole nodes.
constexpr double striking_distance = 2;
constexpr double following_distance = 3;
constexpr double charging_haste = 1.1;

constexpr const char* armour_layer = "kithra_skin_armor.png";
constexpr const char* empty_layer = "kithra_trans.png";

// Spaces and commas both part the names, and only a whole name matches: "mobs:oerkki" is in
// "mobs:oerkki mobs:dungeon_master", but "mobs" is not.
bool get_name_in_list(std::string_view name, std::string_view list) {
    return std::ranges::count(split(list, " ,"), name) > 0;
}

// An unknown item, or one without an image, gives the empty layer, so the weapon's place in the
// texture list is always filled.
std::string get_wield_image(const ItemDef* weapon) {
    return weapon != nullptr && !weapon->image.empty() ? weapon->image : empty_layer;
}

/// Attacks what its owner has listed; otherwise it follows the owner or keeps its post.
class Guard : public Npc {
public:
    using Npc::Npc;

private:
    const ItemDef* weapon() const { return engine.items.find(setting("wielditem")); }

    void dress() const {
        // The places are fixed as skin, armour and weapon. A hidden layer is replaced by the empty
        // one rather than left out, which would shift those after it.
        object.set_textures(
            {textures.front(), is_on("show_armor") ? armour_layer : empty_layer, get_wield_image(weapon())});
    }

    void on_ready(std::string_view /*static_text*/, double /*seconds_inactive*/) override {
        come_to_rest(object);
        // The registered textures show armour and no weapon whatever the settings say, so the look
        // must be set once at the start.
        dress();
    }

    void on_clicked(const Player& clicker) override {
        if (!is_owner(clicker)) return;
        const auto field = [this](ui::Rect at, const char* key, const char* label) {
            return ui::TextField{at, key, label, setting(key)};
        };
        ui::Screen screen{.size = {8, 6.8},
                          .elements = {field({0, 0, 4.5, 1.2}, "wielditem", "Weapon"),
                                       checkbox({4.8, 0.55}, "show_armor", "Show 3D Armor"),
                                       field({0, 1.5, 8, 1.2}, "blacklist", "Blacklist (Mob Entities)"),
                                       field({0, 3, 8, 1.2}, "whitelist", "Whitelist (Player Names)"),
                                       checkbox({0, 4.7}, "follow_owner", "Follow"),
                                       ui::Button{{0, 5.9, 2.5, 0.8}, "origin", "Set Origin"},
                                       ui::Button{.at = {6, 5.9, 2, 0.8}, .label = "Ok", .exit = true}}};
        if (kithra.settings.KITHRA_GUARD_ATTACK_PLAYERS)
            screen.add(checkbox({4.8, 4.7}, "attack_players", "Attack Players"));
        show(clicker, std::move(screen));
    }

    void on_submit(const Player& sender, const ui::Fields& fields) override {
        if (!is_owner(sender)) return;
        // dress() reads the settings and not these fields, so it relies on the new values being
        // stored by this point.
        if (fields.contains("wielditem") || fields.contains("show_armor")) dress();
        // The present place and heading become the post to which head_home leads when there is
        // neither a target nor an owner to follow.
        if (fields.contains("origin")) origin = {object.position(), object.yaw()};
    }

    void on_stepped(double /*seconds*/) override {
        if (!is_time_to_act()) return;
        const Object target = find_target();
        const Stride stride = target                  ? attack(target)
                              : is_on("follow_owner") ? follow_owner()
                                                      : head_home(object, origin);
        swim_or_fall(engine.map, object);
        walk_on(object, stride.speed);
        set_animation(stride.state);
    }

    bool is_enemy(const Object& other) const {
        const Player player = other.as_player();
        // The blacklist is matched against the kind of object and does not apply to players.
        if (!player) return get_name_in_list(other.kind(), setting("blacklist"));
        // Players are attacked only if both the server and the owner allow it. The owner is spared
        // without being on the whitelist.
        return kithra.settings.KITHRA_GUARD_ATTACK_PLAYERS && is_on("attack_players") && !is_owner(player) &&
               !get_name_in_list(player.name(), setting("whitelist"));
    }

    /// Not steeply above or below the guard's feet.
    bool is_about_level(const Object& other) const {
        const Vec3 way = object.position() - other.position();
        // The height difference, shifted by one node, must be less than the longer horizontal
        // side. With 3 nodes across, a target 3 below passes (2 < 3) and one 3 above does not (4 <
        // 3). The guard itself, at distance 0, fails with 1 < 0 and so cannot become its own
        // target.
        return std::abs(way.y - 1) < std::max(std::abs(way.x), std::abs(way.z));
    }

    double whole_distance_to(const Object& other) const {
        // Rounding down makes targets at 3.2 and 3.9 nodes equally near, and find_target then
        // keeps the one it met first.
        return std::floor(distance(object.position(), other.position()));
    }

    Object find_target() const {
        Object target;
        for (const Object& other : engine.objects.within(object.position(), TARGET_RADIUS))
            if (is_enemy(other) && is_about_level(other) &&
                (!target || whole_distance_to(other) < whole_distance_to(target)))
                target = other;
        return target;
    }

    // Needs a target that is not empty; on_stepped sees to that.
    Stride attack(const Object& target) const {
        face(object, target.position());
        const double way = whole_distance_to(target);
        // As the distance is rounded down, the guard strikes at anything nearer than 3 nodes: 2.9
        // counts as 2, while 3.0 makes it walk closer.
        if (way > striking_distance) return {KITHRA_ANIM_WALK, get_speed(way) * charging_haste};

        const ItemDef* held = weapon();
        // A missing weapon, or an item that is no tool, leaves the guard its bare hands, with 1
        // point of "fleshy" damage.
        const ToolCapabilities tool =
            held != nullptr && held->tool ? *held->tool : ToolCapabilities{.damage = {{"fleshy", 1}}};
        // Damage depends on the time since the last punch, so giving the full interval makes each
        // blow count in full, however often the guard acts.
        target.punch({.puncher = object,
                      .damage = tool.damage,
                      .direction = (target.position() - object.position()).normalized(),
                      .seconds_since_last = tool.full_punch_interval,
                      .full_punch_interval = tool.full_punch_interval});
        return {KITHRA_ANIM_MINE};
    }

    /// While the owner is away, the guard waits where it is.
    Stride follow_owner() const {
        const Player leader = engine.players.find(owner);
        if (!leader) return {};
        face(object, leader.position());
        // Height is left out, so an owner straight overhead counts as near and the guard stands
        // still.
        const double way = (leader.position() - object.position()).horizontal_length();
        return way > following_distance ? Stride{KITHRA_ANIM_WALK, get_speed(way)} : Stride{};
    }
};

}  // namespace

void register_guard_npc(Kithra& kithra) {
    kithra.register_npc("kithra:guard_npc", {.description = "Guard NPC",
                                             .inventory_image = "kithra_inv_guard_npc.png",
                                             .mesh = "kithra_guard.x",
                                             .textures = {"character.png", armour_layer, empty_layer},
                                             .nametag_color = "red",
                                             .step_height = 1,
                                             .metadata = {{"wielditem", "default:sword_steel"},
                                                          {"blacklist", "mobs:oerkki mobs:dungeon_master"},
                                                          {"whitelist", ""},
                                                          {"attack_players", "false"},
                                                          {"follow_owner", "false"},
                                                          {"show_armor", "true"}},
                                             .setting_fields = {{"wielditem"},
                                                                {"blacklist"},
                                                                {"whitelist"},
                                                                SettingField::checkbox("show_armor"),
                                                                SettingField::checkbox("follow_owner"),
                                                                SettingField::checkbox("attack_players")},
                                             .make = make_npc<Guard>});
}

}  // namespace ostwyn::kithra
