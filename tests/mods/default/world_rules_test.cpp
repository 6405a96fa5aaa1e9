/*
 * Checks how plants grow and spread, lava cools, leaves decay, flames burn out and new terrain is
 * filled, either by letting time run or by calling a builder directly. Tests of growth set up
 * small columns of nodes spaced out along x, step long enough for chance to play its part, and
 * read names and counts back. The tree builders work on a VoxelBuffer with a fixed seed instead,
 * which makes their result repeatable and leaves the map out of it.
 */
#include <utility>

#include "mods/default/decoration.h"
#include "mods/default/default.h"
#include "mods/default/trees.h"
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct WorldRules : GameTest {
    WorldRules() : GameTest(only({"default", "flowers", "fire"})) {}

    /// Sets these nodes from the floor upwards, in a column of their own.
    Pos column(int x, std::initializer_list<const char*> nodes) {
        Pos pos{x, 0, 0};
        // exchange() hands over the current cell and moves pos up one for the next node. That is
        // why the ground cell, which height_of() starts from, is written out again for the return.
        for (const char* node : nodes) set_node(std::exchange(pos, pos.above()), node);
        return {x, 0, 0};
    }
    int height_of(const std::string& plant, Pos ground) {
        return count_nodes({ground, ground.above(10)}, plant);
    }
};

TEST_F(WorldRules, SaplingsGrowOnSoilOnly) {
    // Soil is recognised by its group, so a node from another package has to carry a sapling just
    // as dirt does.
    add_package("soils", [](Engine& engine) {
        engine.items.register_node("soils:wet", {.groups = {{"soil", 3}, {"crumbly", 3}}});
    });
    join("ann");
    column(0, {"default:dirt", "default:sapling"});
    column(12, {"default:dirt", "default:junglesapling"});
    column(24, {"default:sand", "default:sapling"});
    column(-12, {"soils:wet", "default:sapling"});
    column(-24, {"gone:node", "default:sapling"});
    step(5000);

    EXPECT_THAT(logged(), UnorderedElementsAre("A sapling grows into a tree at (0,1,0)",
                                               "A jungle sapling grows into a tree at (12,1,0)",
                                               "A sapling grows into a tree at (-12,1,0)"));
    EXPECT_GE(height_of("default:tree", {0, 0, 0}), 4);
    EXPECT_GE(height_of("default:jungletree", {12, 0, 0}), 8);
    EXPECT_GE(count_nodes(Area::around({0, 5, 0}, 3), "group:leafdecay"), 25);
    EXPECT_EQ(name_at({24, 1, 0}), "default:sapling");
    EXPECT_EQ(name_at({-24, 1, 0}), "default:sapling");
}

TEST_F(WorldRules, ATreeIsFixedByItsSeedAndGrowsAroundWhatIsInItsWay) {
    const Items& items = engine().items;
    const KindId stone = items.kind("default:stone").id, apple = items.kind("default:apple").id;
    const auto grown = [&](bool apples) {
        VoxelBuffer cells(Area{{-2, 0, -1}, {2, 6, 2}});
        cells[{0, 2, 0}] = {stone};
        default_::grow_tree(items, cells, {}, apples, 7);
        return cells;
    };
    VoxelBuffer plain = grown(false), fruiting = grown(true);

    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((plain[{0, 2, 0}].kind), stone);
    EXPECT_EQ((plain[{0, 3, 0}].kind), items.kind("default:tree").id);
    // Without this check, a seed that gives no apple would let the comparison below pass for
    // nothing.
    EXPECT_FALSE(plain == fruiting);
    // Turning the apples back into leaves must give the plain tree: asking for apples may replace
    // leaves, but must not shift the other random choices.
    for (const Pos pos : fruiting.area())
        if (fruiting[pos].kind == apple) fruiting[pos] = {items.kind("default:leaves").id};
    EXPECT_TRUE(plain == fruiting);
}

TEST_F(WorldRules, AJungleTreesRootsTakeOnlyAirAndItsLeavesAlsoUnloadedCells) {
    const Items& items = engine().items;
    const KindId stone = items.kind("default:stone").id, trunk = items.kind("default:jungletree").id;
    // Soil under all but one of the columns around the base, and unloaded cells around the trunk's top.
    VoxelBuffer cells(Area{{-3, -1, -3}, {3, 13, 3}});
    for (const Pos pos : Area{{-1, -1, -1}, {1, -1, 1}}) cells[pos] = {stone};
    cells[{1, -1, 1}] = {air_id};
    // Unloaded cells start at y = 6 and spare the trunk's own column, which has to be free for the
    // trunk to grow.
    for (const Pos pos : Area{{-3, 6, -3}, {3, 13, 3}})
        if (pos.x != 0 || pos.z != 0) cells[pos] = {ignore_id};
    default_::grow_jungletree(items, cells, {}, 3);

    Pos top{};
    while (cells[top.above()].kind == trunk) top = top.above();
    // With the top at y = 7 or more, the 27 cells around it start at y = 6 or higher. Apart from
    // the trunk's column they were unloaded, so finding leaves or trunk there shows that they were
    // overwritten.
    EXPECT_GE(top.y, 7);
    for (const Pos pos : Area{{-1, -1, -1}, {1, -1, 1}})
        if (pos != Pos{1, -1, 1}) {
            EXPECT_EQ(cells[pos].kind, stone) << pos_text(pos);
        }
    // The open column takes at most one of the two: a root in the ground or one on top of it.
    EXPECT_FALSE((cells[{1, -1, 1}].kind == trunk && cells[{1, 0, 1}].kind == trunk));
    for (const Pos pos : Area::around(top, 1))
        EXPECT_TRUE(cells[pos].kind == trunk || cells[pos].kind == items.kind("default:jungleleaves").id)
            << pos_text(pos);
}

TEST_F(WorldRules, CactusAndPapyrusGrowToFourOnTheirOwnGround) {
    join("ann");
    const Pos cactus = column(0, {"default:desert_sand", "default:cactus"});
    // Growth stops at four but does not cut down what was built higher.
    const Pos built = column(3, {"default:sand", "default:cactus", "default:cactus", "default:cactus",
                                 "default:cactus", "default:cactus"});
    const Pos propped = column(6, {"default:sand", "default:stone", "default:cactus"});
    // This sand touches the cactus at (6,2,0) from below and aside, but what counts is the node
    // right under the cactus, and that is stone.
    set_node({7, 1, 0}, "default:sand");
    const Pos watered = column(10, {"default:dirt", "default:papyrus"});
    const Pos dry = column(17, {"default:dirt", "default:papyrus"});
    // The water is 3 cells from the papyrus at x = 10 and 4 from the one at x = 17, which stays
    // dry: its reach ends between the two.
    column(13, {"default:water_source"});
    step(15000);

    EXPECT_EQ(height_of("default:cactus", cactus), 4);
    EXPECT_EQ(height_of("default:cactus", built), 5);
    EXPECT_EQ(height_of("default:cactus", propped), 1);
    EXPECT_EQ(height_of("default:papyrus", watered), 4);
    EXPECT_EQ(height_of("default:papyrus", dry), 1);
}

TEST_F(WorldRules, GrassSpreadsInTheLightAndDiesUnderCover) {
    join("ann");
    // The ground of a column and what it must be after 6000 seconds. Glass lets the light through,
    // a water source counts as cover, and grass under a node that is not registered is left alone.
    const std::pair<Pos, const char*> expected[] = {
        {column(0, {"default:dirt"}), "default:dirt_with_grass"},
        {column(3, {"default:dirt", "default:snow"}), "default:dirt_with_snow"},
        {column(6, {"default:dirt", "default:stone"}), "default:dirt"},
        {column(9, {"default:dirt_with_grass", "default:stone"}), "default:dirt"},
        {column(12, {"default:dirt_with_grass", "default:glass"}), "default:dirt_with_grass"},
        {column(15, {"default:dirt_with_grass", "gone:node"}), "default:dirt_with_grass"},
        {column(30, {"default:dirt_with_grass", "default:water_source"}), "default:dirt"},
    };
    step(6000);
    for (const auto& [pos, name] : expected) EXPECT_EQ(name_at(pos), name) << pos_text(pos);
}

TEST_F(WorldRules, LavaBesideWaterCools) {
    join("ann");
    const Pos source = column(4, {"default:lava_source"});
    column(5, {"default:water_source"});
    step(1);
    EXPECT_EQ(name_at(source), "default:obsidian");
    EXPECT_THAT(sounds(), ElementsAre("default_cool_lava"));

    // Flowing lava turns to stone where a source turns to obsidian. Five seconds let it run from x
    // = 20 to x = 23, and this time the water comes from above instead of from the side.
    set_node({20, 1, 0}, "default:lava_source");
    step(5);
    set_node({23, 2, 0}, "default:water_source");
    step(2);
    EXPECT_EQ(name_at({23, 1, 0}), "default:stone");
}

TEST_F(WorldRules, LeavesDecayOnceTheirTrunkIsGoneButAPlacedAppleStays) {
    auto ann = join("ann");
    // 7 * 2 * 7 = 98 leaves, none further than 3 along an axis from the trunk at (0,2,0).
    const Area crown{{-3, 3, -3}, {3, 4, 3}};
    fill(crown, "default:leaves");
    // Set directly, this apple carries no mark of a player and falls along with the leaves, unlike
    // the one ann places.
    set_node({0, 5, 0}, "default:apple");
    set_node({0, 2, 0}, "default:tree");
    ann.place("default:apple", {1, 1, 0});
    step(60);
    EXPECT_EQ(count_nodes(crown, "default:leaves"), 98);

    ASSERT_TRUE(ann.dig({0, 2, 0}));
    step(200);
    EXPECT_EQ(count_nodes(crown, "default:leaves"), 0);
    EXPECT_EQ(name_at({1, 1, 0}), "default:apple");
    EXPECT_THAT(dropped(),
                UnorderedElementsAre(testing::Pair("default:apple", 1), testing::Key("default:sapling")));
    // A dug trunk must not stay behind in the cache, or leaves could go on relying on it.
    EXPECT_THAT(loaded<default_::Default>().leafdecay_trunk_cache, IsEmpty());
}

TEST_F(WorldRules, LeavesLookForATrunkOnlyWithinTheStepsBudget) {
    join("ann");
    auto& base = loaded<default_::Default>();
    // The last argument is the keep mark. The unmarked leaf at x = 2 is 4 cells from the trunk at
    // x = 6, one too far, while the leaf at x = 6 sits right on it.
    set_node({0, 3, 0}, "default:leaves", 1);
    set_node({2, 3, 0}, "default:leaves");
    set_node({6, 2, 0}, "default:tree");
    set_node({6, 3, 0}, "default:leaves");
    // These 20,000 steps add up to 2 seconds, yet none is long enough to give a search its budget.
    // A leaf that could not search has to stay.
    for (int run = 0; run < 20000; ++run) step(0.0001);
    EXPECT_EQ(name_at({2, 3, 0}), "default:leaves") << "a step this short allows no search";

    step(100);
    EXPECT_EQ(name_at({0, 3, 0}), "default:leaves") << "the keep mark holds it";
    EXPECT_EQ(name_at({2, 3, 0}), "air");
    ASSERT_THAT(base.leafdecay_trunk_cache, SizeIs(1));

    // base refers to the running mod, so this takes effect at once. With the cache off, the old
    // entry is neither believed nor cleaned up: the leaf decays and the size stays 1.
    base.leafdecay_enable_cache = false;
    set_node({6, 2, 0}, "air");
    step(100);
    EXPECT_EQ(name_at({6, 3, 0}), "air");
    EXPECT_THAT(base.leafdecay_trunk_cache, SizeIs(1));
}

TEST_F(WorldRules, AFlameHurtsAndBurnsOutWithoutSpreading) {
    configure("enable_damage", "true");
    auto ann = join("ann");
    // Fixed before ann moves away, so that the counts at the end still look at the place of the
    // fire.
    const Area around = Area::around(cell_of(ann.position()), 2);
    fill({{1, 1, -3}, {1, 2, -1}}, "default:wood");
    fill({{0, 1, -2}, {0, 2, -2}}, "fire:basic_flame");
    step(1);
    EXPECT_EQ(ann.hp(), 16);
    ann.stand_at({10, 0.5, 0});
    step(120);
    EXPECT_EQ(count_nodes(around, "fire:basic_flame"), 0);
    EXPECT_EQ(count_nodes(around, "default:wood"), 6);
}

TEST_F(WorldRules, NewChunksHaveOresAndPlants) {
    options.flat = false;
    // Both areas are made of whole chunks of 80 cells counted from -32: land is 560 = 7 * 80 wide,
    // and deep starts at -352 = -32 - 4 * 80.
    const Area land{{-272, -32, -272}, {287, 47, 287}}, deep{{-32, -352, -32}, {47, -273, 47}};
    for (const char* node : {"default:papyrus", "default:cactus", "default:dry_shrub", "default:grass_5",
                             "default:clay", "flowers:tulip", "flowers:viola", "default:stone_with_coal"})
        EXPECT_GT(count_nodes(land, node), 0) << node;
    EXPECT_EQ(count_nodes(land, "default:stone_with_diamond"), 0);
    for (const char* ore : {"iron", "copper", "gold", "mese", "diamond"})
        EXPECT_GT(count_nodes(deep, concat("default:stone_with_", ore)), 0) << ore;
}

TEST_F(WorldRules, SurfacePassesTryOnceMoreThanTheirAmountAndOnlyNearSeaLevel) {
    using Amount = double (*)(double);
    const Amount none = [](double) { return 0.0; }, some = [](double) { return 2.5; },
                 negative = [](double) { return -1.0; }, barely_negative = [](double) { return -0.5; };
    // A chunk 80 wide has 10 * 10 divisions of 8, with floor(amount) + 1 tries in each: 1 for an
    // amount of 0, 3 for 2.5, none for -1. For -0.5 floor gives -1 and so no try, where cutting
    // towards zero would give one. A chunk that ends at height 1 gets no try, while one from 0 to
    // 2 gets its 100.
    const struct {
        int lowest, highest;
        Amount amount;
        int tries;
    } cases[] = {
        {-32, 47, none, 10 * 10}, {-32, 47, some, 3 * 10 * 10},
        {-32, 47, negative, 0},   {-32, 47, barely_negative, 0},
        {-78, 1, none, 0},        {48, 127, none, 0},
        {0, 2, none, 10 * 10},
    };
    for (const auto& [lowest, highest, amount, tries] : cases) {
        const NewChunk chunk{{{-32, lowest, -32}, {47, highest, 47}}, 5};
        int tried = 0;
        // Divisions of 8 share their borders, so the last reaches one beyond the chunk.
        default_::run_surface_pass(
            engine().terrain, chunk, {1, 0.5, 8, amount, 1}, [&](int x, int z, Random&) {
                EXPECT_TRUE(x >= -32 && x <= 48 && z >= -32 && z <= 48) << x << " " << z;
                ++tried;
            });
        EXPECT_EQ(tried, tries) << lowest << " to " << highest << ", amount " << amount(0);
    }
}

TEST_F(WorldRules, SpringsComeOnlyWithTheIndevGenerator) {
    EXPECT_THAT(engine().terrain.ores(), SizeIs(16));
    configure("mg_name", "indev");
    // The ores are registered while the mods load, so these have to be loaded again under the new
    // name. With indev there are 21 - 16 = 5 more.
    restart();
    EXPECT_THAT(engine().terrain.ores(), SizeIs(21));
}

TEST_F(WorldRules, BuildersOfColumnsCatsAndOlderOres) {
    join("ann");
    Map& map = engine().map;
    // Blocks the third cell, so of the 4 stems asked for just 2 fit.
    set_node(on_floor.above(2), "default:leaves");
    default_::make_papyrus(map, on_floor, 4);
    EXPECT_EQ(height_of("default:papyrus", on_floor), 2);

    // 5 is no facing for this node and falls back to 0, with which the tail of 3 runs towards +z.
    default_::make_nyancat(map, {5, -5, 0}, 5, 3);
    EXPECT_EQ(node_at({5, -5, 0}), map.make_node("default:nyancat", 0));
    EXPECT_EQ(count_nodes({{5, -5, 1}, {5, -5, 9}}, "default:nyancat_rainbow"), 3);

    const Area chunk{{16, -16, 16}, {31, -1, 31}};
    default_::OlderOre ore{"default:mese", "default:cobble", 1.0 / 256, 2, 8, -2, 0};
    default_::generate_ore(engine(), ore, chunk, 1);
    EXPECT_EQ(count_nodes(chunk, "default:mese"), 0) << "the window is no higher than a cluster";
    // Now the window is 8 high and has room for a cluster.
    ore.height_min = -8;
    default_::generate_ore(engine(), ore, chunk, 1);
    EXPECT_GE(count_nodes(chunk, "default:mese"), 8);
    // One warning per call, the call that placed nothing included.
    EXPECT_THAT(logged(), testing::AllOf(SizeIs(2), Each("WARNING: default.generate_ore is deprecated")));
}

TEST_F(WorldRules, NyanCatsLieDeepAndAreRare) {
    const Area chunk = cells_of_chunk({0, -1, 0});
    engine().map.load(chunk);
    // The fixed seeds make the count repeatable. They run over one loaded chunk as if it were 80
    // different ones, and the wide bounds leave room for chance.
    for (int seed = 0; seed < 80; ++seed) default_::generate_nyancats(engine().map, seed, chunk);
    EXPECT_THAT(count_nodes(chunk, "default:nyancat"), testing::AllOf(testing::Ge(3), testing::Le(25)));
}

}  // namespace
}  // namespace ostwyn
