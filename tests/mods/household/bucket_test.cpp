/*
 * Follows liquids into buckets and back out: a left click takes, a right click pours, and the
 * level travels as the text of the held stack and the param2 of the node. Most tests check both
 * the node and the bucket, since a refused action must change neither. How levels are treated
 * depends on liquid_finite, which some tests set themselves.
 */
#include "mods/bucket/bucket.h"

#include "tests/mods/household/household_test.h"

namespace ostwyn {
namespace {

constexpr const char *empty = "bucket:bucket_empty", *water = "bucket:bucket_water";
constexpr const char *source = "default:water_source", *flowing = "default:water_flowing";

struct Buckets : HouseholdTest {
    Buckets() : HouseholdTest({"default", "stairs", "bucket"}) {}
};

TEST_F(Buckets, CarryASourceButNothingThatFlows) {
    auto ann = join("ann");
    ann.hold("bucket");
    // Without finite liquids only a source can be taken, so this click leaves the bucket empty.
    set_node(on_floor, flowing, 3);
    ann.left_click(on_floor);
    EXPECT_EQ(ann.wielded().name, empty);

    set_node(on_floor, source);
    ann.left_click(on_floor);
    EXPECT_EQ(ann.wielded(), (ItemStack{.name = water, .text = "8"}));
    EXPECT_EQ(name_at(on_floor), "air");

    // Clicking the floor pours into the node above it, which is on_floor.
    ann.right_click(on_floor.below());
    EXPECT_EQ(state_at(on_floor), "default:water_source 8");
    EXPECT_EQ(ann.wielded(), ItemStack{empty});
}

TEST_F(Buckets, FiniteLevelsAddUp) {
    configure("liquid_finite", "true");
    auto ann = join("ann");
    ann.hold(empty);
    set_node(on_floor, flowing, 3);
    ann.left_click(on_floor);
    EXPECT_EQ(ann.wielded().text, "3");

    const struct {
        const char *level, *there;
        int param2;
        const char* becomes;
    } cases[] = {
        {"3", flowing, 4, "default:water_flowing 7"},
        {"3", flowing, 6, "default:water_source 8"},
        {"3", source, 0, "default:water_source 8"},
        {"3", "default:lava_flowing", 4, "default:water_flowing 3"},
        {"", "default:junglegrass", 0, "default:water_source 8"},
        {"130", flowing, 1, "default:water_source 130"},
    };
    // Levels of the same liquid add up: 3 and 4 make a flowing 7, while 3 and 6 stop at a source
    // of 8. Lava is replaced and not added to, and a bucket without a level pours 8. A level of
    // 130 is placed as it is, without the 1 already there.
    for (const auto& [level, there, param2, becomes] : cases) {
        set_node(on_floor, there, param2);
        ann.set_wielded({.name = water, .text = level});
        ann.right_click(on_floor);
        EXPECT_EQ(state_at(on_floor), becomes) << level << " into " << there;
    }
}

TEST_F(Buckets, LevelsPastASpringPourAWholeSourceWhereLiquidsAreFinite) {
    auto ann = join("ann");
    const struct {
        const char *level, *there;
        const char *where_finite, *elsewhere;
    } cases[] = {
        {"300", "air", "default:water_source 8", "default:water_source 255"},
        {"300", flowing, "default:water_source 8", "default:water_source 255"},
        {"130", "air", "default:water_source 130", "default:water_source 130"},
        {"130", flowing, "default:water_source 130", "default:water_source 130"},
        {"3", "air", "default:water_flowing 3", "default:water_source 3"},
        {"3", flowing, "default:water_flowing 5", "default:water_source 3"},
    };
    // A level of 300 does not fit: it pours 8 where liquids are finite and 255 elsewhere, while
    // 130 is kept in both. Only finite liquids add the 2 that flows there, so 3 becomes 5;
    // otherwise 3 stays a source of 3.
    for (const auto& [level, there, where_finite, elsewhere] : cases)
        for (const bool finite : {true, false}) {
            configure("liquid_finite", finite ? "true" : "false");
            set_node(on_floor, there, 2);
            // Each pour empties the bucket, so it has to be filled again.
            ann.set_wielded({.name = water, .text = level});
            ann.right_click(on_floor);
            EXPECT_EQ(state_at(on_floor), finite ? where_finite : elsewhere)
                << level << " into " << there << ", finite " << finite;
            EXPECT_EQ(ann.wielded(), ItemStack{empty});
        }
}

TEST_F(Buckets, StayFullAtAChestOrWithoutRoom) {
    auto ann = join("ann");
    ann.place("default:chest", on_floor);
    ann.hold(water);
    // The chest fills the space above the floor, so nothing is poured. The next click, on the
    // chest itself, opens it instead.
    ann.right_click(on_floor.below());
    ann.right_click(on_floor);
    EXPECT_TRUE(ann.has_screen_open());
    EXPECT_EQ(ann.wielded().name, water);

    // While sneaking, a click on the chest pours above it and does not open it.
    ann.sneak();
    ann.right_click(on_floor);
    EXPECT_EQ(name_at(on_floor.above()), source);

    const Pos block = on_floor + Pos{0, 0, 2}, in_front = block - Pos{0, 0, 1};
    set_node(block, "default:stone");
    set_node(in_front, "stairs:slab_wood");
    ann.hold(water);
    // The second position is the node in front of the clicked face, where the water would go.
    ann.right_click(block, in_front);
    EXPECT_EQ(ann.wielded().name, water) << "a slab leaves no room";
    EXPECT_EQ(name_at(in_front), "stairs:slab_wood");
}

TEST_F(Buckets, AreRefusedOnProtectedLand) {
    auto ann = join("ann");
    protect(on_floor);
    set_node(on_floor, source);
    ann.hold(empty);
    ann.left_click(on_floor);
    EXPECT_EQ(ann.wielded().name, empty);
    ann.place("bucket:bucket_lava", on_floor);

    EXPECT_EQ(ann.wielded().name, "bucket:bucket_lava");
    EXPECT_EQ(name_at(on_floor), source);
    // Taking and placing each report one violation, and the log names the liquid, not the bucket.
    EXPECT_THAT(violations, SizeIs(2));
    EXPECT_THAT(
        logged(),
        ElementsAre("ann tried to take default:water_source at protected position (0,1,0) with a bucket",
                    "ann tried to place default:lava_source at protected position (0,1,0) with a bucket"));
}

TEST_F(Buckets, ALiquidWithoutABucketCannotBeTaken) {
    // Registers water again without naming a bucket for it, so the source has nothing to be
    // carried in.
    loaded<bucket::Bucket>().register_liquid(source, flowing);
    auto ann = join("ann");
    set_node(on_floor, source);
    ann.hold(empty);
    ann.left_click(on_floor);
    EXPECT_EQ(name_at(on_floor), source);
}

TEST_F(Buckets, LavaFuelsAFurnaceAndLeavesItsBucket) {
    auto ann = join("ann");
    ann.place("default:furnace", on_floor);
    ann.right_click(on_floor);
    ann.put("default:cobble", "src");
    ann.put("bucket:bucket_lava", "fuel");
    step(1);
    // Lighting the fire uses up the lava but puts the empty bucket back into the fuel slot.
    EXPECT_EQ(meta_at(on_floor).list("fuel").get(0).name, empty);
    EXPECT_EQ(meta_at(on_floor).number("fuel_totaltime"), 60);
}

}  // namespace
}  // namespace ostwyn
