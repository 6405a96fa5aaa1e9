/*
 * Checks how characters come into being, how they are handled, and how they survive in the world's
 * files. A spawner turns into a character once its placer gives a valid name, which writes a file
 * for the character and an entry in the index of names and owners. Later tests unload, restart,
 * load or delete characters and then compare the live objects with those files. The last ones
 * damage the index before the game starts and check where it is recovered from.
 */
#include "tests/mods/kithra/characters.h"

namespace ostwyn {
namespace {

using Spawners = Characters;

TEST_F(Spawners, OnlyThePlacerNamesOneAndTheNameMustBeValidAndFree) {
    auto ann = join("ann"), bob = join("bob");
    create(bob, "info", "Taken", {5, 1, 0});
    // Both players have to be near the spawner, so that a refusal is about who placed it and not
    // about distance.
    bob.stand_by(on_floor);
    ann.place("kithra:guard_npc_spawner", on_floor);
    EXPECT_EQ(meta_at(on_floor).hover_text(), "Guard NPC spawner");
    const auto answer_to = [&](const TestPlayer& player, const char* button, const char* name) {
        player.right_click(on_floor);
        player.press(button, {{"name", name}});
        return player.heard();
    };

    // The second name has 13 characters, one too many, as the twelve of "Twelve-long_" are
    // accepted further down. That name also shows that hyphen and underscore are allowed, while
    // spaces, other alphabets and path characters are not.
    for (const char* name : {"", "Thirteen_long", "two words", "Jörg", "../up"})
        EXPECT_THAT(answer_to(ann, "submit", name), ElementsAre("Error: Invalid NPC Name!")) << name;
    EXPECT_THAT(answer_to(ann, "submit", "Taken"), ElementsAre("Error: Name Already Taken!"));
    EXPECT_THAT(answer_to(ann, "cancel", "Fine"), IsEmpty());
    // Someone who did not place the spawner is ignored without a message, even with a valid name.
    EXPECT_THAT(answer_to(bob, "submit", "Fine"), IsEmpty());
    EXPECT_FALSE(npc("Fine"));

    answer_to(ann, "submit", "Twelve-long_");
    EXPECT_EQ(name_at(on_floor), "air");
    EXPECT_EQ(npc("Twelve-long_").position(), home);
    // The new character looks towards negative z, the side on which the players start.
    EXPECT_NEAR(yaw_direction(npc("Twelve-long_").yaw()).z, -1, 1e-9);
    EXPECT_EQ(serialize(file("index.txt")), R"({"Taken":"bob","Twelve-long_":"ann"})");
    const Value saved = file("Twelve-long_.npc");
    EXPECT_EQ(saved["name"], "kithra:guard_npc");
    EXPECT_EQ(saved["origin"]["pos"].point(), home);
    EXPECT_EQ(saved["animation"]["walk_mine_END"], 219);
    EXPECT_EQ(saved["metadata"]["wielditem"], "default:sword_steel");
    EXPECT_THAT(saved["properties"]["textures"].list(), SizeIs(3));
}

TEST_F(Spawners, APunchReturnsItToItsOwnerAndAnAdministratorsRemovesIt) {
    auto ann = join("ann"), bob = join("bob"), root = join("root", {"server_admin"});
    for (const auto& [puncher, left, received] : {std::tuple(bob, 1, 0), {ann, 0, 1}, {root, 0, 0}}) {
        // Clears the spawner that bob's punch leaves standing before the next round places its
        // own.
        set_node(on_floor, "air");
        ann.place("kithra:deco_npc_spawner", on_floor);
        puncher.left_click(on_floor);
        EXPECT_EQ(count_nodes({on_floor, on_floor}, "kithra:deco_npc_spawner"), left) << puncher.name();
        EXPECT_EQ(puncher.count("kithra:deco_npc_spawner"), received) << puncher.name();
    }
}

TEST_F(Spawners, ItStaysAndNothingIsLeftBehindWhenAFileCannotBeWritten) {
    auto ann = join("ann");
    ann.place("kithra:info_npc_spawner", on_floor);
    // The failures hit different stages. When the index cannot be written the character's own file
    // may already exist, and it has to be removed again.
    for (const auto& [name, complaint] :
         {std::pair("Ida.npc", "Failed to save NPC Ida"), {"index.txt", "Failed to add Ida to NPC index"}}) {
        ann.right_click(on_floor);
        EXPECT_THAT(with_unwritable(name,
                                    [&] {
                                        ann.press("submit", {{"name", "Ida"}});
                                    }),
                    Contains(complaint));
        // The spawner stays in place, which lets the second round try again on the same node.
        EXPECT_EQ(name_at(on_floor), "kithra:info_npc_spawner");
        EXPECT_THAT(engine().objects.entities(), IsEmpty());
        EXPECT_THAT(ann.say("/kithra list"), ElementsAre("NPC List: None"));
        EXPECT_FALSE(world_file("npc_data/Ida.npc"));
    }
}

TEST_F(Characters, WearTheirNameAndAreTurnedByAnyoneButMovedOnlyByTheOwner) {
    auto ann = join("ann"), bob = join("bob");
    const Object ida = create(ann, "info", "Ab7");
    const Object tag = entities("kithra:nametag").at(0);
    EXPECT_EQ(tag.parent(), ida);
    // The letters are drawn 11 pixels apart, at 49, 60 and 71. Capitals have a U before the letter
    // in the file name, so "A" and "a" do not share an image.
    EXPECT_THAT(tag.appearance().textures,
                ElementsAre("kithra_tag_bg.png^at(49,0,W_UA.png)^at(60,0,W_b.png)^at(71,0,W_7.png)"));

    // Standing at positive x decides the direction checked after the restart: a click turns Ida
    // towards the player who made it.
    bob.stand_at({2, 0.5, 0});
    bob.sneak();
    bob.right_click(ida);
    bob.left_click(ida);
    EXPECT_THAT(bob.heard(), IsEmpty());
    EXPECT_EQ(ida.position(), home);
    ann.sneak();
    // The owner's sneaking punch moves Ida by 0.1, away from ann's side. The same punch from bob
    // moved nothing.
    ann.left_click(ida);

    restart();
    join("ann");
    EXPECT_EQ(npc("Ab7").position(), (Vec3{0, 1.5, 0.1}));
    EXPECT_NEAR(yaw_direction(npc("Ab7").yaw()).x, 1, 1e-9);
    EXPECT_THAT(entities("kithra:nametag"), SizeIs(1));
}

TEST_F(Characters, SpellTheirNameTagsWithTheGameOwnLetterImagesAlone) {
    auto ann = join("ann");
    create(ann, "info", "Z_-09a");
    const std::vector<std::string> drawn =
        image::files(entities("kithra:nametag").at(0).appearance().textures.at(0));
    // Six characters and the background make seven images.
    EXPECT_THAT(drawn, SizeIs(7));
    for (const std::string& file : drawn) EXPECT_TRUE(loaded<kithra::Kithra>().is_served_image(file)) << file;
}

TEST_F(Characters, ObjectsThatAreNobodyDisappear) {
    join("ann");
    // Stored data with a name that the index does not know is rejected at once, so no object comes
    // back.
    EXPECT_FALSE(engine().objects.spawn("kithra:info_npc", home, R"({"npc_name":"Ida"})"));
    EXPECT_THAT(logged(), Contains("Removed unknown npc"));
    // Without any data the object gets a short time to be named. It is still there after 0.4
    // seconds and gone by 0.6.
    const Object blank = engine().objects.spawn("kithra:info_npc", home);
    step(0.4);
    EXPECT_TRUE(blank);
    step(0.2);
    EXPECT_FALSE(blank);
}

TEST_F(Characters, TheSettingsFileSwitchesFeaturesOff) {
    // The number 1 is not the boolean true, so the name tags are off here just as the other two
    // features are.
    set_conf("KITHRA_SHOW_IN_CREATIVE = false\nKITHRA_SHOW_NAMETAGS = 1\nKITHRA_DECO_FREE_ROAMING = false");
    auto ann = join("ann");
    ann.right_click(create(ann, "deco", "Dora"));
    EXPECT_THAT(ann.screen().all<ui::Checkbox>(), SizeIs(1));
    // The choice is sent although the screen no longer offers it, and Dora must stay where she is.
    ann.submit({{"free_roaming", "true"}});
    step(5);
    EXPECT_EQ(npc("Dora").position(), home);
    EXPECT_THAT(entities("kithra:nametag"), IsEmpty());
    EXPECT_EQ(engine().items.kind("kithra:deco_npc_spawner").group("not_in_creative_inventory"), 1);
}

using Persistence = Characters;

TEST_F(Persistence, AStoredCopyComesBackUnlessItsNameWasLoadedElsewhereOrDeleted) {
    auto root = join("root", {"server_admin"});
    int x = 0;
    for (const char* name : {"Kept", "Moved", "Deleted", "Reused"})
        create(root, "info", name, {x += 2, 1, 0});
    // Going this far away unloads the characters, so from here on they exist only as stored copies
    // and files.
    travel(root, far_away);
    ASSERT_THAT(engine().objects.entities(), IsEmpty());
    restart();

    root = rejoin("root");
    // "Here" is the far place where root left the game. The stored copies near the start are not
    // loaded at this point, so each must find out that it is outdated when root returns.
    root.say("/kithra load Moved here");
    root.say("/kithra delete Deleted");
    root.say("/kithra delete Reused");
    // The name is in use again but belongs to a different character. The old copy must not pass
    // for the new one.
    ASSERT_TRUE(create(root, "info", "Reused", {505, 1, 0}));
    travel(root, start_position);
    EXPECT_THAT(entities("kithra:info_npc"), ElementsAre(npc("Kept")));
    EXPECT_THAT(entities("kithra:nametag"), SizeIs(1));
    travel(root, far_away);
    EXPECT_THAT(entities("kithra:info_npc"), UnorderedElementsAre(npc("Moved"), npc("Reused")));
}

TEST_F(Persistence, AFailedLoadLeavesTheLiveCharacter) {
    auto ann = join("ann");
    const Object ida = create(ann, "info", "Ida");
    // This position lies outside the world, which is the first of three failures. The others are a
    // file that names no kind and one that names an object that is not a character.
    ann.say("/kithra load Ida (99999,0,0)");
    Value of_another_kind = file("Ida.npc");
    of_another_kind.set("name", "dropped_item");
    for (const std::string& content : {std::string(R"({"owner":"ann"})"), serialize(of_another_kind)}) {
        write_world_file("npc_data/Ida.npc", content);
        EXPECT_THAT(ann.say("/kithra reload Ida"), ElementsAre("Unable to reload Ida"));
    }
    EXPECT_EQ(errors(), Lines(3, "Failed to load Ida"));
    // The comparison is with the object from the start, so a replacement of the same name would
    // not do.
    EXPECT_THAT(entities("kithra:info_npc"), ElementsAre(ida));
}

TEST_F(Persistence, AnUnreadableIndexIsRebuiltFromTheCharacterFiles) {
    // Both files are written before the first join starts the game, so the index is already broken
    // when it is first read.
    write_world_file("npc_data/index.txt", "{\"Ida\":");
    write_world_file("npc_data/Ida.npc", R"({"name":"kithra:info_npc","owner":"ann"})");
    EXPECT_THAT(join("bob").say("/kithra list"), ElementsAre("NPC List: Ida"));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("set aside")));
    // The owner has to come from the character's file, as the broken index had none to give.
    EXPECT_EQ(file("index.txt")["Ida"], "ann");
    EXPECT_EQ(world_file("npc_data/index.txt.set-aside-1"), "{\"Ida\":");
}

TEST_F(Persistence, AnUnreadableIndexComesBackFromTheLastSave) {
    auto ann = join("ann");
    create(ann, "info", "Ida");
    // Stopping saves the world, which provides the copy that the index is restored from.
    stop();
    write_world_file("npc_data/index.txt", "{\"Ida\":");
    game();
    EXPECT_THAT(join("bob").say("/kithra list"), ElementsAre("NPC List: Ida"));
    EXPECT_THAT(errors(), Contains(HasSubstr("set aside")));
    // The saved copy has to be preferred, and rebuilding from the character files is left for when
    // there is none.
    EXPECT_THAT(logged(), Not(Contains(HasSubstr("rebuilt"))));
    EXPECT_EQ(file("index.txt")["Ida"], "ann");
}

}  // namespace
}  // namespace ostwyn
