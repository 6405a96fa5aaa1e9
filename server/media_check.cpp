/*
 * Finds the pictures, meshes and sounds that are referred to but have no file. Each check() goes
 * through the names in one kind of thing and passes them on to check_file(), where known_ holds
 * both the files and the names already logged, so that each missing one is logged once.
 */
#include "server/media_check.h"

#include "engine/ui/image.h"

namespace ostwyn {

MediaCheck::MediaCheck(Engine& engine, const std::vector<std::string>& files)
    : log_(engine.log), known_(files.begin(), files.end()) {
    for (const ItemDef* kind : engine.items.all()) check(*kind);
    for (const auto& [name, kind] : engine.objects.entity_kinds()) check(kind.appearance);
    // Both hooks hold this object's address, so it has to outlive the last sound and particles
    // that the engine plays.
    engine.effects.on_sound.add([this](const PlayedSound& played) { check(played.sound); });
    engine.effects.on_particles.add([this](const ParticleSpawner& spawner) { check_image(spawner.texture); });
}

void MediaCheck::check(const Appearance& appearance) {
    if (appearance.visual == Visual::item) return;
    // Whatever extension the definition gives, the file looked for is the .glb: chest.obj needs
    // chest.glb.
    if (appearance.visual == Visual::mesh && !appearance.mesh.empty())
        check_file(std::filesystem::path(appearance.mesh).replace_extension(".glb"));
    for (const std::string& texture : appearance.textures) check_image(texture);
}

void MediaCheck::check(const ui::Hud& hud) {
    for (const auto& [id, element] : hud.elements()) check_image(element.image);
    check_image(hud.built_in.hotbar_image);
    check_image(hud.built_in.hotbar_selected_image);
}

void MediaCheck::check(const ui::Screen& screen) {
    for (const ui::Image& picture : screen.all<ui::Image>()) check_image(picture.image);
    for (const ui::ImageButton& button : screen.all<ui::ImageButton>()) {
        check_image(button.image);
        check_image(button.pressed_image);
    }
}

void MediaCheck::check(const ItemDef& kind) {
    check_image(kind.image);
    check_image(kind.held_image);
    for (const Tile& tile : kind.tiles) check_image(tile.image);
    for (const auto& sound : {kind.sounds.footstep, kind.sounds.dig, kind.sounds.dug, kind.sounds.place})
        if (sound) check(*sound);
}

void MediaCheck::check(const Sound& sound) {
    if (!sound.name.empty()) check_file(sound.name + ".wav");
}

void MediaCheck::check_image(std::string_view expression) {
    // One expression may name several files, and each is looked up by itself.
    for (const std::string& name : image::files(expression)) check_file(name);
}

void MediaCheck::check_file(const std::string& name) {
    if (known_.insert(name).second) log_.info("There is no media file ", name);
}

}  // namespace ostwyn
