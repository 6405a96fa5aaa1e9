/*
 * Small patterns are drawn into cleared space, a Brannok command is run on them, and the nodes
 * found afterwards are compared with a drawn result or a count. Operations adds the drawing
 * helpers to Editor and numbers nodes through param2, so that each can be told apart after a move
 * or a turn. Other tests place containers with contents or planks at the world's edge, and the
 * Shapes tests check cylinders and spirals against cell counts and a walked path.
 */
#include "tests/mods/brannok/editor.h"

namespace ostwyn {
namespace {

/// Pictures of one layer from `far` on: a row for each z, and for each x a node's param2, or "." for air.
struct Operations : Editor {
    Operations() : Editor({"default", "bones", "brannok"}) {}

    // Two columns and one row more than the 3 by 2 drawing, so that copies and turned boxes show.
    // What lands at a lower x or at another height is not seen.
    static constexpr Area canvas{far, far + Pos{4, 0, 2}};

    // Rows must be of equal length and hold digits only, since each character minus '0' becomes
    // param2. Clearing five cells on every side of far removes the previous result. The higher
    // corner is given as position 1, so a command that expects sorted corners fails here.
    void draw_and_select(const Lines& rows) {
        fill(Area::around(far, 5), "air");
        const Pos span{static_cast<int>(rows[0].size()) - 1, 0, static_cast<int>(rows.size()) - 1};
        for (const Pos at : Area{{}, span}) set_node(far + at, "default:wood", rows[at.z][at.x] - '0');
        select(far + span, far);
    }

    Lines picture() {
        Lines rows(3);
        // Appending relies on the area being walked with x rising within each z.
        for (const Pos pos : canvas)
            rows[pos.z - far.z] += name_at(pos) == "air" ? "." : concat(node_at(pos).param2);
        return rows;
    }
};

TEST_F(Operations, RearrangeABoxWhoseSidesDiffer) {
    // //flip x reports 4 because the middle column stays where it is. 540 degrees acts as 180.
    // After //rotate x 90 the box is two high, so just the row 456 is left in the drawn layer;
    // //rotate z 90 likewise leaves 1 and 4.
    const struct {
        const char *line, *reply;
        Lines result;
    } cases[] = {
        {"//copy x 1", "6 nodes copied", {"1123.", "4456.", "....."}},
        {"//move z 1", "6 nodes moved", {".....", "123..", "456.."}},
        {"//move x -1", "6 nodes moved", {"23...", "56...", "....."}},
        {"//move x 0", "6 nodes moved", {"123..", "456..", "....."}},
        {"//stack x 1", "6 nodes stacked", {"12312", "45645", "....."}},
        {"//flip x", "4 nodes flipped", {"321..", "654..", "....."}},
        {"//transpose x z", "6 nodes transposed", {"14...", "25...", "36..."}},
        {"//transpose z x", "6 nodes transposed", {"14...", "25...", "36..."}},
        {"//rotate y 90", "6 nodes rotated", {"36...", "25...", "14..."}},
        {"//rotate y 540", "6 nodes rotated", {"654..", "321..", "....."}},
        {"//rotate y -90", "6 nodes rotated", {"41...", "52...", "63..."}},
        {"//rotate y 360", "6 nodes rotated", {"123..", "456..", "....."}},
        {"//rotate x 90", "6 nodes rotated", {"456..", ".....", "....."}},
        {"//rotate z 90", "6 nodes rotated", {"1....", "4....", "....."}},
        {"//replace wood stone", "6 nodes replaced", {"000..", "000..", "....."}},
        {"//dig", "6 nodes dug", {".....", ".....", "....."}},
    };
    for (const auto& [line, reply, result] : cases) {
        // Each command changes the nodes and may move the selection, so both are set anew for each
        // case.
        draw_and_select({"123", "456"});
        EXPECT_EQ(run(line), reply);
        EXPECT_EQ(picture(), result) << line;
    }
}

TEST_F(Operations, LoadWhatTheyTouch) {
    select(far.below(10), far.below(9));
    EXPECT_EQ(run("//copy x 200"), "2 nodes copied");
    select(far, far + Pos{0, 0, 1});
    EXPECT_EQ(run("//set wood"), "2 nodes set");
    EXPECT_EQ(run("//stack z -60"), "2 nodes stacked");
    // The original and 60 copies make 61 * 2 = 122 planks, from z - 120 to z + 1, while the reply
    // counts just the 2 selected.
    EXPECT_EQ(count_nodes({far - Pos{0, 0, 130}, far + Pos{0, 0, 9}}, "default:wood"), 122);
    EXPECT_EQ(run("//move x -200"), "2 nodes moved");
    EXPECT_EQ(name_at(far - Pos{200, 0, 0}), "default:wood");
}

TEST_F(Operations, RefuseToCarryNodesBeyondTheWorldsEdge) {
    // Ten planks along x, each with its place in param2, end next to the world's last cell along x, and lie
    // five cells from the last along z.
    const Pos first{world_limit - 10, 10, world_limit - 5};
    // The second area starts at the sixth plank and ends four cells past the limit. Its commands
    // are refused for where they start, even //move x -5, whose target lies inside.
    const Area row{first, first + Pos{9, 0, 0}}, reaching{row.shifted({5, 0, 0})};
    const auto planks_stay = [&](std::string_view line) {
        EXPECT_EQ(count_nodes(reaching.joined(row), "default:wood"), 10) << line;
        for (const Pos pos : row) EXPECT_EQ(node_at(pos).param2, pos.x - first.x) << line;
    };
    for (const Pos pos : row) set_node(pos, "default:wood", pos.x - first.x);

    // For row it is the target that sticks out: turned onto z, ten planks would end at world_limit
    // + 4. With 2147483647 the target coordinate does not fit in a 32-bit int, and a sum that
    // wrapped round could pass for a place inside.
    const struct {
        Area selected;
        const char* line;
    } cases[] = {
        {row, "//move x 5"},          {row, "//copy x 5"},        {row, "//stack x 1"},
        {row, "//copy x 2147483647"}, {row, "//transpose x z"},   {row, "//rotate y 90"},
        {row, "//rotate y -90"},      {reaching, "//move x -5"},  {reaching, "//flip x"},
        {reaching, "//rotate y 180"}, {reaching, "//stack x -1"},
    };
    for (const auto& [selected, line] : cases) {
        select(selected.max, selected.min);
        EXPECT_EQ(run(line), "Brannok region would reach beyond the world's limits") << line;
        planks_stay(line);
        // A refusal leaves the corners as they were given, the higher one first.
        EXPECT_EQ(loaded<brannok::Brannok>().pos1.at("ann"), selected.max) << line;
    }

    select(row.min, row.max);
    EXPECT_EQ(run("//move x 1"), "10 nodes moved");
    EXPECT_EQ(count_nodes(row.shifted({1, 0, 0}), "default:wood"), 10);
    // The limit itself is still inside: the plank with param2 9 moves from world_limit - 1 onto
    // it.
    EXPECT_EQ(node_at({world_limit, 10, first.z}).param2, 9);
}

TEST_F(Operations, CopyOntoItselfGivesUpOnlyWhatItReplaces) {
    const auto bones_with_a_diamond = [&](Pos pos) {
        set_node(pos, "bones:bones");
        meta_at(pos).list("main").resize(32);
        meta_at(pos).list("main").set(0, {"default:diamond", 1});
    };
    const Area row{on_floor + Pos{-2, 0, 0}, on_floor + Pos{3, 0, 0}};
    // Copying cells 0 and 1 on by 1 fills 1 and 2, so 0, 1 and 2 end with a diamond each, and the
    // bones at 1, being part of the source, spill nothing. Bones already at 2 are outside the
    // source, so their diamond falls to the ground.
    const struct {
        const char* line;
        std::vector<int> bones_beyond;
        int in_bones, on_the_ground;
    } cases[] = {
        {"//copy x 1", {}, 3, 0},
        {"//copy x -1", {}, 3, 0},
        {"//copy x 1", {2}, 3, 1},
        {"//stack x 1", {2, 3}, 4, 2},
    };
    for (const auto& [line, bones_beyond, in_bones, on_the_ground] : cases) {
        fill(row, "air");
        for (const int x : {0, 1}) bones_with_a_diamond(on_floor + Pos{x, 0, 0});
        for (const int x : bones_beyond) bones_with_a_diamond(on_floor + Pos{x, 0, 0});
        select(on_floor, on_floor + Pos{1, 0, 0});
        // Diamonds dropped in earlier cases may still lie there, so the difference is what counts.
        const int dropped_before = dropped()["default:diamond"];

        EXPECT_THAT(run(line), StartsWith("2 nodes ")) << line;
        int kept = 0;
        for (const Pos pos : row)
            if (name_at(pos) == "bones:bones") kept += meta_at(pos).list("main").count("default:diamond");
        EXPECT_EQ(kept, in_bones) << line;
        EXPECT_EQ(dropped()["default:diamond"] - dropped_before, on_the_ground) << line;
    }
}

TEST_F(Operations, CarryContentsAlongWithoutSpillingThem) {
    for (const std::string kind : {"default:chest", "bones:bones"}) {
        select(on_floor, on_floor);
        run("//set " + kind);
        meta_at(on_floor).list("main").resize(32);
        meta_at(on_floor).list("main").set(0, {"default:wood", 5});
        select(on_floor, on_floor + Pos{2, 0, 1});
        // Relative to on_floor, the container goes to (0,1,0), is copied onto itself, is flipped
        // to (2,1,0), and ends at (1,1,2) when the turn makes the 3 by 2 box 2 by 3.
        for (const char* line : {"//move y 1", "//copy y 0", "//flip x", "//rotate y 270"}) run(line);

        const Pos arrived = on_floor + Pos{1, 1, 2};
        EXPECT_EQ(name_at(arrived), kind);
        EXPECT_EQ(meta_at(arrived).list("main").count("default:wood"), 5);
        EXPECT_THAT(dropped(), IsEmpty());
        set_node(arrived, "air");
    }
}

using Shapes = Editor;

TEST_F(Shapes, CylindersCountEachCellOnce) {
    const int hollow[] = {1, 4, 12, 16, 24, 28, 32}, filled[] = {1, 5, 21, 37, 61, 97, 129};
    select(far, far);
    for (int radius = 0; radius <= 6; ++radius)
        for (const auto& [command, cells] :
             {std::pair("//hollowcylinder", hollow[radius]), {"//cylinder", filled[radius]}}) {
            fill(Area::around(far, 8), "air");
            EXPECT_EQ(run(concat(command, " x -3 ", radius, " wood")), concat(3 * cells, " nodes added"));
            // A length of -3 runs from far itself back to x - 2. Finding as many nodes as the
            // reply claims shows that no cell was counted twice: filled radius 1 gives 3 * 5 = 15.
            EXPECT_EQ(count_nodes({far - Pos{2, 8, 8}, far + Pos{0, 8, 8}}, "default:wood"), 3 * cells);
        }
    EXPECT_EQ(run("//cylinder y 0 5 wood"), "0 nodes added");
}

TEST_F(Shapes, SpiralsWindOutFromTheirCentre) {
    select(far, far);
    for (int size = 1; size <= 6; ++size) {
        fill(Area::around(far, 40), "air");
        // The digits next to the node name are the size; the text before them is passed over, the
        // minus sign included.
        EXPECT_EQ(run(concat("//spiral abc 9 -", size, " wood")), concat(size * size, " nodes changed"));

        const Pos headings[] = {{0, -1, -1}, {1, 0, -1}, {0, 1, -1}, {-1, 0, -1}};
        // The walk starts at the centre in the last layer, and each step goes one layer back
        // toward far, on legs of 1, 1, 2, 2, 3 steps and so on. For size 2 it visits (-1,0,3),
        // (-1,-1,2), (0,-1,1) and (0,0,0).
        Pos at = far + Pos{-(size / 2), -((size - 1) / 2), size * size - 1};
        for (int leg = 0; at.z >= far.z; ++leg)
            for (int step = 0; step <= leg / 2 && at.z >= far.z; ++step, at = at + headings[leg % 4])
                ASSERT_EQ(name_at(at), "default:wood") << "size " << size << " at " << pos_text(at - far);
    }
}

}  // namespace
}  // namespace ostwyn
