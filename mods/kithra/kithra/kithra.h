#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "mods/kithra/kithra/npc.h"

namespace ostwyn::kithra {

/// Inside the world folder.
inline constexpr std::string_view KITHRA_DATADIR = "npc_data";
/// Begins the names of a character's screens and of its slots.
inline constexpr std::string_view screen_prefix = "kithra_";

/// The outside package of player skins.
class Skins : public Package {
public:
    /// Image names without ".png".
    virtual std::vector<std::string> skin_names() const = 0;
};

/// kithra.conf says what each means, and may replace them.
struct Settings {
    bool KITHRA_SHOW_IN_CREATIVE = true;
    bool KITHRA_SHOW_NAMETAGS = true;
    bool KITHRA_BUILDER_REQ_MATERIALS = false;
    bool KITHRA_DECO_FREE_ROAMING = true;
    bool KITHRA_GUARD_ATTACK_PLAYERS = true;
};

/// 1 to 12 letters, digits, "_" and "-", which makes it a safe file name.
bool get_valid_npc_name(std::string_view name);

/// Named, owned characters that last. Three stores hold them: the index of names, a file for each character,
/// and the static text of each object.
class Kithra : public Package {
public:
    /// Owners by character name.
    using Index = std::map<std::string, std::string, std::less<>>;

    Kithra(Engine& host, const Skins* skins);

    /// Registers the entity kind and its spawner node.
    void register_npc(const std::string& name, NpcDefinition definition);
    /// Shows a screen whose submissions reach that character.
    void show_screen(const Player& viewer, std::string_view npc_name, ui::Screen screen) const;

    const Index& get_index() const { return index_; }
    /// The live character of that name, or null.
    Npc* get_npc_entity(std::string_view npc_name) const;

    // When one of these fails, nothing has changed.

    /// A new character at its origin. Null for a name that is not valid or is taken, and on failure.
    Npc* spawn(std::string_view kind, const Origin& origin, const std::string& npc_name,
               const std::string& owner);
    /// Restores a character from its file, in place of every copy of it, live or stored.
    bool load(const std::string& npc_name, std::optional<Vec3> position = std::nullopt);
    bool save(const Npc& npc);
    /// Ends a character for good and frees its name.
    bool delete_(const std::string& npc_name);

    /// Removes the live character; its file and its name stay.
    void clear(std::string_view npc_name) const { remove_copies(npc_name); }
    /// Whether the name was deleted, or loaded elsewhere, while this copy lay stored with its map area.
    bool is_outdated(std::string_view npc_name, const Object& copy);

    /// Whether a texture is an image file that some package serves. Players choose skins by name, and nothing
    /// else may reach the pages: an image expression could make them compose a picture of any size.
    bool is_served_image(std::string_view texture) const { return served_images_.contains(texture); }

    Engine& engine;
    const std::filesystem::path KITHRA_MODPATH;
    const Settings settings;

private:
    void dispatch(const Submission& submission) const;

    void read_index();
    void rebuild_index();
    /// Takes the index into use once it is written.
    [[nodiscard]] bool replace_index(Index index);
    /// An object of the record's kind that is nobody yet. Null when it cannot be added.
    Npc* add_object(const NpcRecord& record) const;
    /// Makes a character whose files are written the only one of its name.
    void install(Npc& npc) const;
    void remove_copies(std::string_view npc_name, const Npc* spared = nullptr) const;

    const std::set<std::string, std::less<>> served_images_;
    std::map<std::string, NpcDefinition, std::less<>> kinds_;
    Index index_;
};

}  // namespace ostwyn::kithra
