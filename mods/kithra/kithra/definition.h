#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/object.h"
#include "mods/kithra/kithra/record.h"

namespace ostwyn::kithra {

class Kithra;
class Npc;

/// A field of a character's screen that its owner's submissions store in the metadata.
struct SettingField {
    static SettingField checkbox(std::string name) { return {std::move(name), {"true", "false"}}; }

    std::string name;
    /// Any text will do when there are none.
    std::vector<std::string> choices;
};

/// A kind of character. As it stands it is the default kind. A flag set to false counts as left out, so no
/// kind can switch off one that is on here.
struct NpcDefinition {
    std::string description = "Default NPC";
    /// The faces of the kind's spawner.
    std::string inventory_image = "kithra_inv_top.png";

    std::string mesh = "character.x";
    std::vector<std::string> textures = {"character.png"};
    Vec2 scale{1, 1};
    bool visible = true;
    bool footsteps = true;
    bool spins = false;
    bool show_nametag = true;
    std::string nametag_color = "white";
    // clang-format off
    AnimationTable animation = {
        {"stand_START",     0},   {"stand_END",     79},
        {"sit_START",       81},  {"sit_END",       160},
        {"lay_START",       162}, {"lay_END",       166},
        {"walk_START",      168}, {"walk_END",      187},
        {"mine_START",      189}, {"mine_END",      198},
        {"walk_mine_START", 200}, {"walk_mine_END", 219},
    };
    // clang-format on
    double animation_speed = 30;

    int hp = 1;
    Groups armour = {{"immortal", 1}};
    bool physical = true;
    /// A character's position is one node above its feet.
    Box box{{-0.35, -1, -0.35}, {0.35, 0.8, 0.35}};
    double step_height = 0;

    /// What a new character's metadata holds.
    Value::Table metadata;
    std::vector<SettingField> setting_fields;
    /// Makes the kind's own class of `Npc`, with its hooks and working state. A plain `Npc` when absent.
    std::function<std::unique_ptr<Npc>(Kithra&, const NpcDefinition&)> make;
};

inline const NpcDefinition default_npc;

/// For `NpcDefinition::make`.
template <class Kind>
std::unique_ptr<Npc> make_npc(Kithra& kithra, const NpcDefinition& definition) {
    return std::make_unique<Kind>(kithra, definition);
}

}  // namespace ostwyn::kithra
