#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "engine/core/sparse_grid.h"
#include "engine/engine.h"
#include "mods/default/sounds.h"

namespace ostwyn {

inline constexpr int WATER_ALPHA = 160;
inline constexpr int WATER_VISC = 1;
inline constexpr int LAVA_VISC = 7;
inline constexpr int LIGHT_MAX = max_light;

}  // namespace ostwyn

namespace ostwyn::default_ {

struct ModelDef {
    /// Frames per second where no speed is given.
    double animation_speed = 30;
    /// For a player who has none of their own.
    std::vector<std::string> textures;
    Vec2 visual_size{1, 1};
    std::map<std::string, FrameRange, std::less<>> animations;
};

struct PlayerLook {
    std::string model;
    /// The player's own, if any.
    std::optional<std::vector<std::string>> textures;
    /// The one now playing.
    std::string animation;
};

/// The base package: the world's materials, tools, recipes and slow rules, and the player's figure. What
/// needs no state is offered as plain functions, in sounds.h, chests.h, furnace.h, decoration.h and trees.h.
class Default : public Package {
public:
    explicit Default(Engine& engine);

    /// What becomes of lava that touches water. A package may put its own in their place.
    std::function<void(Pos)> cool_lava_source, cool_lava_flowing;

    /// For each leaf, the trunk or unloaded cell that last kept it alive.
    SparseGrid<Pos, 2> leafdecay_trunk_cache;
    bool leafdecay_enable_cache = true;
    /// The trunk searches that this step still allows.
    int leafdecay_trunk_find_allow_accumulator = 0;

    std::map<std::string, ModelDef, std::less<>> registered_player_models;
    void player_register_model(std::string name, ModelDef model);
    PlayerLook player_get_animation(const Player& player) const;
    /// A name that is not registered gives the flat look.
    void player_set_model(const Player& player, const std::string& model_name);
    void player_set_textures(const Player& player, std::optional<std::vector<std::string>> textures);
    void player_set_animation(const Player& player, std::string_view animation,
                              std::optional<double> speed = std::nullopt);

    // For older packages.

    void spawn_falling_node(Pos pos, std::string_view name);
    /// Only packages see the new rating: the engine decided at registration whether the node falls.
    void register_falling_node(std::string_view name, std::string_view texture = "",
                               std::source_location caller = std::source_location::current());

private:
    void register_lava_cooling();
    void register_leaf_decay();
    void register_player();

    /// What a search for the trunk of a leaf found ahead of its firing.
    struct TrunkSearch {
        /// Whether the cache had an entry for the leaf, which no longer held it.
        bool had_entry;
        std::optional<Pos> trunk;
    };
    bool leaf_is_held(Pos leaf, int radius, const TrunkSearch* foreseen);
    const ModelDef* model_of(const Player& player) const;
    void animate(const Player& player);

    Engine& engine_;
    /// The kinds that hold leaves, as of the last step in which the items changed.
    KindSet trunk_kinds_;
    std::size_t kinds_known_ = 0;
    /// The trunk searches that the step may still make ahead of the firings.
    std::atomic<int> searches_ahead_ = 0;
    std::map<std::string, PlayerLook, std::less<>> looks_;
    /// The sneak key as it was when each player last walked.
    std::map<std::string, bool, std::less<>> player_sneak_;
};

}  // namespace ostwyn::default_
