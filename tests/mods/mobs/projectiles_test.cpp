#include "mods/devaririvaveza/ctf/ctf.h"
#include "mods/load_order.h"
#include "tests/mods/mobs/mobs_test.h"

namespace ostwyn {
namespace {

constexpr const char* spine = "darts:MANTICORE_SPINE_ENTITY";
constexpr const char* web_ball = "darts:WEBBALL_ENTITY";
const std::string web = "drosk_materials:web";

struct Darts : Mobs {
    void SetUp() override { join("ann"); }
    Object hover(const char* kind, Vec3 position) { return engine().objects.spawn(kind, position); }
};

TEST_F(Darts, SpineHurtsTwiceWithinOneNodeAndOnceWithinTwo) {
    const Object near = dummy({1, 10, 0}), further = dummy({2, 10, 0}), beyond = dummy({2.1, 10, 0});
    const Object dart = hover(spine, {0, 10, 0});
    step();
    EXPECT_FALSE(dart);
    EXPECT_THAT((std::vector{near.hp(), further.hp(), beyond.hp()}), ElementsAre(97, 98, 100));
}

TEST_F(Darts, PassTheirOwnerAndTheirOwnKindUntilTheyGrowOld) {
    step();
    const Object one = hover(spine, {0, 10, 0}), other = hover(spine, {0, 10, 0});
    one.entity<mob_framework::Dart>()->owner = other.entity<mob_framework::Dart>()->owner = dummy({0, 10, 0});
    const Object crossing = hover(web_ball, {9, 10, 0});
    hover(spine, {9, 10, 0});

    step(29.9);
    EXPECT_TRUE(one && other);
    EXPECT_FALSE(crossing);
    EXPECT_EQ(count_nodes(Area::around({9, 10, 0}, 3), web), 0);
    step(0.2);
    EXPECT_FALSE(one || other);
}

TEST_F(Darts, EndInAnyNodeWhereOnlyTheWebBallLeavesATrace) {
    set_node({10, 1, 0}, "default:water_source");
    set_node({9, 1, 1}, web);
    set_node({11, 2, 1}, "default:stone");
    set_node({20, 1, 0}, "default:grass_1");
    const Object bystander = dummy({20, 2.5, 0});
    const Object ball = hover(web_ball, {10, 1, 0}), dart = hover(spine, {20, 1, 0});
    step();

    EXPECT_FALSE(ball || dart);
    EXPECT_EQ(bystander.hp(), 100);
    EXPECT_EQ(count_nodes({{8, 1, -2}, {12, 1, 2}}, web), 8);
    EXPECT_THAT(engine().map.find_all({{8, 2, -2}, {12, 5, 2}}, {web}),
                ElementsAre(Pos{10, 2, 0}, Pos{11, 3, 1}));
}

struct Weapons : Mobs {
    /// Shoots along +z from two nodes before the origin. The beam flies at y 3, the disc at y 2.
    Object shoot(const std::string& tool, const std::string& projectile) {
        const auto ann = join("ann");
        ann.hold(tool);
        ann.left_click();
        EXPECT_EQ(ann.wielded(), ItemStack::parse(tool));
        return entities(projectile).at(0);
    }
    Object shoot_beam() { return shoot("vorthane:vorthane_hand", "vorthane:vorthane"); }
    Object shoot_disc() { return shoot("tolvarin:tolvarin_hand", "tolvarin:disk_entity"); }
};

TEST_F(Weapons, BeamTunnelsByWhatLiesAtItsOwnHeightAndEndsWithTheActiveArea) {
    fill({{-2, 1, 5}, {2, 5, 6}}, "default:stone");
    fill({{-2, 3, 5}, {2, 3, 6}}, "default:dirt");
    set_node({0, 3, 6}, "gone:long_ago");
    set_node({1, 3, 10}, "default:wood");
    const Object beam = shoot_beam();
    EXPECT_EQ(beam.position(), (Vec3{0, 2.5, -1}));

    ASSERT_TRUE(step_until([&] { return name_at({1, 3, 10}) != "default:wood"; }, 2));
    EXPECT_EQ(count_nodes({{-2, 1, 5}, {2, 5, 6}}, "air"), 18);
    EXPECT_THAT(engine().map.find_all(Area::around({0, 3, 10}, 3), {"fire:basic_flame"}),
                ElementsAre(Pos{1, 2, 10}, Pos{1, 3, 10}));
    EXPECT_THAT(dropped(), IsEmpty());

    ASSERT_TRUE(step_until([&] { return !beam; }, 10));
    engine().players.find("ann").set_position(beam.position());
    step();
    EXPECT_THAT(entities("vorthane:vorthane"), IsEmpty());
}

TEST_F(Weapons, BeamBurstsAtStone) {
    const Area rock{{-6, 1, 10}, {6, 9, 16}}, blasted{{-4, 1, 10}, {4, 7, 13}};
    fill(rock, "default:desert_stone");
    const Object beam = shoot_beam();
    // It bursts at z 8.6, when the rock enters its tunnel.
    const Object at_three = dummy({3, 2.5, 8.6}), at_four = dummy({0, 6.5, 8.6}),
                 beyond = dummy({-4.2, 2.5, 8.6});

    ASSERT_TRUE(step_until([&] { return !beam; }, 2));
    EXPECT_THAT((std::vector{at_three.hp(), at_four.hp(), beyond.hp()}), ElementsAre(80, 90, 100));
    const int holes = count_nodes(blasted, "air"), flames = count_nodes(blasted, "fire:basic_flame");
    EXPECT_NEAR(holes, 0.665 * 252, 25);
    EXPECT_NEAR(flames, 0.05 * 252, 10);
    EXPECT_EQ(count_nodes(rock, "default:desert_stone"), rock.volume() - holes - flames);
}

TEST_F(Weapons, DiscCutsOneLayerAndSweepsAwayWhatItPasses) {
    const Area rock{{-3, 1, 5}, {3, 3, 8}};
    fill(rock, "default:stone");
    shoot_disc();
    const Object werewolf = summon("werewolf:werewolf", 15), tough = dummy({0, 2, 20}, 1000);
    engine().dropped_items.spawn({0, 1, 12}, ItemStack::parse("default:dirt"));
    step(1.5);

    EXPECT_EQ(count_nodes(rock, "air"), 12);
    EXPECT_EQ(count_nodes({{-1, 2, 5}, {1, 2, 8}}, "air"), 12);
    EXPECT_FALSE(werewolf);
    EXPECT_EQ(tough.hp(), 900);
    EXPECT_THAT(dropped(), IsEmpty());
}

TEST_F(Weapons, DiscCutsNothingBesideAPlayerAndLastsTenSeconds) {
    const Object disc = shoot_disc();
    disc.set_velocity({});
    set_node({1, 2, -2}, "default:stone");
    step(9);
    EXPECT_EQ(name_at({1, 2, -2}), "default:stone");

    engine().players.find("ann").set_position({0, 0.5, -9});
    step(1);
    EXPECT_EQ(name_at({1, 2, -2}), "air");
    EXPECT_TRUE(disc);
    step();
    EXPECT_FALSE(disc);
}

/// Where a shot lands among what another player owns, with or without team land around it.
struct Spared {
    const char* name;
    /// The shooter's team, or none.
    const char* team;
    /// Bob's team, red, has its flag beside the path.
    bool red_land;
    /// The shooter leaves as soon as the shot is away.
    bool leaves;
    /// Whether the shooter's own empty locked chest and a wood block in the path are carved.
    bool carved;
    /// How often the shooter is told that team land spares a cell.
    int told;
};

void PrintTo(const Spared& spared, std::ostream* out) {
    *out << spared.name;
}

/// Ann shoots along +z, past Bob's locked chest with diamonds, her own empty one and a wood block, at y 2;
/// the beam meets stone beyond them and bursts among Bob's five more chests and a woodpile.
struct Shots : GameTest, testing::WithParamInterface<Spared> {
    static constexpr Pos bobs_chest{0, 2, 8}, anns_chest{-1, 2, 8}, wood{1, 2, 8}, stone{0, 3, 14};
    static constexpr Area bobs_row{{3, 1, 11}, {3, 1, 15}}, woodpile{{-3, 1, 11}, {-2, 2, 15}};
    /// The path and the blast, all of it on red's land when red has its flag at the side.
    static constexpr Area reach{{-5, -1, -3}, {5, 7, 18}};

    Shots()
        : GameTest(only({"default", "fire", "wool", "drosk_materials", "vorthane", "tolvarin", "ctf",
                         "ctf_protect"})) {}

    TestPlayer member(const std::string& name, const std::string& team) {
        if (!team.empty()) {
            loaded<ctf::Ctf>().team({.name = team, .add_team = true});
            loaded<ctf::Ctf>().add_user(team, {.name = name});
        }
        return join(name);
    }
    void place_chest(const TestPlayer& owner, Pos pos, std::string_view content = "") {
        set_node(pos.below(), "default:wood");
        owner.stand_by(pos);
        owner.place("default:chest_locked", pos);
        if (!content.empty()) meta_at(pos).list("main").set(0, ItemStack::parse(content));
    }
    /// The cells of the path and the blast that hold another kind than before the shot.
    std::vector<Pos> changed() {
        std::vector<Pos> cells;
        for (const Pos pos : reach)
            if (name_at(pos) != before_.at(pos)) cells.push_back(pos);
        return cells;
    }

    /// Sets the scene, shoots, and gives the shot once it is on its way.
    Object shoot(const std::string& tool, const std::string& projectile) {
        const auto bob = member("bob", "red"), ann = member("ann", GetParam().team);
        place_chest(bob, bobs_chest, "default:diamond 9");
        for (const Pos pos : bobs_row) place_chest(bob, pos, "default:diamond 9");
        place_chest(ann, anns_chest);
        if (GetParam().red_land) {
            bob.stand_by({8, 1, 10});
            bob.place("ctf:flag", {8, 1, 10});
        }
        bob.stand_at({40, 0.5, 40});
        fill(woodpile, "default:wood");
        set_node(wood, "default:wood");
        set_node(stone, "default:stone");

        ann.stand_at(start_position);
        ann.report_look({0, 0, 1});
        for (const Pos pos : reach) before_[pos] = name_at(pos);
        ann.hold(tool);
        ann.left_click();
        if (GetParam().leaves) ann.leave();
        return entities(projectile).at(0);
    }

    void expect_bobs_chests_kept() {
        for (const Pos pos : bobs_row) {
            EXPECT_EQ(name_at(pos), "default:chest_locked") << testing::PrintToString(pos);
            EXPECT_EQ(meta_at(pos).list("main").get(0), ItemStack::parse("default:diamond 9"))
                << testing::PrintToString(pos);
        }
    }
    void expect_path() {
        EXPECT_EQ(name_at(bobs_chest), "default:chest_locked");
        EXPECT_EQ(meta_at(bobs_chest).list("main").get(0), ItemStack::parse("default:diamond 9"));
        const bool own_chest_carved = GetParam().carved && !GetParam().leaves;
        EXPECT_EQ(name_at(anns_chest), own_chest_carved ? "air" : "default:chest_locked");
        EXPECT_EQ(name_at(wood), GetParam().carved ? "air" : "default:wood");
        // Where nothing may be carved, not a flame has been lit either.
        if (!GetParam().carved) {
            EXPECT_THAT(changed(), IsEmpty());
        }
        EXPECT_THAT(dropped(), IsEmpty());
    }

    std::map<Pos, std::string> before_;
};

TEST_P(Shots, DiscCutsOnlyWhatItsShooterMayDig) {
    const Object disc = shoot("tolvarin:tolvarin_hand", "tolvarin:disk_entity");
    step(1.5);
    ASSERT_GT(disc.position().z, reach.max.z);
    expect_path();
    // Once a shot, however many cells and steps it spares.
    EXPECT_EQ(take_lines(game(), Happening::Type::chat, "ann"),
              Lines(GetParam().told, "You cannot dig on team red's land"));
}

TEST_P(Shots, BeamAndBlastCarveOnlyWhatItsShooterMayDig) {
    const Object beam = shoot("vorthane:vorthane_hand", "vorthane:vorthane");
    ASSERT_TRUE(step_until([&] { return !beam; }, 5));
    expect_path();
    expect_bobs_chests_kept();
    const int burnt = count_nodes(woodpile, "air") + count_nodes(woodpile, "fire:basic_flame");
    if (GetParam().carved) {
        EXPECT_GT(burnt, 5);
    } else {
        EXPECT_EQ(burnt, 0);
    }
    EXPECT_EQ(take_lines(game(), Happening::Type::chat, "ann"),
              Lines(GetParam().told, "You cannot dig on team red's land"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Weapons, Shots, testing::Values(
    Spared{"OpenLand",                  "",     false, false, true,  0},
    Spared{"OtherTeamsLand",            "blue", true,  false, false, 1},
    Spared{"OwnTeamsLand",              "red",  true,  false, true,  0},
    Spared{"OpenLandAfterShooterLeft",  "",     false, true,  true,  0},
    Spared{"OwnLandAfterShooterLeft",   "red",  true,  true,  false, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

/// Every package of the game, for what holds of all that they register.
struct WholeGame : GameTest {
    WholeGame() : GameTest(load_order()) {}
};

/// Each node that no hand and no tool digs stands alone at a spot of its own, well apart from the others and
/// from the shooter, and is cut by a disc, tunnelled by a beam and blasted in turn, each held still where it
/// reaches the node.
TEST_F(WholeGame, ShotsLeaveEveryNodeThatNobodyCanDig) {
    const Items& items = engine().items;
    std::vector<std::string> undiggable;
    for (const ItemDef* kind : items.all())
        if (kind->is_node() && kind->name != "air" && kind->name != "ignore" && !items.can_be_dug(kind->id))
            undiggable.push_back(kind->name);
    ASSERT_THAT(undiggable,
                testing::IsSupersetOf({"ctf:flag", "ctf:flag_top_red", "kithra:builder_npc_spawner",
                                       "kithra:guard_npc_spawner", "default:water_source"}));
    ASSERT_LE(undiggable.size(), 64U);
    std::vector<Pos> spots;
    for (int i = 0; i < std::ssize(undiggable); ++i)
        spots.push_back({-35 + 10 * (i % 8), 1, -35 + 10 * (i / 8)});

    const auto ann = join("ann");
    ann.stand_at({0, 0.5, 0});
    // Shoots one projectile for each spot and holds it still there, a node off the spot if so asked.
    const auto shoot_at = [&](const std::string& tool, const std::string& projectile, Pos off) {
        ann.hold(tool);
        for (const Pos spot : spots) {
            ann.left_click();
            const Object shot = entities(projectile).back();
            shot.set_velocity({});
            shot.set_position((spot + off).centre());
        }
        step();
        for (const Object& shot : entities(projectile)) shot.remove();
    };
    // Some of them the game's own rules replace in time, as they do a second of each in the same block above
    // the reach of the shots.
    const Pos above{0, 6, 0};
    const auto still_there = [&] {
        std::vector<std::string> changed;
        for (std::size_t i = 0; i < spots.size(); ++i)
            if (name_at(spots[i]) != name_at(spots[i] + above))
                changed.push_back(concat(undiggable[i], " became ", name_at(spots[i])));
        return changed;
    };
    // How many spots still have this beside them, where the shot was to carve it.
    const auto kept = [&](Pos off, const std::string& name) {
        return std::ranges::count_if(spots, [&](Pos spot) { return name_at(spot + off) == name; });
    };

    // Beside each node lies stone, which the disc cuts.
    for (std::size_t i = 0; i < spots.size(); ++i) {
        set_node(spots[i], undiggable[i]);
        set_node(spots[i] + above, undiggable[i]);
        set_node(spots[i] + Pos{1, 0, 0}, "default:stone");
    }
    shoot_at("tolvarin:tolvarin_hand", "tolvarin:disk_entity", {});
    EXPECT_THAT(still_there(), IsEmpty()) << "after the disc";
    EXPECT_EQ(kept({1, 0, 0}, "default:stone"), 0);

    // A beam in the node's own cell tunnels round it, through stone below its height.
    for (const Pos spot : spots) set_node(spot + Pos{1, -1, 0}, "default:stone");
    shoot_at("vorthane:vorthane_hand", "vorthane:vorthane", {});
    EXPECT_THAT(still_there(), IsEmpty()) << "after the tunnel";
    EXPECT_EQ(kept({1, -1, 0}, "default:stone"), 0);

    // A beam two nodes off meets stone at once and bursts, and every cell on the node's side of its wooden
    // centre takes fire (which may soon go out).
    for (const Pos spot : spots) {
        set_node(spot + Pos{2, 0, 0}, "default:wood");
        set_node(spot + Pos{1, 0, -1}, "default:stone");
        set_node(spot + Pos{-1, -1, 0}, "default:stone");
    }
    shoot_at("vorthane:vorthane_hand", "vorthane:vorthane", {2, 0, 0});
    EXPECT_THAT(still_there(), IsEmpty()) << "after the blast";
    EXPECT_EQ(kept({1, 0, -1}, "default:stone"), 0);
    EXPECT_EQ(kept({-1, -1, 0}, "default:stone"), 0);
    EXPECT_THAT(dropped(), IsEmpty());
}

using Materials = Mobs;

TEST_F(Materials, MakeTheWeapons) {
    const std::string_view life = "drosk_materials:life_energy", globe = "drosk_materials:energy_globe",
                           claw = "drosk_materials:mantis_claw";
    EXPECT_EQ(crafted_from({{life, life, life}, {life, life, life}, {life, life, life}}), globe);
    EXPECT_EQ(crafted_from({{globe, globe, globe}, {globe, globe, globe}, {globe, globe, globe}}),
              "vorthane:vorthane_hand");
    EXPECT_EQ(crafted_from({{globe, globe, globe}}), "tolvarin:tolvarin_hand");
    EXPECT_EQ(crafted_from({{claw}, {claw}, {"default:stick"}}), "drosk_materials:mantis_sword");
}

TEST_F(Materials, MeatFeedsBetterRoasted) {
    const auto ann = join("ann");
    const auto gain_from = [&](const ItemStack& food) {
        ann.force_hp(10);
        ann.set_wielded(food);
        ann.left_click();
        EXPECT_TRUE(ann.wielded().empty());
        return ann.hp() - 10;
    };
    for (const auto& [name, raw, roasted] : {std::tuple{"duck_legs", 2, 4}, {"worm_flesh", -1, 3}}) {
        const ItemStack meat{concat("drosk_materials:", name)};
        EXPECT_EQ(gain_from(meat), raw);
        EXPECT_EQ(gain_from(engine().recipes.cook(meat).output), roasted);
    }
}

TEST_F(Materials, WebStaysWhereItIsUntilItIsCutAndYieldsNothing) {
    const auto ann = join("ann");
    set_node(on_floor, web);
    set_node({3, 3, 0}, web);
    ann.place("default:dirt", on_floor);
    step(30);
    EXPECT_THAT(engine().map.find_all(Area::around(on_floor, 6), {web}), ElementsAre(on_floor, Pos{3, 3, 0}));

    ann.hold("default:sword_steel");
    EXPECT_TRUE(ann.dig(on_floor));
    EXPECT_EQ(ann.count(web), 0);
}

}  // namespace
}  // namespace ostwyn
