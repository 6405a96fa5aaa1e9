// The figure that other players see, and its animation.

#include <utility>

#include "mods/default/default.h"

namespace ostwyn::default_ {

// Registers the model first, since the join hook looks it up by name. The hooks capture `this`, so
// this object must outlive their use.
void Default::register_player() {
    // The names must match those that `animate` asks for; `player_set_animation` silently ignores
    // a name that is missing here.
    player_register_model("character.x", {.animation_speed = 30,
                                          .textures = {"character.png"},
                                          .animations = {{"stand", {0, 79}},
                                                         {"sit", {81, 160}},
                                                         {"lay", {162, 166}},
                                                         {"walk", {168, 187}},
                                                         {"mine", {189, 198}},
                                                         {"walk_mine", {200, 219}}}});

    engine_.players.on_join.add([this](const Player& player) { player_set_model(player, "character.x"); });
    // Dropping the look makes the next join start from an empty one, so `player_set_model` sees a
    // change of model and sends the appearance again.
    engine_.players.on_leave.add([this](const Player& player) { looks_.erase(player.name()); });
    engine_.rules.on_step.add([this](double) {
        for (const Player& player : engine_.players.connected()) animate(player);
    });
}

void Default::player_register_model(std::string name, ModelDef model) {
    registered_player_models[std::move(name)] = std::move(model);
}

// Returns a copy, and an empty look for a player who has none, without adding an entry.
PlayerLook Default::player_get_animation(const Player& player) const {
    const auto found = looks_.find(player.name());
    return found != looks_.end() ? found->second : PlayerLook{};
}

void Default::player_set_model(const Player& player, const std::string& model_name) {
    PlayerLook& look = looks_[player.name()];
    // Must be read before the next line overwrites the old name, or no model would ever count as
    // new.
    const bool is_same = look.model == model_name;
    // Stored before `model_of` runs, because that finds the model through this very entry.
    look.model = model_name;

    Appearance appearance = player.appearance();
    const ModelDef* model = model_of(player);
    if (model == nullptr) {
        // An unregistered model falls back to a flat figure of 1 by 2. This is sent even when the
        // name has not changed.
        appearance.visual = Visual::upright_sprite;
        appearance.textures = {"player.png", "player_back.png"};
        appearance.size = {1, 2};
        player.set_appearance(std::move(appearance));
    } else if (!is_same) {
        appearance.visual = Visual::mesh;
        appearance.mesh = model_name;
        // Textures chosen for this player outrank those of the model and so survive a change of
        // model.
        appearance.textures = look.textures.value_or(model->textures);
        appearance.size = model->visual_size;
        player.set_appearance(std::move(appearance));
        player_set_animation(player, "stand");
    }
}

void Default::player_set_textures(const Player& player, std::optional<std::vector<std::string>> textures) {
    // Sent before the move below empties the value. Passing nullopt sends nothing; it just forgets
    // the choice, so the model's own textures return when a different model is next set.
    if (textures) player.set_textures(*textures);
    looks_[player.name()].textures = std::move(textures);
}

// Does nothing if the animation is already playing, even when the speed differs. A caller that
// wants a new speed for the same animation must clear the stored name first, as `animate` does.
void Default::player_set_animation(const Player& player, std::string_view animation,
                                   std::optional<double> speed) {
    const ModelDef* model = model_of(player);
    if (model == nullptr) return;
    PlayerLook& look = looks_[player.name()];
    const auto frames = model->animations.find(animation);
    if (look.animation == animation || frames == model->animations.end()) return;

    look.animation = animation;
    player.set_animation(frames->second, speed.value_or(model->animation_speed));
}

// Null covers two cases: a player without a look, and a look whose model is not registered.
const ModelDef* Default::model_of(const Player& player) const {
    const auto look = looks_.find(player.name());
    if (look == looks_.end()) return nullptr;
    const auto model = registered_player_models.find(look->second.model);
    return model != registered_player_models.end() ? &model->second : nullptr;
}

// Runs for each connected player on every step. The first match wins: dead, then moving, then
// digging, then standing.
void Default::animate(const Player& player) {
    const ModelDef* model = model_of(player);
    if (model == nullptr) return;
    const Keys keys = player.keys();
    // Sneaking halves the pace, from 30 to 15 for the default model. Lying and mining on the spot
    // do not use it.
    const double pace = keys.sneak ? model->animation_speed / 2 : model->animation_speed;

    if (player.is_dead()) return player_set_animation(player, "lay");
    if (keys.moving()) {
        // Forgetting the animation makes the walk start again, at the new pace.
        if (std::exchange(player_sneak_[player.name()], keys.sneak) != keys.sneak)
            looks_[player.name()].animation.clear();
        return player_set_animation(player, keys.dig ? "walk_mine" : "walk", pace);
    }
    if (keys.dig) return player_set_animation(player, "mine");
    player_set_animation(player, "stand", pace);
}

}  // namespace ostwyn::default_
