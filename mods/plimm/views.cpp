/*
 * Turns the engine's recipes into the views that the guide shows. load_all goes through all items,
 * load_crafts collects the recipes that make one item, and add_craft writes out each recipe with
 * real items in place of groups. Results go to crafts and itemlist, which guide_page and follow
 * read.
 */
#include <algorithm>

#include "mods/plimm/plimm.h"

namespace ostwyn::plimm {
namespace {

constexpr int shapeless_width = 3;

}  // namespace

std::vector<std::string> Plimm::items_in_group(std::string_view groups) const {
    const KindSet members = engine_.items.kinds({concat("group:", groups)});
    std::vector<std::string> names;
    for (const ItemDef* item : engine_.items.all())
        if (members.contains(item->id)) names.push_back(item->name);
    return names;
}

void Plimm::add_craft(const Recipe& recipe, const std::string& output, const Choices& choices) {
    if (engine_.items.kind(output).group("not_in_craft_guide") > 0 || recipe.items.empty()) return;

    GuideRecipe view{.width = recipe.width == 0 ? shapeless_width : recipe.width,
                     .type = std::string(method_name(recipe.method))};
    // At the first group without a choice, the call hands over to one call per member and drops
    // its own unfinished view. Groups of 3 and 2 members give 6 views, but a group text that
    // occurs twice takes the same member in both places. A group without members gives no view.
    for (const std::string& ingredient : recipe.items) {
        const auto groups = after_prefix(ingredient, "group:");
        if (!groups) {
            view.items.push_back(engine_.items.resolve(ingredient));
        } else if (const auto chosen = choices.find(*groups); chosen != choices.end()) {
            view.items.push_back(chosen->second);
        } else {
            Choices extended = choices;
            for (const std::string& member : items_in_group(*groups)) {
                extended[std::string(*groups)] = member;
                add_craft(recipe, output, extended);
            }
            return;
        }
    }
    crafts[output].push_back(std::move(view));
}

void Plimm::load_crafts(const std::string& item) {
    crafts.erase(item);
    for (const Recipe* recipe : engine_.recipes.making(item)) add_craft(*recipe, item);
    if (crafts.contains(item)) itemlist.push_back(item);
}

void Plimm::load_all() {
    engine_.log.print("Loading all crafts, this may take some time...");
    for (const ItemDef* item : engine_.items.all()) load_crafts(item->name);
    std::ranges::sort(itemlist);
    // A second run would append all items to itemlist again; this flag prevents it.
    need_load_all = false;
    engine_.log.print("All crafts loaded !");
}

}  // namespace ostwyn::plimm
