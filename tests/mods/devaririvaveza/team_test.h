#pragma once

#include "mods/devaririvaveza/ctf/ctf.h"
#include "tests/support/game_test.h"

namespace ostwyn {

struct TeamTest : GameTest {
    /// Too far apart for their lands to touch.
    static constexpr Pos red_base{10, 1, -3}, blue_base{70, 1, 0};

    TeamTest() : GameTest(only({"default", "wool", "chat_filter", "ctf", "ctf_protect", "ctf_turret"})) {}

    ctf::Ctf& store() { return loaded<ctf::Ctf>(); }
    Value saved() { return deserialize(world_file("ctf.txt").value_or("")).value_or(Value()); }

    void define(const std::string& team) { store().team({.name = team, .add_team = true}); }
    /// Joins the game and the team, which is defined if it is new. Nobody is told.
    TestPlayer member(const std::string& name, const std::string& team) {
        define(team);
        store().add_user(team, {.name = name});
        return join(name);
    }
    TestPlayer owner(const std::string& name, const std::string& team) {
        TestPlayer player = member(name, team);
        store().player(name)->auth = true;
        return player;
    }

    static void plant(const TestPlayer& player, Pos pole) {
        player.stand_by(pole);
        player.place("ctf:flag", pole);
    }
    /// Gives what the player heard of it.
    static Lines punch(const TestPlayer& player, Pos pos) {
        player.stand_by(pos);
        player.heard();
        player.left_click(pos);
        return player.heard();
    }
    static void open_tab(const TestPlayer& player, std::string_view tab) {
        player.say("/team");
        player.press(tab);
    }

    /// As the file has it, from the top down.
    Lines board(std::string_view team) {
        const Value file = saved();
        Lines messages;
        for (const Value& post : file["teams"][team]["log"].list()) messages.push_back(*post["msg"].text());
        return messages;
    }
    /// As the file has them.
    std::vector<Pos> flags(std::string_view team) {
        const Value file = saved();
        std::vector<Pos> poles;
        for (const Value& flag : file["teams"][team]["flags"].list()) poles.push_back(*flag.pos());
        return poles;
    }
};

}  // namespace ostwyn
