/*
 * Carries a character through its life and passes engine events on to the hooks of its kind.
 * on_activate either starts a blank object, which becomes somebody once assume gives it a name and
 * an owner, or restores one through come_back. Steps, punches, clicks and messages reach the hooks
 * only while there is an owner. saved_state writes what come_back later reads, and origin holds
 * the home position and yaw that clicks and punches can change.
 */
#include "mods/kithra/kithra/npc.h"

#include <algorithm>

#include "mods/kithra/kithra/modules.h"
#include "mods/kithra/kithra/motion.h"

namespace ostwyn::kithra {
namespace {

constexpr double seconds_until_ready = 0.5;
constexpr double seconds_between_actions = 1;
constexpr double nudge_distance = 0.1;

/// By state.
constexpr std::string_view frame_names[] = {"", "stand", "sit", "lay", "walk", "walk_mine", "mine"};

}  // namespace

Npc::Npc(Kithra& package, const NpcDefinition& kind)
    : kithra(package),
      engine(package.engine),
      definition(kind),
      metadata(kind.metadata),
      textures(kind.textures),
      animation_(kind.animation) {}

NpcRecord Npc::record() const {
    return {object.kind(), npc_name, owner, origin, animation_, stored_metadata(), textures};
}

// The name is set before worn, which logs it, and on_construct runs last so that the hook finds
// the restored state in place.
void Npc::assume(NpcRecord record) {
    npc_name = std::move(record.npc_name);
    owner = std::move(record.owner);
    origin = record.origin;
    if (!record.animation.empty()) animation_ = std::move(record.animation);
    if (!record.textures.empty()) textures = worn(std::move(record.textures));
    if (record.metadata.is_table()) restore_metadata(record.metadata);

    object.set_position(origin.pos);
    object.set_textures(textures);
    on_construct();
}

std::vector<std::string> Npc::worn(std::vector<std::string> stored) const {
    for (std::size_t layer = 0; layer < stored.size(); ++layer) {
        // Layers past the kind's own are compared with its last texture: for a kind with 1
        // texture, stored layers 0 and 1 both use index 0.
        const std::string& own = definition.textures[std::min(layer, definition.textures.size() - 1)];
        if (stored[layer] == own || kithra.is_served_image(stored[layer])) continue;
        engine.log.action("NPC ", npc_name,
                          " wears its own skin again, for the stored one is no image of the game");
        stored[layer] = own;
    }
    return stored;
}

void Npc::add_nametag() {
    if (kithra.settings.KITHRA_SHOW_NAMETAGS && definition.show_nametag)
        nametag_ = spawn_nametag(engine, object, npc_name, definition.nametag_color);
}

void Npc::set_skin(std::string image) {
    textures.front() = std::move(image);
    object.set_textures(textures);
}

void Npc::set_animation(AnimationState wanted) {
    if (!is_valid() || wanted == state) return;
    play(frame_names[wanted], definition.animation_speed);
    state = wanted;
}

void Npc::play(std::string_view name, double frames_per_second) const {
    const auto first = animation_.find(concat(name, "_START")), last = animation_.find(concat(name, "_END"));
    if (first != animation_.end() && last != animation_.end())
        object.set_animation({first->second, last->second}, frames_per_second);
}

void Npc::tell(std::string_view sender, std::string_view message) {
    // The sender need not be a player who can be found; the hook then gets the zero position.
    const Player player = engine.players.find(sender);
    if (is_valid()) on_told(sender, player ? player.position() : Vec3{}, message);
}

void Npc::receive(const Player& sender, const ui::Fields& fields) {
    for (const auto& [name, choices] : definition.setting_fields) {
        const auto submitted = fields.get(name);
        if (!submitted || !is_owner(sender)) continue;
        const std::string_view value = after_prefix(*submitted, "CHG:").value_or(*submitted);
        // A checkbox accepts "true" and "false" and nothing else. Storing comes before on_submit,
        // so the hook reads the new settings.
        if (choices.empty() || std::ranges::count(choices, value) > 0) metadata.set(name, value);
    }
    on_submit(sender, fields);
}

bool Npc::is_time_to_act() {
    // With steps of 0.3 seconds this lets the character act at 1.2, the first sum above 1; the
    // surplus of 0.2 is dropped.
    if (timer_ <= seconds_between_actions) return false;
    timer_ = 0;
    return true;
}

void Npc::show(const Player& viewer, ui::Screen screen) const {
    kithra.show_screen(viewer, npc_name, std::move(screen));
}

void Npc::on_activate(std::string_view saved, double seconds_stored) {
    object.set_armour(definition.armour);
    // Calls play directly: set_animation would do nothing here, since the character has no owner
    // yet and its state is standing already.
    play(frame_names[KITHRA_ANIM_STAND], definition.animation_speed);

    const Value static_data = deserialize(saved).value_or(Value());
    if (!static_data.is_table())
        on_construct();
    else if (!come_back(static_data))
        return object.remove();

    // Holds the object's handle and a copy of the text, as the Npc may be gone and the saved view
    // may have ended by then. An object that still has no owner at that point is removed.
    engine.rules.after(seconds_until_ready, [handle = object, text = std::string(saved), seconds_stored] {
        Npc* npc = handle.entity<Npc>();
        if (npc != nullptr && npc->is_valid())
            npc->on_ready(text, seconds_stored);
        else
            handle.remove();
    });
}

bool Npc::come_back(const Value& static_data) {
    auto stored = record_from(static_data, object.position());
    if (!stored || !get_valid_npc_name(stored->npc_name)) {
        engine.log.action("Removed unknown npc");
        return false;
    }
    if (kithra.is_outdated(stored->npc_name, object)) return false;
    assume(std::move(*stored));
    // The tag is lettered from npc_name, so it has to come after assume.
    add_nametag();
    return true;
}

void Npc::on_deactivate() {
    nametag_.remove();
}

void Npc::on_step(double seconds) {
    timer_ += seconds;
    if (is_valid()) on_stepped(seconds);
}

void Npc::on_punch(const Punch& punch) {
    if (!is_valid()) return;
    if (const Player player = punch.puncher.as_player(); is_owner(player) && player.keys().sneak) {
        object.set_position(object.position() + yaw_direction(player.yaw()) * nudge_distance);
        // Home moves along, so that head_home does not undo the nudge.
        origin.pos = object.position();
    }
    on_punched(punch.puncher);
}

void Npc::on_right_click(const Player& player) {
    if (!is_valid() || !player) return;
    if (player.keys().sneak) {
        // The new yaw becomes the one that head_home restores, so the turn lasts. A sneaking click
        // ends here and does not reach on_clicked.
        origin.yaw = get_face_direction(object.position(), player.position());
        object.set_yaw(origin.yaw);
        return;
    }
    engine.chat.tell(player, npc_name);
    on_clicked(player);
}

std::string Npc::saved_state() const {
    return serialize(to_static_data(record(), object.position()));
}

}  // namespace ostwyn::kithra
