/*
 * Defines the wall sign, whose text lives in the metadata of its node. Construction attaches an
 * input screen there; submitting the screen passes the typed text to `write`, which checks
 * protection before it stores anything. The callbacks hold a reference to the engine, which must
 * outlive the item.
 */
#include "mods/default/modules.h"

namespace ostwyn::default_ {
namespace {

void construct(Metadata& sign) {
    // `text_from` names the metadata key that `write` sets, so a reopened sign shows its current
    // text for editing.
    sign.set_node_screen(
        {.size = {7, 2},
         .elements = {ui::TextField{.at = {0, 0, 7, 0.8}, .name = "text", .text_from = "text"},
                      ui::Button{.at = {2.5, 1.1, 2, 0.8}, .label = "Write", .exit = true}}});
    // A bare pair of quotes, just what `write` produces for an empty text.
    sign.set_hover_text("\"\"");
}

void write(Engine& engine, Pos pos, const Player& writer, const std::string& text) {
    // Comes first, so a refused attempt leaves neither a log entry nor a change.
    if (engine.protection.refuses(pos, writer.name())) return;
    engine.log.action(writer.name(), " wrote \"", text, "\" to sign at ", pos);
    Metadata& sign = engine.map.meta(pos);
    sign.set_text("text", text);
    sign.set_hover_text(concat('"', text, '"'));
}

}  // namespace

void register_sign(Engine& engine) {
    ItemDef sign{.description = "Sign",
                 .image = "default_sign_wall.png",
                 .groups = {{"choppy", 2}, {"dig_immediate", 2}, {"attached_node", 1}},
                 .form = Form::flat,
                 .tiles = {"default_sign_wall.png"},
                 .orientation = Orientation::wall_mounted,
                 .light_passes = true,
                 .sunlight_passes = true,
                 .walkable = false,
                 .ground = false,
                 .older_format = OlderFormat::wall_mounted,
                 .sounds = node_sound_defaults()};
    sign.on_construct = [&engine](Pos pos) { construct(engine.map.meta(pos)); };
    sign.on_submit = [&engine](Pos pos, const Player& writer, const ui::Fields& fields) {
        write(engine, pos, writer, fields.text("text"));
    };
    engine.items.register_node("default:sign_wall", std::move(sign));
}

}  // namespace ostwyn::default_
