/*
 * Plays through places where several packages meet: hunger and healing, death and respawning,
 * building, land that belongs to a team, and creative mode. Each test calls `settle` first, which
 * gives ann a red team with a flag on the ground. The helpers then pose a player, replace the
 * whole main list and click, so whatever was carried before is gone after each `carry`, `build` or
 * `shoot`. Time passes only through `wait`, and effects that take a while are checked after it.
 */
#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

/// Ann lives on her team's land, where hunger, bones, beds and bows meet the other packages.
struct Homestead : DrivenGame {
    // The pole's cell; the flag's top takes the one above.
    static constexpr Pos flag{-6, 1, 0};

    Homestead() {
        configure("enable_damage", "true");
        configure("only_peaceful_mobs", "true");
    }

    // The order matters: the team must exist before ann can join it, and she must belong to it
    // before she places its flag.
    void settle() {
        as("ann", "join", {{"pos", start_position}, {"privs", Value::List{"team"}}});
        as("ann", "chat", {{"text", "/team add red"}});
        as("ann", "chat", {{"text", "/join red"}});
        build("ctf:flag", flag);
    }

    /// The texts of the stacks in `main`.
    Lines carried(std::string_view player) {
        const Value state = as(player, "player");
        Lines texts;
        for (const Value& stack : state["lists"]["main"].list())
            if (!stack.is_nil()) texts.push_back(stack_from(stack).stack_text());
        return texts;
    }
    void build(std::string_view item, Pos pos) {
        // Two cells before `pos`, looking along +z, so that whatever takes its direction from the
        // builder always faces the same way.
        as("ann", "pose", {{"pos", pos.centre() + Vec3{0, -0.5, -2}}, {"look", Vec3{0, 0, 1}}});
        carry("ann", {item});
        click("ann", "right", pos.below());
    }
    /// At the floor or at what stands on it, just beyond `on_floor`.
    void shoot(std::string_view player, std::string_view arrow) {
        as(player, "pose", {{"pos", start_position}, {"look", Vec3{0, -0.3, 1}}, {"slot", 2}});
        // The bow lies in the selected slot 2 with its arrow right after it, and the wood is what
        // a building arrow can place.
        carry(player, {"default:wood", "throwing:bow_wood", arrow});
        as(player, "left");
        wait(0.5);
    }
    void die_in(Pos pos) {
        // Moved by a request of its own, so that she is already in the cell when she dies.
        as("ann", "pose", {{"pos", pos.centre().raised(-0.5)}});
        as("ann", "pose", {{"hp", 0}});
        as("ann", "respawn");
    }
    void wait(double seconds) { ask("step", {{"seconds", seconds}}); }
    double health() { return as("ann", "player")["hp"].number().value(); }
    Pos anns_cell() { return cell_of(as("ann", "player")["pos"].point().value()); }
};

TEST_F(Homestead, OneWhoComesBackHungryStarvesUntilBreadHealsHer) {
    settle();
    wait(3);
    // Hunger is kept in a list of its own. She leaves and joins again so that she comes back with
    // this level.
    as("ann", "set_list", {{"list", "hunger"}, {"stacks", Value::List{": 1"}}});
    as("ann", "leave");
    as("ann", "join");
    wait(9);
    ASSERT_EQ(health(), 18);

    carry("ann", {"farming:bread 4"});
    // Each click eats one loaf of the stack in her hand.
    for (int loaf = 0; loaf < 4; ++loaf) as("ann", "left");
    wait(4.5);
    // Just one point comes back in this time, from 18 to 19.
    EXPECT_EQ(health(), 19);
}

TEST_F(Homestead, SheRisesAtTheFlagUntilSheHasSleptInABed) {
    settle();
    carry("ann", {"default:diamond 3"});
    // The cell holds the flag's top, so bones have no room there: both cells must still be flag
    // afterwards, and the diamonds must be with her again within a second.
    die_in(flag.above());
    EXPECT_EQ(count_nodes({flag, flag.above()}, "group:is_flag"), 2);
    EXPECT_EQ(anns_cell(), flag);
    wait(1);
    EXPECT_THAT(carried("ann"), ElementsAre("default:diamond 3"));

    build("beds:bed_red", on_floor);
    carry("ann", {"screwdriver:screwdriver"});
    // The first use only chooses the screwdriver's mode and the second turns the bed, which must
    // still work as a bed afterwards.
    click("ann", "left", on_floor);
    click("ann", "left", on_floor);
    ask("time", {{"value", 0.9}});
    click("ann", "right", on_floor);
    wait(5);
    // Sleeping skips from late evening to morning; the tolerance leaves room for the time that
    // runs on during the wait.
    EXPECT_NEAR(ask("time").number().value(), 0.23, 0.01);

    // Where she rises after sleeping has to be saved with the world, not just kept in memory.
    restart();
    as("ann", "join");
    constexpr Pos grave{2, 1, 1};
    die_in(grave);
    // Beside the bed now, and no longer at the flag.
    EXPECT_EQ(anns_cell(), (on_floor + Pos{0, 0, 1}));
    click("ann", "right", grave);
    as("ann", "transfer", {{"from", shown("main")}, {"to", own("main", 1)}});
    // The mode chosen earlier is part of the item's name, so the bones have to give back this very
    // kind.
    EXPECT_THAT(carried("ann"), ElementsAre("screwdriver:screwdriver1"));
}

TEST_F(Homestead, SheBuildsWithDoorsGatesStairsAndSlabsAndTurnsThem) {
    settle();
    constexpr Pos door{2, 1, 0}, gate{-2, 1, 0}, slab{-1, 1, 1};
    // Unlike `build`, `place` does not pose her, so all that follows is placed from this spot and
    // in this direction.
    as("ann", "pose", {{"pos", start_position}, {"look", Vec3{0, 0, 1}}});
    const auto place = [&](std::string_view item, Pos cell) {
        carry("ann", {item});
        click("ann", "right", cell.below());
    };
    place("doors:door_wood", door);
    place("gates_wooden:classic", gate);
    place("stairs:stair_wood", on_floor);
    place("stairs:slab_wood 2", slab);
    // The first slab left one in her hand, and a click on the slab that lies there adds it. Her
    // hand is then empty for the clicks that open the door and the gate.
    click("ann", "right", slab);
    EXPECT_EQ(name_at(slab), "default:wood") << "two slabs make a block";
    EXPECT_THAT(carried("ann"), IsEmpty());

    click("ann", "right", door);
    click("ann", "right", gate);
    const auto facing = [&](Pos cell) { return concat(name_at(cell), " ", node_at(cell).param2); };
    EXPECT_EQ(facing(door), "doors:door_wood_b_2 1");
    EXPECT_EQ(facing(door.above()), "doors:door_wood_t_2 1");
    EXPECT_EQ(name_at(gate), "gates_wooden:classic_open");

    carry("ann", {"screwdriver:screwdriver"});
    for (int use = 0; use < 3; ++use) click("ann", "left", on_floor);
    EXPECT_EQ(facing(on_floor), "stairs:stair_wood 2") << "the first use only chooses the mode";
}

TEST_F(Homestead, OnlyTheTeamWorksItsLand) {
    struct Work {
        std::string_view item, button, ground;
    };
    // clang-format off
    constexpr Work works[] = {
        {"beds:bed_bottom_red",  "right", "default:cobble"},
        {"doors:door_wood",      "right", "default:cobble"},
        {"farming:hoe_wood",     "left",  "default:dirt"},
        {"farming:seed_wheat",   "right", "farming:soil_wet"},
        {"bucket:bucket_empty",  "left",  "default:water_source"},
        {"bucket:bucket_water",  "right", "default:cobble"},
        {"throwing:arrow_dig",   "",      "default:cobble"},
        {"throwing:arrow_build", "",      "default:cobble"},
    };
    // clang-format on
    settle();
    as("bob", "join", {{"pos", start_position}});
    // Five cells of ground in a row and two layers above them, 15 cells in all.
    const Area ground{{0, 0, 0}, {0, 0, 4}}, plot{ground.min, ground.max.above(2)};
    const auto survey = [&] { return ask("count", {{"min", plot.min}, {"max", plot.max}}); };

    for (const Work& work : works) {
        // Clears the ground as well, so it has to come before the ground is laid.
        fill(plot, "air");
        fill(ground, work.ground);
        const Value untouched = survey();
        // Bob goes first: as his attempt must change nothing, ann finds the same ground, and her
        // success proves that the work was possible there at all.
        for (const std::string_view player : {"bob", "ann"}) {
            if (work.button.empty()) {
                shoot(player, work.item);
            } else {
                as(player, "pose", {{"pos", start_position}});
                carry(player, {work.item});
                click(player, work.button, on_floor.below());
            }
            EXPECT_EQ(survey() == untouched, player == "bob") << player << " with " << work.item;
        }
        // What bob was refused must not be used up either. For an arrow, the wood that it might
        // have placed is checked instead.
        EXPECT_THAT(carried("bob"), Contains(work.button.empty() ? "default:wood" : work.item));
    }
}

TEST_F(Homestead, NeitherAnArrowNorADeathEmptiesAChest) {
    settle();
    build("default:chest", on_floor);
    ask("set_list", {{"pos", on_floor}, {"list", "main"}, {"stacks", Value::List{"default:gold_ingot 7"}}});

    shoot("ann", "throwing:arrow_dig");
    EXPECT_THAT(carried("ann"), Contains("throwing:arrow_dig")) << "it falls back at her feet";
    shoot("ann", "throwing:arrow_fire");
    // Bones would need this cell, but the chest has to keep it along with its contents.
    die_in(on_floor);
    EXPECT_EQ(meta_at(on_floor).list("main").count("default:gold_ingot"), 7);
}

TEST_F(Homestead, CreativeBuildingUsesUpOnlyACharacterSpawner) {
    configure("creative_mode", "true");
    settle();
    // The flag placed by `settle` is still in her list, because creative mode does not use it up.
    EXPECT_THAT(carried("ann"), ElementsAre("ctf:flag"));
    build("kithra:deco_npc_spawner", on_floor);
    EXPECT_EQ(name_at(on_floor), "kithra:deco_npc_spawner");
    EXPECT_THAT(carried("ann"), IsEmpty());
}

}  // namespace
}  // namespace ostwyn
