#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "mods/support/inventory_buttons/inventory_buttons.h"

namespace ostwyn::plimm {

/// One view of a recipe, in which a member stands for each group entry.
struct GuideRecipe {
    int width = 0;
    /// The method's name.
    std::string type;
    /// Row by row, "" for an empty cell.
    std::vector<std::string> items;
};

struct GuideUser {
    struct History {
        /// The items that were clicked, oldest first.
        std::vector<std::string> list;
        /// Of the item shown, counted from 1; 0 before the first choice.
        int index = 0;

        bool has_previous() const { return index > 1; }
        bool has_next() const { return index < std::ssize(list); }
    };

    std::string current_item;
    /// Which of the item's views is shown, counted from 1.
    int alt = 1;
    /// Of the item list, counted from 0.
    int page = 0;
    History history;
};

/// The craft guide: a page of the inventory screen on which players browse every recipe.
class Plimm : public Package {
public:
    /// The member chosen for each group text.
    using Choices = std::map<std::string, std::string, std::less<>>;

    Plimm(Engine& engine, inventory_buttons::InventoryButtons& buttons);

    /// By player name.
    std::map<std::string, GuideUser, std::less<>> users;
    /// By output; an item without views has no entry.
    std::map<std::string, std::vector<GuideRecipe>, std::less<>> crafts;
    /// The items that have views, sorted.
    std::vector<std::string> itemlist;
    /// Multiplying out the groups is costly, so it waits until somebody opens the guide.
    bool need_load_all = true;

    /// The items that have all of the groups, whose names stand between commas.
    std::vector<std::string> items_in_group(std::string_view groups) const;
    /// Adds a view for every combination of members of the group entries that have no choice yet.
    void add_craft(const Recipe& recipe, const std::string& output, const Choices& choices = {});
    void load_crafts(const std::string& item);
    void load_all();
    ui::Screen guide_page(const std::string& player_name);

private:
    /// True when the fields ask for the guide to be shown.
    bool follow(GuideUser& user, const ui::Fields& fields) const;

    Engine& engine_;
};

}  // namespace ostwyn::plimm
