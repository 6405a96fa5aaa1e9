#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/objects/player.h"

namespace ostwyn::ctf {

class Ctf;

/// Players' HUD elements by key. Each operation gives whether it acted.
class Hudkit {
public:
    bool add(const Player& player, const std::string& key, ui::HudElement element);
    bool exists(const Player& player, std::string_view key) const { return id_of(player, key) != nullptr; }
    template <class Property>
    bool change(const Player& player, std::string_view key, Property ui::HudElement::*property,
                Property value) {
        const ui::Hud::Id* id = id_of(player, key);
        ui::HudElement* element = id ? player.hud().find(*id) : nullptr;
        if (element) element->*property = std::move(value);
        return element != nullptr;
    }
    bool remove(const Player& player, const std::string& key);

    std::map<std::string, std::map<std::string, ui::Hud::Id, std::less<>>, std::less<>> players;

private:
    const ui::Hud::Id* id_of(const Player& player, std::string_view key) const;
};

/// The name of each player's team, in its colour, in the top right corner of their screen.
class TeamHud : public Hudkit {
public:
    explicit TeamHud(Ctf& ctf);

    /// True when it has added the label.
    bool update(const Player& player);
    void updateAll();

private:
    Ctf& ctf_;
    double seconds_since_refresh_ = 0;
};

}  // namespace ostwyn::ctf
