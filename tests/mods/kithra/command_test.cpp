/*
 * Sends chat commands to the character package and compares the replies, the log and the resulting
 * state. Many checks are tables whose rows run in order against one game, so a row relies on what
 * the rows before it left behind. The later tests cover skins: which images a command accepts,
 * what is saved, and what happens when a stored skin is not acceptable.
 */
#include "tests/mods/kithra/characters.h"

namespace ostwyn {
namespace {

using KithraCommand = Characters;

TEST_F(KithraCommand, AnswersEachCallerAsTheirRightsAllow) {
    auto ann = join("ann"), bob = join("bob"), root = join("root", {"server_admin"});
    create(ann, "info", "Ida");
    const struct {
        // Replies and log lines that a row leaves out are empty, and the test insists on that. A
        // refused command is thus mostly expected to pass in silence.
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
    // Clears the lines that creating Ida wrote, so the first row starts with an empty log.
    logged();
    // The position given to `setpos` is raised by one, from 2.5 to 3.5, and `getpos` reports it as
    // 2.5 again, with the others cut down to tenths: 1.25 to 1.2 and -0.04 to -0.1. The rows
    // around `clear` show that a character without its object can be reloaded but not saved or
    // located.
    for (const auto& [caller, line, replies, log] : cases) {
        SCOPED_TRACE(concat(caller.name(), ": ", line));
        EXPECT_EQ(caller.say(concat("/kithra ", line)), replies);
        EXPECT_EQ(logged(), log);
    }
    // The last rows deleted Ida, so neither her object, her name tag nor her file may remain.
    EXPECT_THAT(engine().objects.entities(), IsEmpty());
    EXPECT_FALSE(world_file("npc_data/Ida.npc"));
}

TEST_F(KithraCommand, LoadMovesTheHomeAndSavesItASecondLater) {
    auto ann = join("ann");
    create(ann, "info", "Ida");
    logged();
    ann.say("/kithra load Ida here");
    // The new home is written only after a delay, so the file is read once this second has passed.
    step(1);
    EXPECT_THAT(logged(), ElementsAre("ann loads NPC Ida at (0,1.5,-2)"));
    EXPECT_EQ(file("Ida.npc")["origin"]["pos"].point(), (Vec3{0, 1.5, -2}));
    // The two objects are Ida and her name tag. More would mean that the pair from before the load
    // was left standing.
    EXPECT_THAT(engine().objects.entities(), SizeIs(2));
}

struct Wardrobe : kithra::Skins {
    explicit Wardrobe(Engine&) {}
    std::vector<std::string> skin_names() const override {
        // The names are of two sorts, as only those of characters may be picked at random.
        return {"player_1", "character_7", "character_9", "player_2"};
    }
};

/// An image expression that made every page that saw it compose a picture of 20132 by 20014 pixels.
constexpr std::string_view huge = "at(20000,20000,kithra_tag_bg.png)";

TEST_F(KithraCommand, SetskinTakesOnlyAnImageThatTheGameServes) {
    // Of the skins package's character skins, only this one has its image.
    write_package_file("skins/media/character_7.png", "");
    // This skin has an image but belongs to a player. With character_9 lacking an image,
    // character_7 is the only choice left, and the outcome of `random` is certain.
    write_package_file("skins/media/player_1.png", "");
    packages.insert(packages.begin(), package<Wardrobe>("skins"));
    auto ann = join("ann"), bob = join("bob");
    const Object ida = create(ann, "info", "Ida");
    const auto refused = [](std::string_view skin) { return Lines{concat("Unknown skin ", skin)}; };
    const struct {
        TestPlayer& caller;
        std::string skin;
        Lines replies;
        const char* worn;
    } cases[] = {
        {ann, "random", {}, "character_7.png"},
        {ann, "kithra_skin_deco.png", {}, "kithra_skin_deco.png"},
        {ann, std::string(huge), refused(huge), "kithra_skin_deco.png"},
        {ann, "default_stone.png^default_dirt.png", refused("default_stone.png^default_dirt.png"),
         "kithra_skin_deco.png"},
        {ann, "no_such_skin.png", refused("no_such_skin.png"), "kithra_skin_deco.png"},
        {ann, "../default/media/character.png", refused("../default/media/character.png"),
         "kithra_skin_deco.png"},
        {ann, "character", refused("character"), "kithra_skin_deco.png"},
        {bob, "character.png", {}, "kithra_skin_deco.png"},
        {bob, std::string(huge), {}, "kithra_skin_deco.png"},
        {ann, "character.png", {}, "character.png"},
    };
    for (const auto& [caller, skin, replies, worn] : cases) {
        SCOPED_TRACE(concat(caller.name(), ": ", skin));
        EXPECT_EQ(caller.say(concat("/kithra setskin Ida ", skin)), replies);
        // A refused or ignored command must leave the skin from the row before. Bob is not the
        // owner, so even his valid image changes nothing and he gets no reply.
        EXPECT_THAT(ida.appearance().textures, ElementsAre(worn));
    }
    ann.say("/kithra save Ida");
    EXPECT_EQ(file("Ida.npc")["properties"]["textures"], Value::list_of(Lines{"character.png"}));
    // The skin has to survive in the stored object as well as in the file checked above.
    restart();
    join("ann");
    EXPECT_THAT(npc("Ida").appearance().textures, ElementsAre("character.png"));
}

TEST_F(KithraCommand, ACharacterStoredWithAnExpressionForItsSkinComesBackInItsOwn) {
    auto ann = join("ann");
    create(ann, "info", "Ida");
    create(ann, "guard", "Gus", on_floor + Pos{3, 0, 0});
    // As an older game stored any word that its owner gave: in the file of one, in the stored object of the
    // other.
    Value ida = file("Ida.npc");
    ida.set("properties", Value::Table{{"textures", Value::list_of(Lines{std::string(huge)})}});
    write_world_file("npc_data/Ida.npc", serialize(ida));
    // Calling `set_skin` directly goes round the check that the chat command makes, so the
    // expression ends up in Gus's stored object.
    loaded<kithra::Kithra>().get_npc_entity("Gus")->set_skin(std::string(huge));
    logged();

    const auto wears_its_own = [](std::string_view name) {
        return concat("NPC ", name, " wears its own skin again, for the stored one is no image of the game");
    };
    ann.say("/kithra reload Ida");
    // The skin is replaced while the character loads, so this line comes before the one about the
    // reload.
    EXPECT_THAT(logged(), ElementsAre(wears_its_own("Ida"), "ann reloads NPC Ida"));
    EXPECT_THAT(npc("Ida").appearance().textures, ElementsAre("kithra_skin_info.png"));
    restart();
    join("ann");
    step(0.6);
    // Ida is not reported again, because her object already wore her own skin when the game
    // stopped.
    EXPECT_THAT(logged(), ElementsAre(wears_its_own("Gus")));
    // A guard's own look has three images, and the whole set comes back, not just the first.
    EXPECT_THAT(npc("Gus").appearance().textures,
                ElementsAre("character.png", "kithra_skin_armor.png", "default_tool_steelsword.png"));
}

}  // namespace
}  // namespace ostwyn
