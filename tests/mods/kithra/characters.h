/*
 * Gives the character tests a game with the `kithra` package and the steps they share: placing and
 * naming a spawner, finding a character by name, reading its files and making a file impossible to
 * write.
 */
#pragma once

#include "mods/kithra/kithra/kithra.h"
#include "tests/support/game_test.h"

namespace ostwyn {

struct Characters : GameTest {
    /// Where a character stands whose spawner was on the floor.
    static constexpr Vec3 home{0, 1.5, 0};
    static constexpr Vec3 far_away{500, 0.5, 0};

    explicit Characters(const std::vector<std::string>& names = {"default", "kithra"})
        : GameTest(only(names)) {}

    void set_conf(std::string_view text) { write_package_file("kithra/kithra/kithra.conf", text); }

    /// Places and names a spawner, and waits until the character is ready.
    Object create(const TestPlayer& owner, std::string_view kind, const std::string& name,
                  Pos pos = on_floor) {
        owner.stand_by(pos);
        owner.place(concat("kithra:", kind, "_npc_spawner"), pos);
        owner.right_click(pos);
        owner.press("submit", {{"name", name}});
        // A character without a name is removed after about half a second, so this wait also shows
        // that the naming took hold.
        step(0.6);
        return npc(name);
    }

    Object npc(std::string_view name) {
        const kithra::Npc* found = loaded<kithra::Kithra>().get_npc_entity(name);
        return found != nullptr ? found->object : Object();
    }

    Value file(std::string_view name) {
        // A missing file and an unreadable one both give nil. Tests that need the difference ask
        // `world_file`.
        return deserialize(world_file(concat("npc_data/", name)).value_or("")).value_or(Value());
    }

    void travel(const TestPlayer& player, Vec3 feet) {
        player.stand_at(feet);
        step(0.6);
    }

    /// Does something while the file cannot be written, and gives the errors.
    Lines with_unwritable(std::string_view name, const std::function<void()>& act) {
        const auto path = options.world_folder / "npc_data" / name, aside = folder.path() / "aside";
        const bool existed = std::filesystem::exists(path);
        if (existed) std::filesystem::rename(path, aside);
        // A folder under the file's name makes writing fail. The real file waits outside
        // `npc_data` and is put back afterwards.
        std::filesystem::create_directory(path);
        act();
        std::filesystem::remove(path);
        if (existed) std::filesystem::rename(aside, path);
        return errors();
    }

    static ui::TextList list_of(const TestPlayer& viewer) {
        return viewer.screen().all<ui::TextList>().at(0);
    }
};

}  // namespace ostwyn
