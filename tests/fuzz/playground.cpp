/*
 * Sets up a small game for the fuzzers and brings it back to a known state between inputs. tidy()
 * restores the players first, then removes characters, rebuilds the stage and clears the entities.
 * step() turns errors thrown by callbacks into findings, and say() holds back large edits.
 */
#include "tests/fuzz/playground.h"

#include <algorithm>
#include <utility>

#include "mods/kithra/kithra/kithra.h"
#include "mods/load_order.h"

namespace ostwyn {
namespace {

constexpr Vec3 start{0, 0.5, -2};

EngineOptions options_in(const std::filesystem::path& folder, bool creative) {
    EngineOptions options{.world_folder = folder, .mods_folder = OSTWYN_MODS_FOLDER, .flat = true};
    options.config.set("enable_damage", "true");
    options.config.set("creative_mode", creative ? "true" : "false");
    return options;
}

/// Short numbers make small edits and very long ones are refused. Those between may rightly take minutes.
bool is_large_edit(std::string_view line) {
    if (!line.starts_with("//") || line.starts_with("//rotate")) return false;
    std::string digits(line);
    // Signs become spaces too, so -50 counts as 50.
    std::ranges::replace_if(
        digits, [](char letter) { return letter < '0' || letter > '9'; }, ' ');
    // 12 passes, 13 to 999,999 is held back, and a number that cannot be parsed compares as not
    // large.
    return std::ranges::any_of(split(digits), [](const std::string& number) {
        const auto amount = parse_whole(number);
        return amount > 12 && amount < 1'000'000;
    });
}

}  // namespace

Playground::Playground(bool creative) : game(options_in(folder.path(), creative), load_order()) {}

void Playground::tidy() {
    // A player who left during the last input joins again.
    for (const auto& [player, name] : {std::pair{&ann, "ann"}, {&bob, "bob"}}) {
        *player = engine.players.find(name);
        if (!*player) *player = game.join(name, start, {});
        engine.players.respawn(*player);
        engine.screens.dismiss(*player);
        player->set_position(start);
        player->report_keys({});
        player->inventory().restore({});
    }
    for (const auto& [name, privilege] : engine.privileges.all()) engine.privileges.grant("ann", {name});

    say(ann, "//reset");
    auto& characters = engine.packages.get<kithra::Kithra>();
    // The name is copied, since deleting the character also removes the entry that holds it.
    while (!characters.get_index().empty())
        require(characters.delete_(std::string(characters.get_index().begin()->first)), "a character stays");

    engine.follow_players();
    engine.map.fill(stage, engine.map.make_node("air"));
    // The floor is the layer at height 0, just below the stage.
    engine.map.fill({stage.min.below(), {stage.max.x, 0, stage.max.z}}, engine.map.make_node("default:dirt"));
    for (const Object& entity : engine.objects.entities()) entity.remove();
}

void Playground::step() {
    engine.step();
    engine.settle();
    // The list is emptied as it is read, so no error is reported twice.
    for (const Happening& happened : std::exchange(game.happenings, {}))
        require(happened.label != "error" || !happened.text.starts_with("Error in "), happened.text);
}

void Playground::say(const Player& player, std::string_view line) {
    if (!is_large_edit(line)) engine.input.chat(player, line);
}

}  // namespace ostwyn
