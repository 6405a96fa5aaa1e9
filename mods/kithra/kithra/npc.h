#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "mods/kithra/kithra/definition.h"

namespace ostwyn::kithra {

enum AnimationState {
    /// Frames that a kind plays for itself.
    KITHRA_ANIM_OTHER,
    KITHRA_ANIM_STAND,
    KITHRA_ANIM_SIT,
    KITHRA_ANIM_LAY,
    KITHRA_ANIM_WALK,
    KITHRA_ANIM_WALK_MINE,
    KITHRA_ANIM_MINE,
};

/// A live character, with what all kinds do alike. A kind derives from it and overrides the hooks.
class Npc : public Entity {
public:
    Npc(Kithra& package, const NpcDefinition& kind);

    /// A character without an owner is nobody yet: no hook runs for it, and it soon disappears.
    bool is_valid() const { return !owner.empty(); }
    bool is_owner(const Player& player) const { return player && player.name() == owner; }

    NpcRecord record() const;
    /// Becomes that character, at its origin. What the record lacks stays as the kind has it.
    void assume(NpcRecord record);
    void add_nametag();
    void set_skin(std::string image);
    /// Plays the state's frames, unless the character is in that state already.
    void set_animation(AnimationState wanted);

    void tell(std::string_view sender, std::string_view message);
    /// Stores the owner's settings, and hands anyone's submission to the kind.
    void receive(const Player& sender, const ui::Fields& fields);
    /// The hook for when a spawner has made the character.
    virtual void on_registered(Pos /*spawner*/, const Player& /*namer*/) {}

    std::string npc_name, owner;
    Origin origin;

protected:
    /// Whenever the object comes to life, and again once it has its stored state.
    virtual void on_construct() {}
    /// Half a second after the object came to life.
    virtual void on_ready(std::string_view /*static_text*/, double /*seconds_inactive*/) {}
    virtual void on_clicked(const Player& /*clicker*/) {}
    virtual void on_punched(const Object& /*hitter*/) {}
    virtual void on_stepped(double /*seconds*/) {}
    virtual void on_told(std::string_view /*sender*/, Vec3 /*from*/, std::string_view /*message*/) {}
    virtual void on_submit(const Player& /*sender*/, const ui::Fields& /*fields*/) {}
    /// For kinds that keep more than settings.
    virtual Value stored_metadata() const { return metadata; }
    virtual void restore_metadata(const Value& stored) { metadata = stored; }

    void on_deactivate() override;

    /// True about once a second, which is how often characters act.
    bool is_time_to_act();
    void show(const Player& viewer, ui::Screen screen) const;
    /// The frames whose keys begin with `name`, if the character has them.
    void play(std::string_view name, double frames_per_second) const;
    std::string setting(std::string_view key) const { return metadata[key].text().value_or(""); }
    bool is_on(std::string_view key) const { return setting(key) == "true"; }
    ui::Checkbox checkbox(Vec2 at, const std::string& key, std::string label) const {
        return {at, key, std::move(label), is_on(key)};
    }

    Kithra& kithra;
    Engine& engine;
    const NpcDefinition& definition;
    Value metadata;
    /// The skin comes first.
    std::vector<std::string> textures;
    AnimationState state = KITHRA_ANIM_STAND;

private:
    void on_activate(std::string_view saved, double seconds_stored) final;
    void on_step(double seconds) final;
    void on_punch(const Punch& punch) final;
    void on_right_click(const Player& player) final;
    std::string saved_state() const final;

    /// False when the stored character may not come back.
    bool come_back(const Value& static_data);
    /// The stored textures, but the kind's own wherever an old world holds one that the game does not serve.
    std::vector<std::string> worn(std::vector<std::string> stored) const;

    AnimationTable animation_;
    Object nametag_;
    double timer_ = 0;
};

}  // namespace ostwyn::kithra
