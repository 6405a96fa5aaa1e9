/*
 * Lets a player edit the text stored in an item: using the item opens a screen with the stack's
 * text, and submitting that screen writes the text back through store_text. The item's name
 * doubles as the screen's name, which ties the two handlers together.
 */
#include "mods/brevik/brevik.h"

namespace ostwyn::brevik {
namespace {

ui::Screen writing_screen(const std::string& label, const std::string& text) {
    return {.size = {8, 8},
            .elements = {ui::TextArea{{0, 0, 8, 7}, "text", label, text},
                         ui::Button{.at = {3, 7.2, 2, 0.8}, .name = "ok", .label = "OK", .exit = true}}};
}

void store_text(const std::string& item, const Submission& submission) {
    if (submission.screen_name != item) return;
    const std::optional<std::string> text = submission.fields.get("text");
    ItemStack held = submission.player.wielded();
    // The player may hold another item by the time the form arrives; the text is then dropped.
    if (!text || held.name != item) return;
    held.text = *text;
    submission.player.set_wielded(held);
}

}  // namespace

void make_writable(Engine& engine, const std::string& item, const std::string& label) {
    const auto open = [&engine, item, label](const Player& writer, const Pointed&) {
        engine.screens.show(writer, item, writing_screen(label, writer.wielded().text));
    };
    engine.items.amend(item, [&](ItemDef& definition) { definition.on_use = open; });
    engine.screens.on_submit.add([item](const Submission& submission) { store_text(item, submission); });
}

Brevik::Brevik(Engine& engine) {
    make_writable(engine, "default:book", "Book");
}

}  // namespace ostwyn::brevik
