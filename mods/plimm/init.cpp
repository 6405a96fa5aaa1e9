/*
 * Turns the fields that a player submits into changes of that player's GuideUser, and shows the
 * guide again when something changed. follow handles history steps, item choices, and page and
 * view numbers in that order. Fields come from the client, so each is checked before it is stored.
 */
#include <cmath>

#include "mods/plimm/plimm.h"

namespace ostwyn::plimm {
namespace {

/// Far beyond any real page or view, and still safe to reckon with.
constexpr int max_field_number = 1'000'000;

// Back wins when both buttons are present. The index counts from 1: stepping back from 3 gives 2,
// which is list[1].
bool walk_history(GuideUser& user, const ui::Fields& fields) {
    GuideUser::History& history = user.history;
    const bool back = fields.contains("plimm_previous");
    if (back ? !history.has_previous() : !(fields.contains("plimm_next") && history.has_next())) return false;
    history.index += back ? -1 : 1;
    user.current_item = history.list[history.index - 1];
    return true;
}

// Appends even after stepping back: with a, b, c at index 1, choosing d gives index 4, and back
// then leads to c.
void choose(GuideUser& user, const std::string& item) {
    user.current_item = item;
    user.history.list.push_back(item);
    user.history.index = static_cast<int>(user.history.list.size());
}

/// Stores the number that follows the prefix in a field's name. False when no field has a sound one.
bool read_number(const ui::Fields& fields, std::string_view prefix, int& stored) {
    bool found = false;
    for (const std::string& text : fields.names_after(prefix)) {
        const std::optional<double> number = parse_number(text);
        // The last test also rejects NaN, which passes both range tests; the cast to int needs a
        // value in range.
        if (!number || *number < 0 || *number > max_field_number || *number != std::floor(*number)) continue;
        stored = static_cast<int>(*number);
        found = true;
    }
    return found;
}

}  // namespace

Plimm::Plimm(Engine& engine, inventory_buttons::InventoryButtons& buttons) : engine_(engine) {
    engine.players.on_join.add(
        [&buttons](const Player& player) { buttons.add_button(player, "plimm", "Craft guide"); });
    engine.screens.on_submit.add([this, &buttons](const Submission& submission) {
        const std::string& name = submission.player.name();
        if (follow(users[name], submission.fields)) buttons.set_page(submission.player, guide_page(name));
    });
}

bool Plimm::follow(GuideUser& user, const ui::Fields& fields) const {
    if (fields.contains("plimm")) return true;
    bool changed = walk_history(user, fields);
    for (const std::string& item : fields.names_after("plimm:")) {
        // crafts is empty until the guide has first been drawn, so no item can be chosen before
        // that.
        if (!crafts.contains(item)) continue;
        choose(user, item);
        changed = true;
    }
    changed |= read_number(fields, "plimm_page:", user.page);
    changed |= read_number(fields, "plimm_alt:", user.alt);
    return changed;
}

}  // namespace ostwyn::plimm
