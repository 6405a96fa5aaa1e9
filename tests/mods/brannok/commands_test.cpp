/*
 * Chat commands of the Brannok mod are sent as the player ann and their replies compared word for
 * word, many of them refusals. The tests choose positions as a player would, by command or punch,
 * or write them directly with select(), and then look at the reply, the markers or the nodes.
 * Selection and Commands are both Editor under another name, so each test starts with a game of
 * its own that ann has joined.
 */
#include "tests/mods/brannok/editor.h"

namespace ostwyn {
namespace {

using Selection = Editor;

TEST_F(Selection, IsSetByCommandOrByPunching) {
    EXPECT_THAT(join("bob").say("//pos1"), ElementsAre(HasSubstr("missing privileges: brannok")));
    // Coordinates are rounded down, not toward zero: -0.3 becomes -1, 1.5 becomes 1 and 2.9
    // becomes 2.
    ann.stand_at({-0.3, 1.5, 2.9});
    // The order matters. //spiral x is malformed, yet the reply is about the region, so the
    // selection is checked before the arguments. The punches below rely on //p set still waiting
    // for them: //reset clears the positions and the marker, but not that wait.
    expect_replies({{"//mark", "Brannok region marked"},
                    {"//pos2", "Brannok position 2 set to (-1,1,2)"},
                    {"//p get", "Brannok position 1 not set|Brannok position 2: (-1,1,2)"},
                    {"//spiral x", "No Brannok region selected"},
                    {"//p", "Unknown subcommand: "},
                    {"//p set", "Select positions by punching two nodes"},
                    {"//reset", "Brannok region reset"}});
    EXPECT_THAT(entities("brannok:pos2"), IsEmpty());

    ann.left_click(Pos{0, 0, 1});
    EXPECT_THAT(ann.heard(), ElementsAre("Brannok region position 1 set to (0,0,1)"));
    // One position is enough for //spiral but not for //volume.
    expect_replies({{"//volume", "No Brannok region selected"}, {"//spiral 0 stone", "0 nodes changed"}});
    ann.left_click(Pos{-2, 0, 2});
    // Both positions are taken by now, so this punch must add no message.
    ann.left_click(Pos{0, 0, 2});
    EXPECT_THAT(ann.heard(), ElementsAre("Brannok region position 2 set to (-2,0,2)"));
    // Both end cells count: x from -2 to 0 gives 3, y gives 1 and z from 1 to 2 gives 2.
    EXPECT_EQ(run("//volume"), "Current Brannok region has a volume of 6 nodes (3*1*2)");
}

TEST_F(Selection, MarkersFollowAMoveAndGoWhenPunchedOrRestored) {
    select(on_floor, on_floor);
    run("//mark");
    run("//move x 2");
    step(1);
    ASSERT_THAT(entities("brannok:pos1"), SizeIs(1));
    // //move takes the selection along, so the marker goes from x = 0 to x = 2.
    EXPECT_EQ(entities("brannok:pos2").at(0).position(), (Vec3{2, 1, 0}));

    ann.left_click(entities("brannok:pos1")[0]);
    EXPECT_THAT(entities("brannok:pos1"), IsEmpty());
    restart();
    rejoin("ann");
    step();
    EXPECT_THAT(entities("brannok:pos2"), IsEmpty());
}

TEST_F(Selection, APunchedMarkerClearsThePunchersEntryNotItsOwners) {
    auto bob = join("bob", {"brannok"});
    auto& brannok = loaded<brannok::Brannok>();
    select(on_floor, on_floor);
    brannok.pos1["bob"] = on_floor.above(3);
    run("//mark");
    bob.say("//mark");
    step();
    ASSERT_THAT(entities("brannok:pos1"), SizeIs(2));

    // The handle is taken before the click because the map entry outlives the entity: afterwards
    // the handle tests false while marker1 still has ann's key, and bob's key is gone although his
    // own marker still stands.
    const Object anns = brannok.marker1.at("ann");
    bob.left_click(anns);
    step();
    EXPECT_FALSE(anns);
    EXPECT_TRUE(brannok.marker1.contains("ann"));
    EXPECT_FALSE(brannok.marker1.contains("bob"));
    EXPECT_THAT(entities("brannok:pos1"), SizeIs(1));
}

using Commands = Editor;

TEST_F(Commands, RefuseWhatLacksTheirForm) {
    select(far, far);
    // The whole argument has to fit, so a trailing space, a fraction or a number beyond 32 bits is
    // refused. The reply repeats what follows the first space; for "//load " that start equals the
    // length, where substr returns an empty string instead of throwing.
    for (const std::string line : {"//replace a b c",
                                   "//copy x",
                                   "//copy w 1",
                                   "//copy x 1 ",
                                   "//copy x 1.5",
                                   "//copy x 99999999999",
                                   "//move x 2147483647",
                                   "//stack x +-1",
                                   "//flip x ",
                                   "//transpose x",
                                   "//rotate y",
                                   "//spiral 5a stone",
                                   "//spiral 5 stone ",
                                   "//cylinder x 1 -1 stone",
                                   "//hollowcylinder x 1 +1 stone",
                                   "//save ../a",
                                   "//save a/b",
                                   "//save a\\b",
                                   "//save a\tb",
                                   "//load "})
        EXPECT_EQ(run(line), "Invalid usage: " + line.substr(line.find(' ') + 1));
    // The search name is checked before the replacement, so of two unknown names cheese is
    // reported. //cylinder and //spiral repeat their whole argument, not just the name.
    expect_replies({{"//set", "Invalid node name: "},
                    {"//set stick", "Invalid node name: stick"},
                    {"//set ignore", "Invalid node name: ignore"},
                    {"//replace cheese wine", "Invalid search node name: cheese"},
                    {"//replace air wine", "Invalid replace node name: wine"},
                    {"//cylinder x 1 1 cheese", "Invalid node name: x 1 1 cheese"},
                    {"//spiral 1 cheese", "Invalid node name: 1 cheese"},
                    {"//transpose ? ?", "Invalid usage: axes are the same"},
                    {"//rotate y 45", "Invalid usage: angle must be multiple of 90"}});
}

TEST_F(Commands, FollowTheLookWithTiesToTheLaterAxis) {
    set_node(far, "default:wood");
    select(far, far);
    // The component of largest size picks the axis, and its sign is multiplied with the +5:
    // (-1,-1,0) ties x with y, goes to y and gives (0,-5,0). The four targets differ, so no case
    // can pass on a copy left by an earlier one.
    const std::pair<Vec3, Pos> cases[] = {{{0.2, 0.1, -1}, {0, 0, -5}},
                                          {{-1, -1, 0}, {0, -5, 0}},
                                          {{1, 1, 1}, {0, 0, 5}},
                                          {{-2, 1, 1}, {-5, 0, 0}}};
    for (const auto& [look, way] : cases) {
        ann.report_look(look);
        run("//copy ? +5");
        EXPECT_EQ(name_at(far + way), "default:wood") << pos_text(way);
    }
}

TEST_F(Commands, RefuseWhatIsTooLargeAndChangeNothing) {
    const auto expect_too_large = [&](std::initializer_list<const char*> lines) {
        for (const char* line : lines) EXPECT_EQ(run(line), "Brannok region too large") << line;
    };
    // Each side is 62001 cells long, about 2.4e14 cells in all, a count that does not fit in 32
    // bits.
    select({-31000, -31000, -31000}, {31000, 31000, 31000});
    expect_too_large({"//set air", "//replace stone air", "//dig", "//copy x 1", "//move x 1", "//flip x",
                      "//transpose x y", "//rotate y 180", "//stack x 1", "//save all"});
    EXPECT_EQ(run("//p get"),
              "Brannok position 1: (-31000,-31000,-31000)|Brannok position 2: (31000,31000,31000)");

    select(far, far);
    ann.report_look({-1, 0, 0});
    // Looking along -x reverses the sign of the amount, and -2147483648 has no positive
    // counterpart in a 32-bit int.
    expect_too_large({"//stack x 2147483647", "//stack ? -2147483648", "//spiral 2147483647 stone",
                      "//spiral 202 stone", "//cylinder ? -2147483648 0 stone",
                      "//cylinder y 1 2147483647 stone", "//cylinder y 1 2000 stone",
                      "//hollowcylinder y 1 40000 stone", "//cylinder y 100 40 chest"});
    // A refusal has to come before the map is loaded, not after.
    EXPECT_FALSE(engine().map.is_loaded(far));

    select({-32, -32, -32}, {47, 47, 47});
    expect_too_large({"//set chest", "//replace air chest"});
    // Fills the air in the 80*80*80 = 512000 cells, so that //dig meets a full box.
    run("//replace air wood");
    expect_too_large({"//dig"});
}

}  // namespace
}  // namespace ostwyn
