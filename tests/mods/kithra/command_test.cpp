#include "tests/mods/kithra/characters.h"

namespace ostwyn {
namespace {

using KithraCommand = Characters;

TEST_F(KithraCommand, AnswersEachCallerAsTheirRightsAllow) {
    auto ann = join("ann"), bob = join("bob"), root = join("root", {"server_admin"});
    create(ann, "info", "Ida");
    const struct {
        TestPlayer& caller;
        const char* line;
        Lines replies, log;
    } cases[] = {
        {bob, "list", {"NPC List: Ida"}},
        {bob, "list Ida"},
        {bob, ""},
        {bob, "tell Ida a tale", {"You don't have permission to tell Ida things"}},
        {ann, "tell Ida a tale"},
        {bob, "setpos Ida here"},
        {ann, "setpos Ida no where", {"Invalid position no where"}},
        {ann, "setpos Ida (1.25, 2.5, -0.04)", {}, {"ann moves NPC Ida to (1.25,3.5,-0.04)"}},
        {ann, "setskin Ida random", {"Skins mod not found!"}},
        {bob, "save Ida"},
        {ann, "save Ida", {"Ida has been saved"}, {"ann saves NPC Ida"}},
        {bob, "clear Ida"},
        {ann, "clearobjects"},
        {ann, "delete Ida"},
        {root, "delete ../npc_data/Ida"},
        {bob, "getpos Ida", {"Ida located at (1.2,2.5,-0.1)"}},
        {ann, "clear Ida", {}, {"ann clears NPC Ida"}},
        {ann, "save Ida", {"Unable to save Ida"}},
        {bob, "reload Ida"},
        {bob, "getpos Ida", {"Unable to locate Ida"}},
        {ann, "reload Ida", {}, {"ann reloads NPC Ida"}},
        {root, "clearobjects", {}, {"root clears all NPC objects"}},
        {bob, "getpos Ida", {"Unable to locate Ida"}},
        {root, "loadobjects", {}, {"root reloads all NPC objects"}},
        {bob, "getpos Ida", {"Ida located at (1.2,2.5,-0.1)"}},
        {root, "delete Ida", {}, {"root deletes NPC Ida"}},
        {bob, "list", {"NPC List: None"}},
    };
    logged();
    for (const auto& [caller, line, replies, log] : cases) {
        SCOPED_TRACE(concat(caller.name(), ": ", line));
        EXPECT_EQ(caller.say(concat("/kithra ", line)), replies);
        EXPECT_EQ(logged(), log);
    }
    EXPECT_THAT(engine().objects.entities(), IsEmpty());
    EXPECT_FALSE(world_file("npc_data/Ida.npc"));
}

TEST_F(KithraCommand, LoadMovesTheHomeAndSavesItASecondLater) {
    auto ann = join("ann");
    create(ann, "info", "Ida");
    logged();
    ann.say("/kithra load Ida here");
    step(1);
    EXPECT_THAT(logged(), ElementsAre("ann loads NPC Ida at (0,1.5,-2)"));
    EXPECT_EQ(file("Ida.npc")["origin"]["pos"].point(), (Vec3{0, 1.5, -2}));
    EXPECT_THAT(engine().objects.entities(), SizeIs(2));
}

struct Wardrobe : kithra::Skins {
    explicit Wardrobe(Engine&) {}
    std::vector<std::string> skin_names() const override { return {"player_1", "character_7", "player_2"}; }
};

TEST_F(KithraCommand, SetskinDrawsFromTheCharacterSkins) {
    packages.insert(packages.begin(), package<Wardrobe>("skins"));
    auto ann = join("ann");
    const Object ida = create(ann, "info", "Ida");
    ann.say("/kithra setskin Ida random");
    EXPECT_THAT(ida.appearance().textures, ElementsAre("character_7.png"));
    ann.say("/kithra setskin Ida character.png");
    restart();
    join("ann");
    EXPECT_THAT(npc("Ida").appearance().textures, ElementsAre("character.png"));
}

}  // namespace
}  // namespace ostwyn
