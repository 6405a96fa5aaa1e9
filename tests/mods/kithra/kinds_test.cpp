/*
 * Plays through the info, deco and guard characters of kithra the way players would meet them. Ann
 * creates and owns each character, and a right click opens its screen, which must happen before
 * fields are submitted to it. Time is then stepped forward, and the character's place, movement
 * and looks, or the players' health, are compared with what the settings ask for. The fixture
 * aliases only give the tests their group names.
 */
#include "tests/mods/kithra/characters.h"

namespace ostwyn {
namespace {

using Informers = Characters;

TEST_F(Informers, PageThroughTheTextThatOnlyTheOwnerWrites) {
    auto ann = join("ann"), bob = join("bob");
    const Object ida = create(ann, "info", "kithra_Ida");
    std::string text;
    // Twelve of these entries show on a page and the empty lines between them make no labels, so
    // 24 fill exactly two pages and the second starts at 13. Brackets and semicolons must come
    // through as plain text.
    for (int line = 1; line <= 24; ++line) text += concat("[", line, "];\n\n");
    ann.right_click(ida);
    ann.press("page_1", {{"infotext", text}});
    EXPECT_THAT(ann.labels(), SizeIs(12));

    bob.right_click(ida);
    EXPECT_THAT(bob.heard(), ElementsAre("kithra_Ida"));
    EXPECT_THAT(bob.buttons(), ElementsAre("page_2", ""));
    // Bob is not the owner, so the text he sends along must be ignored, and his extra page_0 must
    // not win over page_2.
    bob.press("page_2", {{"infotext", "defaced"}, {"page_0", ""}});
    EXPECT_EQ(bob.labels().at(0), "[13];");
    // A full page offers the next one, even when that one is empty.
    EXPECT_THAT(bob.buttons(), ElementsAre("page_1", "page_3", ""));
    bob.press("page_3");
    EXPECT_THAT(bob.labels(), IsEmpty());
    EXPECT_THAT(bob.buttons(), ElementsAre("page_2", ""));
}

using Decoratives = Characters;

TEST_F(Decoratives, GreetPoseAndFollowTheNearestPlayer) {
    auto ann = join("ann"), bob = join("bob");
    const Object dora = create(ann, "deco", "Dora");
    bob.right_click(dora);
    EXPECT_THAT(bob.labels(), ElementsAre("Hello, my name is Dora"));
    bob.leave();

    ann.right_click(dora);
    ann.submit({{"anim_stop", "Sit"}});
    ann.submit({{"anim_stop", "Dance"}, {"follow_players", "true"}});
    // Too far off for Dora to set out, so she is still at home after five seconds. The later spot
    // at {10, 0.5, 10} is near enough to draw her.
    ann.stand_at({25, 0.5, 25});
    step(5);
    EXPECT_EQ(dora.position(), home);
    EXPECT_EQ(dora.animation(), (Animation{{81, 160}, 12}));

    ann.stand_at({10, 0.5, 10});
    EXPECT_TRUE(step_until([&] { return distance(dora.position(), ann.position()) < 5; }, 60));
    // The wait above ends once she is within 5 nodes, when she may still be walking, so she gets
    // three more seconds to stop.
    step(3);
    EXPECT_EQ(dora.velocity().horizontal_length(), 0);
}

TEST_F(Decoratives, WanderWhenTheirOwnerLetsThem) {
    auto ann = join("ann");
    const Object dora = create(ann, "deco", "Dora");
    ann.right_click(dora);
    ann.submit({{"free_roaming", "true"}});
    ann.stand_at({40, 0.5, 0});
    EXPECT_TRUE(step_until([&] { return distance(dora.position(), home) > 3; }, 60));
}

TEST_F(Decoratives, ReadSwitchesThatOlderWorldsStoredAsFlags) {
    auto ann = join("ann");
    create(ann, "deco", "Dora");
    Value stored = file("Dora.npc");
    // The file gets booleans here, while the live record must hold the strings "true" and "false"
    // after the reload.
    stored.set("metadata", Value::Table{{"follow_players", true}, {"free_roaming", false}});
    write_world_file("npc_data/Dora.npc", serialize(stored));
    ann.say("/kithra reload Dora");
    step(0.6);
    const Value metadata = npc("Dora").entity<kithra::Npc>()->record().metadata;
    EXPECT_EQ(metadata["follow_players"], "true");
    EXPECT_EQ(metadata["free_roaming"], "false");
}

TEST_F(Decoratives, SteerClearOfAllButWhomTheyFollowAndSwimUp) {
    auto ann = join("ann"), bob = join("bob");
    // Off the world's axes, where a character that has just come to life would take itself for stuck.
    ann.right_click(create(ann, "deco", "Dora", {1, 1, 1}));
    ann.submit({{"follow_players", "true"}});
    ann.say("/kithra save Dora");
    const auto turns_away = [&] {
        ann.say("/kithra reload Dora");
        step(1.1);
        const Vec3 stride = npc("Dora").velocity();
        // Whoever she follows stands straight ahead along +z. A stride of {0, 0, 2} goes there and
        // gives false, while {2, 0, 0} or {0, 0, -2} gives true.
        return std::abs(stride.x) > stride.z;
    };

    ann.stand_at({1, 0.5, 6.5});
    // The nametag riding on Ann must not count as an obstacle. Bob, half a node behind her, does,
    // and Dora turns away until he has left.
    engine().objects.spawn("kithra:nametag", ann.position()).attach_to(engine().players.find("ann"), {});
    bob.stand_at({1, 0.5, 7});
    EXPECT_TRUE(turns_away());
    bob.leave();
    EXPECT_FALSE(turns_away());

    // Ann moves back so that the way to her crosses z 3 to 9, where the floor becomes first a pit
    // and then lava.
    ann.stand_at({1, 0.5, 20});
    for (const char* hazard : {"air", "default:lava_source"}) {
        fill({{-2, -5, 3}, {2, 0, 9}}, hazard);
        EXPECT_TRUE(turns_away()) << hazard;
    }

    fill({{-8, 1, -8}, {8, 3, 1}}, "default:water_source");
    EXPECT_TRUE(step_until([&] { return npc("Dora").velocity().y == 3; }, 1.1));
}

struct Guards : Characters {
    Guards() {
        configure("enable_damage", "true");
        add_package("mobs", [](Engine& engine) {
            for (const char* kind : {"mobs:oerkki", "mobs:sheep"}) engine.objects.register_entity(kind, {});
        });
    }

    Object creature(std::string_view kind, Vec3 position) {
        const Object object = engine().objects.spawn(kind, position);
        object.set_armour({{"fleshy", 100}});
        return object;
    }
};

TEST_F(Guards, KillListedCreaturesAndReturnToTheirPost) {
    auto ann = join("ann"), bob = join("bob");
    const Object gus = create(ann, "guard", "Gus");
    // Both of these must be spared, the sheep because its kind is not listed and the oerkki
    // because it is too high up. Bob is spared too, as attacks on players are not switched on.
    const Object sheep = creature("mobs:sheep", {1, 1, 0}), overhead = creature("mobs:oerkki", {0, 9, 0});
    const Object foe = creature("mobs:oerkki", {5, 1, 0});

    EXPECT_TRUE(step_until([&] { return !foe; }, 8));
    EXPECT_NE(gus.position(), home);
    step(6);
    EXPECT_EQ(gus.position(), home);
    EXPECT_EQ(sheep.hp(), 10);
    EXPECT_EQ(overhead.hp(), 10);
    EXPECT_EQ(bob.hp(), max_health);
}

TEST_F(Guards, TakeTheFirstOfCreaturesThatAreAsFarInWholeNodes) {
    auto ann = join("ann");
    const Object gus = create(ann, "guard", "Gus");
    // 4.9 and 4.2 nodes from the guard: both count as 4.
    creature("mobs:oerkki", {0, 0.5, 4.8});
    creature("mobs:oerkki", {4.08, 0.5, 0});
    step(1.1);
    // The tie at 4 goes to the creature spawned first, the one along +z, although the other is
    // nearer.
    EXPECT_NEAR(yaw_direction(gus.yaw()).z, 1, 1e-9);
}

TEST_F(Guards, TakeOrdersFromTheOwnerAlone) {
    auto ann = join("ann"), bob = join("bob"), eve = join("eve");
    const Object gus = create(ann, "guard", "Gus");
    EXPECT_THAT(gus.appearance().textures,
                ElementsAre("character.png", "kithra_skin_armor.png", "default_tool_steelsword.png"));
    eve.right_click(gus);
    EXPECT_FALSE(eve.has_screen_open());

    ann.right_click(gus);
    // An unknown item and hidden armour both show the transparent texture. The list mixes a comma
    // and two blanks as separators, and bob must still be found in it.
    ann.submit({{"wielditem", "no:such"}, {"show_armor", "false"}, {"whitelist", "x,bob  y"}});
    EXPECT_THAT(gus.appearance().textures,
                ElementsAre("character.png", "kithra_trans.png", "kithra_trans.png"));
    ann.submit({{"attack_players", "true"}, {"follow_owner", "true"}});
    step(2);
    // Ann is spared as the owner and Bob by the whitelist, which the second submit left out and
    // which must therefore have been kept.
    EXPECT_THAT((std::vector{ann.hp(), bob.hp(), eve.hp()}), ElementsAre(20, 20, 18));

    eve.leave();
    ann.stand_at({12, 0.5, 0});
    step(6);
    const Vec3 post = gus.position();
    EXPECT_LE((post - ann.position()).horizontal_length(), 3);
    // This makes the spot where Gus now stands his post, so he stays there once Ann, whom he
    // followed, has gone.
    ann.press("origin");
    ann.leave();
    step(3);
    EXPECT_EQ(gus.position(), post);
    restart();
    join("bob");
    EXPECT_EQ(npc("Gus").position(), post);
}

}  // namespace
}  // namespace ostwyn
