/*
 * Shows a character's name as a separate entity attached to it, with a picture composed of one
 * image per letter. spawn_nametag letters the tag once, so a changed name or colour needs a new
 * tag. It returns the handle, which Npc keeps in order to remove the tag when the character
 * deactivates.
 */
#include <cctype>

#include "mods/kithra/kithra/modules.h"

namespace ostwyn::kithra {
namespace {

constexpr const char* background = "kithra_tag_bg.png";
constexpr int background_width = 132, letter_width = 11;
constexpr Vec3 above_head{0, 12, 0};

/// A tag never comes back from storage: its character makes a new one.
class Nametag : public Entity {
    static constexpr std::string_view expired = "expired";

    void on_activate(std::string_view saved, double /*seconds_stored*/) override {
        // A tag from storage carries the mark and goes; otherwise the character would have two,
        // since Npc::come_back adds a new one.
        if (saved == expired) object.remove();
    }
    std::string saved_state() const override { return std::string(expired); }
};

/// Only the white letters are the game's own.
char letter_set(const Packages& packages, std::string_view colour) {
    if (colour.empty() || !packages.has("coloured_letters")) return 'W';
    const auto initial = static_cast<char>(std::toupper(static_cast<unsigned char>(colour.front())));
    // "red" gives R; "orange" begins with no letter of these sets and falls back to W.
    return std::string_view("RGBCYMW").find(initial) == std::string_view::npos ? 'W' : initial;
}

std::string lettered(std::string_view name, char set) {
    std::string picture = background;
    // Centres the name: 3 letters take 33 pixels and leave 99, so the first starts at 49.
    int x = (background_width - letter_width * static_cast<int>(name.size())) / 2;
    for (const char letter : name) {
        // Only the characters of a valid name have images: no other becomes part of the expression.
        const bool is_capital = letter >= 'A' && letter <= 'Z';
        if (is_plain_name(std::string_view(&letter, 1)))
            picture = image::overlay(picture,
                                     image::at(x, 0, concat(set, is_capital ? "_U" : "_", letter, ".png")));
        // Moves on for a skipped character too, which leaves a gap in its place.
        x += letter_width;
    }
    return picture;
}

}  // namespace

void register_nametag(Objects& objects) {
    objects.register_entity(std::string(nametag_kind),
                            {.appearance = {.textures = {background}, .size = {0.72, 0.12}},
                             .body = {.box = Box::cube(0)},
                             .make = behaviour<Nametag>()});
}

Object spawn_nametag(Engine& engine, const Object& bearer, std::string_view name, std::string_view colour) {
    const Object tag = engine.objects.spawn(nametag_kind, bearer.position());
    tag.attach_to(bearer, above_head);
    tag.set_textures({lettered(name, letter_set(engine.packages, colour))});
    return tag;
}

}  // namespace ostwyn::kithra
