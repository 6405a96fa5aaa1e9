#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "server/media_check.h"
#include "server/outbox.h"

namespace ostwyn {

/// Stands for the inventory screen wherever a screen's serial is asked for.
inline constexpr std::uint32_t inventory_serial = 0;

/// Tells a player what only they see: health, carried items, HUD and screens. It remembers what it last sent
/// of each, and sends it again when it differs.
class OwnStateFeed {
public:
    OwnStateFeed(Engine& engine, Player player, Outbox& outbox, MediaCheck& media)
        : engine_(engine), player_(std::move(player)), outbox_(outbox), media_(media) {}

    /// In turn with the other players' feeds, before `update`: what may change the engine or read the map.
    /// True when `update` may then run side by side with theirs.
    bool prepare();
    void update();
    /// In turn, after `update`.
    void check_media();

private:
    /// By the grid's index among its screen's elements.
    using Grids = std::map<std::size_t, std::vector<ItemStack>>;

    void update_vitals();
    void update_carried();
    void update_hud();
    void update_inventory_screen();
    void update_open_screen();
    void update_grids(std::uint32_t serial, const ui::Screen& screen, Grids& sent);

    Engine& engine_;
    Player player_;
    Outbox& outbox_;
    MediaCheck& media_;

    std::optional<std::pair<int, int>> vitals_;
    std::optional<std::uint64_t> inventory_revision_;
    std::optional<std::vector<ItemStack>> carried_;
    std::optional<ui::Hud> hud_;
    std::optional<ui::Screen> inventory_screen_;
    std::optional<OpenScreen> open_screen_;
    Grids inventory_grids_, open_grids_;
    /// What `check_media` is to go through.
    bool hud_is_new_ = false, inventory_screen_is_new_ = false, open_screen_is_new_ = false;
};

}  // namespace ostwyn
