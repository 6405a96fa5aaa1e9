/*
 * Sets creatures loose near a player and checks how they move, fight, sound and die. Tests that
 * change a setting do so before the first join, and most of the waiting is done by step_until,
 * which ends as soon as its condition holds. What happened is then read from health, animation,
 * nodes, sounds and drops. Some tests wall a creature in or keep putting it back, so that it
 * cannot simply walk up to the player.
 */
#include "mods/drosk/prototypes/prototypes.h"
#include "tests/mods/mobs/mobs_test.h"

namespace ostwyn {
namespace {

using mob_framework::MobFramework;

struct Shouting : prototypes::Translation {
    explicit Shouting(Engine&) {}
    Getter getter(std::string_view package_name) override {
        // The name is copied because the function may be called after the view passed in has gone.
        // "skarnel" from flying_duck becomes "skarnel of flying_duck!".
        return [from = std::string(package_name)](std::string_view text) {
            return concat(text, " of ", from, "!");
        };
    }
};

TEST_F(Mobs, LoadingLogsTheFlyersAndTranslatesDescriptions) {
    const auto description = [&] {
        return loaded<MobFramework>().find_prototype("flying_duck:skarnel")->generic.description;
    };
    EXPECT_EQ(description(), "skarnel");
    EXPECT_THAT(logged(),
                ElementsAre("MOD: dragon loading ...", "\tadding mob dragon",
                            "MOD: dragon mod            version 0.0.1 loaded", "MOD: flying_duck loading ...",
                            "\tadding mob skarnel", "MOD: flying_duck mod            version 0.0.1 loaded"));

    // A changed package list takes effect at the next start, so the game is stopped here and
    // description() brings it up again. The translation goes to the front to be there before the
    // mobs load.
    stop();
    packages.insert(packages.begin(), package<Shouting>("translation"));
    EXPECT_EQ(description(), "skarnel of flying_duck!");
}

TEST_F(Mobs, OldSpawnerEntitiesGiveWayToTheFrameworksOwn) {
    join("ann");
    for (const char* kind : {"dragon:dragon_spawner", "flying_duck:skarnel_spawner"})
        EXPECT_FALSE(engine().objects.spawn(kind, {1, 2, 3}));
    const auto spawners = entities(mob_framework::compatibility_spawner);
    ASSERT_THAT(spawners, SizeIs(2));
    EXPECT_EQ(spawners[0].position(), (Vec3{1, 2, 3}));
}

TEST_F(Mobs, PeacefulWorldKeepsOnlyTheDragon) {
    configure("only_peaceful_mobs", "true");
    join("ann");
    EXPECT_FALSE(summon("werewolf:werewolf", 5));
    EXPECT_FALSE(summon("flying_duck:skarnel", 5));
    EXPECT_TRUE(summon("dragon:dragon", 5));
}

TEST_F(Mobs, WithoutDamageNothingAttacksEvenWhenStruck) {
    configure("enable_damage", "false");
    const auto ann = join("ann");
    const Object pumpboom = summon("pumpboom:pumpboom", 0);
    ann.left_click(pumpboom);
    // Well past the fuse: with damage on, the blast test expects a pumpboom to go off between 4.9
    // and 6.9 seconds.
    step(10);
    EXPECT_TRUE(pumpboom);
}

TEST_F(Mobs, WerewolfRunsUpAStepAndBitesOnceASecond) {
    const auto ann = join("ann");
    // This raises the floor by one node up to z 5, so the werewolf coming from z 9 has to climb to
    // reach Ann.
    fill({{-20, 1, -20}, {20, 1, 5}}, "default:stone");
    ann.stand_at({0, 1.5, -2});
    const Object werewolf = summon("werewolf:werewolf", 9);

    ASSERT_TRUE(step_until([&] { return werewolf.animation().frames == FrameRange{140, 170}; }, 2));
    ASSERT_TRUE(step_until([&] { return ann.hp() < max_health; }, 10));
    EXPECT_EQ(werewolf.animation().frames, (FrameRange{170, 193}));
    const int after_one_bite = ann.hp();
    EXPECT_GE(after_one_bite, max_health - 8);
    // No second bite may come within 0.95 seconds of the first, but the step after that must bring
    // it.
    step(0.95);
    EXPECT_EQ(ann.hp(), after_one_bite);
    step();
    EXPECT_LT(ann.hp(), after_one_bite);

    slay(ann, werewolf);
    EXPECT_THAT(sounds(), testing::IsSupersetOf({"attack", "die"}));
}

TEST_F(Mobs, PennedWerewolfHowlsAndGrowlsButReachesNobodyThroughTheWall) {
    const auto ann = join("ann");
    fill({{-3, 1, 0}, {3, 2, 6}}, "default:stone");
    // Hollowing out the block leaves walls one node thick and two high around a pen from z 1 to 5,
    // the range that the last check allows.
    fill({{-2, 1, 1}, {2, 2, 5}}, "air");
    const Object werewolf = summon("werewolf:werewolf", 2);
    ann.left_click(werewolf);

    Lines heard;
    const auto has_howled = [&] {
        // The two sounds may come far apart, so what each check hears is kept and added up.
        for (const std::string& sound : sounds()) heard.push_back(sound);
        return std::ranges::count(heard, "howling") > 0 && std::ranges::count(heard, "growling") > 0;
    };
    EXPECT_TRUE(step_until(has_howled, 1500));
    EXPECT_EQ(ann.hp(), max_health);
    EXPECT_NEAR(werewolf.position().z, 3, 2);
}

TEST_F(Mobs, DragonHuntsMonstersButNotItsFactionAndHitsBack) {
    const auto ann = join("ann");
    const Object dragon = engine().objects.spawn("dragon:dragon", {0, 4, 30});
    const Object skarnel = engine().objects.spawn("flying_duck:skarnel", {0, 4, 31});
    const Object prey = summon("bacteriofage:bacteriofage", 34);
    dragon.set_hp(100);
    ASSERT_TRUE(step_until([&] { return !prey; }, 30));
    EXPECT_EQ(skarnel.hp(), 5);
    EXPECT_THAT(dropped(), IsEmpty());

    // With the skarnel gone, harm to Ann must be the dragon's answer to her blow.
    skarnel.remove();
    ann.stand_at(dragon.position() + Vec3{0, 0, -2});
    ann.left_click(dragon);
    EXPECT_TRUE(step_until([&] { return ann.hp() < max_health; }, 3));
}

TEST_F(Mobs, ManticoreAndSpiderDuckShootFromAfar) {
    const auto ann = join("ann");
    // Midnight, since the spider duck burns in the sun.
    engine().clock.set_time_of_day(0);
    const auto held_at_bay = [&](const std::string& kind, const std::function<bool()>& condition) {
        const Object shooter = summon(kind, 11);
        const Vec3 post = shooter.position();
        // The comma first puts the shooter back on its post and then yields the condition. It
        // cannot close in from its 11 nodes, so only a shot can reach Ann.
        const bool came_true = step_until([&] { return shooter.set_position(post), condition(); }, 6);
        shooter.remove();
        return came_true;
    };

    EXPECT_TRUE(held_at_bay("manticore:manticore", [&] { return ann.hp() < max_health; }));
    EXPECT_EQ(ann.hp(), max_health - 3);
    EXPECT_TRUE(held_at_bay("spiderduck:spiderduck", [&] {
        return name_at({0, 1, -2}) == "drosk_materials:web";
    }));
}

TEST_F(Mobs, SunBurnsOnlyTheSpiderDuck) {
    join("ann");
    const Object spiderduck = summon("spiderduck:spiderduck", 30),
                 bacteriofage = summon("bacteriofage:bacteriofage", 20);
    EXPECT_TRUE(step_until([&] { return spiderduck.hp() == 0; }, 20));
    EXPECT_EQ(bacteriofage.hp(), 20);
}

TEST_F(Mobs, PumpboomBlastSparesProtectedLandAndWhatMayNotBeDug) {
    const auto ann = join("ann");
    // Land at x below 0 is closed only to an empty name, the one the blast digs under, so the
    // cobble at {-1, 0, 0} must stay.
    engine().protection.wrap(
        [](Pos pos, std::string_view name, const auto&) { return pos.x < 0 && name.empty(); });
    set_node({1, 0, 0}, "default:chest");
    // A chest with something in it may not be dug, so the blast must leave it standing.
    meta_at({1, 0, 0}).inventory()["main"].set(0, ItemStack::parse("default:dirt"));
    const Object pumpboom = summon("pumpboom:pumpboom", 0);
    const Vec3 post = pumpboom.position();
    // Held on its post as the shooters are above, so that the blast is centred where the nodes are
    // checked.
    const auto has_gone_off = [&] { return pumpboom.set_position(post), !pumpboom; };

    EXPECT_FALSE(step_until(has_gone_off, 4.9));
    ASSERT_TRUE(step_until(has_gone_off, 2));
    EXPECT_EQ(ann.hp(), max_health - 15);
    EXPECT_THAT(sounds(), Contains("mob_explosion"));
    EXPECT_EQ(name_at({0, 0, 0}), "air");
    EXPECT_EQ(name_at({0, 0, 1}), "air");
    EXPECT_EQ(name_at({0, 0, 2}), "default:cobble");
    EXPECT_EQ(name_at({-1, 0, 0}), "default:cobble");
    EXPECT_EQ(name_at({1, 0, 0}), "default:chest");
    EXPECT_FALSE(dropped().contains("drosk_materials:life_energy"));
}

}  // namespace
}  // namespace ostwyn
