/*
 * Has a builder character put up a schematic and checks the order of its work, its pauses, and how
 * it pays for nodes. Tests may first replace the hut's schematic file, then `hire` creates the
 * builder Bo and chooses that file, and `order` presses buttons on his screen. Progress is read
 * from the metadata in his record, above all `building` and `index`. `PaidBuilders` repeats this
 * with the setting that makes him need materials.
 */
#include "mods/kithra/kithra/npcs/schematic.h"
#include "tests/mods/kithra/characters.h"

namespace ostwyn {
namespace {

struct Builders : Characters {
    /// The corner of the site of a builder at `home`.
    static constexpr Pos site{1, 1, 1};

    Builders() : Characters({"default", "doors", "stairs", "kithra"}) {}

    void set_schematic(const std::vector<std::pair<Pos, std::string>>& nodes) {
        // The list starts with an entry that has a name but no offset. Reading the schematic
        // yields only the entries after it.
        Value::List entries{Value::Table{{"name", "default:mese"}}};
        for (const auto& [offset, name] : nodes) {
            Value& entry = entries.emplace_back(offset);
            entry.set("name", name);
            entry.set("param1", 0);
            entry.set("param2", 0);
        }
        write_package_file("kithra/kithra/schems/basic_hut.yvk", serialize(entries));
    }

    /// The builder "Bo", with the hut chosen.
    void hire(const TestPlayer& owner) {
        owner.right_click(create(owner, "builder", "Bo"));
        // This picks the first row, and the hut is the only schematic in the list.
        owner.submit({{"schemlist", "CHG:1"}});
    }
    void click(const TestPlayer& player) {
        // The place is worked out from where Bo is now, since he walks while building. At home,
        // with his height at 1.5, this puts the player's feet on the floor at 0.5.
        player.stand_at(npc("Bo").position() + Vec3{0, -1, -1});
        player.right_click(npc("Bo"));
    }
    void order(const TestPlayer& player, std::string_view button) {
        click(player);
        player.press(button);
    }
    // The record is looked up at each call, because a restart or a reload gives Bo a new object.
    Value metadata() { return npc("Bo").entity<kithra::Npc>()->record().metadata; }
    bool comes_to_a_stop(double most_seconds = 10) {
        // Bo also stops when material is missing, so callers have to check what was built. The
        // condition holds at once if he was never started.
        return step_until([&] { return metadata()["building"] == false; }, most_seconds);
    }
};

TEST_F(Builders, BuildTheHutForAnyoneAndWalkHome) {
    auto ann = join("ann"), bob = join("bob");
    hire(ann);
    click(bob);
    EXPECT_THAT(bob.labels(), ElementsAre("Project: basic_hut"));
    EXPECT_THAT(list_of(bob).rows, Contains("Wooden Door (1)"));
    // The screen sends an empty `build_cancel` along with the start, and that must not cancel the
    // work. Bob then leaves, so the building has to go on without the player who ordered it.
    bob.press("build_start", {{"build_cancel", ""}});
    bob.leave();
    ASSERT_TRUE(comes_to_a_stop(300)) << serialize(metadata()) << pos_text(npc("Bo").position());

    const auto hut = kithra::read_schematic(loaded<kithra::Kithra>(), "basic_hut.yvk").value();
    for (const kithra::SchematicNode& node : hut)
        EXPECT_EQ(node_at(site + node.offset), engine().map.make_node(node.name, node.param2)) << node.name;
    // A finished project is cleared from the record, which is how it differs from one that merely
    // stopped.
    EXPECT_TRUE(metadata()["schematic"].is_nil());
    EXPECT_TRUE(step_until([&] { return npc("Bo").position() == home; }, 20))
        << pos_text(npc("Bo").position());

    ann.stand_by(site + Pos{3, 0, 1});
    // Using the lower half must switch the upper one too, so the two placed nodes work as one
    // door.
    ann.right_click(site + Pos{3, 0, 1});
    EXPECT_EQ(name_at(site + Pos{3, 1, 1}), "doors:door_wood_t_2");
}

TEST_F(Builders, GoLayerByLayerAndAlwaysToTheNearestNode) {
    const std::vector<Pos> order = {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {3, 0, 0}, {-3, 0, 0}, {0, 1, 0}};
    std::vector<std::pair<Pos, std::string>> nodes;
    // The file holds the nodes in a shuffled order, so the expected one can only come from
    // sorting. From {1, 0, 0} the next is {3, 0, 0} at distance 2, then {-3, 0, 0}. The node {0,
    // 1, 0} is nearer than both but comes last, for it lies one layer up.
    for (const int place : {5, 2, 4, 0, 3, 1}) nodes.emplace_back(order[place], "default:wood");
    set_schematic(nodes);

    std::vector<Pos> built;
    const auto read = kithra::read_schematic(loaded<kithra::Kithra>(), "basic_hut.yvk").value();
    for (const kithra::SchematicNode& node : read) built.push_back(node.offset);
    EXPECT_EQ(built, order);
    // Material is counted by the item that places a node, so the suffix for its orientation or
    // growth stage has to go.
    EXPECT_EQ(kithra::get_registered_nodename("stairs:slab_woodupside_down"), "stairs:slab_wood");
    EXPECT_EQ(kithra::get_registered_nodename("farming:wheat_8"), "farming:wheat");
}

TEST_F(Builders, ArePausedByTheOwnerARestartOrALoadAndResumeWhereTheyWere) {
    std::vector<std::pair<Pos, std::string>> floor;
    // The area has 2 by 3 = 6 nodes, enough to keep Bo from finishing before the last pause.
    for (const Pos offset : Area{{0, -1, 0}, {1, -1, 2}}) floor.emplace_back(offset, "default:wood");
    set_schematic(floor);
    auto ann = join("ann"), bob = join("bob");
    hire(ann);
    order(ann, "build_start");
    step(2);
    click(bob);
    EXPECT_FALSE(bob.has_screen_open());
    // The owner's click on a working builder pauses him and opens no screen. The index therefore
    // stays at 3 during the next two seconds.
    click(ann);
    EXPECT_FALSE(ann.has_screen_open());
    step(2);
    EXPECT_EQ(metadata()["index"], 3);

    // No time is stepped between this order and the restart, so the index is still 3. Ann's order
    // then adds one node in 1.1 seconds, and the two seconds after the reload add none.
    order(bob, "build_resume");
    restart();
    ann = join("ann");
    order(ann, "build_resume");
    step(1.1);
    ann.say("/kithra save Bo");
    ann.say("/kithra reload Bo");
    step(2);
    EXPECT_EQ(metadata()["index"], 4);
    order(ann, "build_resume");
    step(1);
    EXPECT_EQ(metadata()["index"], 5);

    // Bo is working again, so the first click only pauses him. The screen with the cancel button
    // comes with the click inside `order`.
    click(ann);
    order(ann, "build_cancel");
    click(ann);
    EXPECT_THAT(list_of(ann).rows, ElementsAre("basic_hut.yvk"));
}

TEST_F(Builders, BuildOnTheCornerBesideTheirHome) {
    auto ann = join("ann");
    ann.right_click(create(ann, "builder", "Bo"));
    ann.say("/kithra setpos Bo (10.2,6.5,-3.2)");
    ann.submit({{"schemlist", "CHG:1"}});
    // The horizontal coordinates are rounded up and moved on by one: 10.2 gives 11 and then 12,
    // and -3.2 gives -3 and then -2. Rounding to the nearest node would give 11 for the first.
    EXPECT_EQ(metadata()["build_pos"].pos(), (Pos{12, 7, -2}));
}

struct PaidBuilders : Builders {
    PaidBuilders() { set_conf("KITHRA_BUILDER_REQ_MATERIALS = true"); }

    Value held(std::string_view item) { return metadata()["inventory"][item]; }
};

TEST_F(PaidBuilders, StopForWhatIsMissingAndUseUpOneItemForEachNode) {
    set_schematic({{{0, 0, 0}, "default:wood"},
                   {{1, 0, 0}, "no:such"},
                   {{1, 0, 1}, "doors:door_wood_b_1"},
                   {{1, 1, 1}, "doors:door_wood_t_1"}});
    auto ann = join("ann"), bob = join("bob");
    hire(ann);
    click(bob);
    bob.put("default:wood 3", "input");
    bob.put("default:dirt 2", "input");
    // The numbers are what is still missing. Three planks cover the single one needed, the two
    // door halves need one door between them, and the unknown node is not listed.
    EXPECT_THAT(list_of(bob).rows, ElementsAre("Wooden Planks (0)", "Wooden Door (1)"));
    bob.press("build_start");
    ASSERT_TRUE(comes_to_a_stop());
    click(ann);
    EXPECT_EQ(list_of(ann).selected, 2);

    ann.put("doors:door_wood", "input");
    ann.say("/kithra reload Bo");
    EXPECT_EQ(bob.count("default:dirt"), 2);
    order(ann, "build_resume");
    // The door is placed only if the payment for it can be saved. With the file blocked Bo reports
    // the failure and the site stays empty.
    EXPECT_THAT(with_unwritable("Bo.npc", [&] { step(4); }), Contains("Failed to save NPC Bo"));
    EXPECT_EQ(name_at(site + Pos{1, 0, 1}), "air");

    order(ann, "build_resume");
    ASSERT_TRUE(comes_to_a_stop());
    EXPECT_EQ(count_nodes(Area::around(site, 2), "group:door"), 2);
    ann.say("/kithra reload Bo");
    EXPECT_EQ(held("default:wood"), 2);
    EXPECT_EQ(held("doors:door_wood"), 0);

    // The file is from before the door's top half, which must not be had a second time.
    ann.stand_by(site + Pos{1, 0, 1});
    ASSERT_TRUE(ann.dig(site + Pos{1, 0, 1}));
    // The reloaded Bo still has the upper half ahead of him, although the door was already paid
    // for and has been dug up. Resuming must not place that half for nothing.
    order(ann, "build_resume");
    ASSERT_TRUE(comes_to_a_stop());
    EXPECT_EQ(count_nodes(Area::around(site, 2), "group:door"), 0);
}

TEST_F(PaidBuilders, LeaveWhatTheOwnerMayNotChangeAndPayNothingForIt) {
    const Pos claimed = site + Pos{0, 0, 1}, chest = site + Pos{1, 0, 0};
    set_schematic({{{}, "default:wood"}, {claimed - site, "default:wood"}, {chest - site, "default:wood"}});
    // Only ann, the owner, is barred from this node. Bob gives the order below, but it is her
    // rights that count.
    engine().protection.wrap(
        [=](Pos pos, std::string_view player, const auto&) { return pos == claimed && player == "ann"; });
    auto ann = join("ann"), bob = join("bob");
    hire(ann);
    fill({site, claimed}, "default:stone");
    set_node(chest, "default:chest");
    // The diamond makes this a chest with contents, which must not be replaced.
    meta_at(chest).list("main").set(0, {"default:diamond"});

    click(bob);
    bob.put("default:wood 3", "input");
    bob.press("build_start");
    // The old stone is cleared as soon as the work starts, before any new node is placed.
    EXPECT_EQ(name_at(site), "air");
    ASSERT_TRUE(comes_to_a_stop());
    EXPECT_THAT((Lines{name_at(site), name_at(claimed), name_at(chest)}),
                ElementsAre("default:wood", "default:stone", "default:chest"));
    // Of three planks only the one at the corner was used, since the other two places were left as
    // they were.
    EXPECT_EQ(held("default:wood"), 2);
}

}  // namespace
}  // namespace ostwyn
