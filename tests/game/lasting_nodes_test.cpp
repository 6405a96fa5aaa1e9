#include "mods/kithra/kithra/kithra.h"
#include "mods/kithra/kithra/npc.h"
#include "mods/load_order.h"
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Lasting;

/// A way in which the world changes cells by itself or in somebody's name, other than a player's own dig or
/// placing, tried at every spot at once.
struct Path {
    const char* name;
    /// Where the kind lies from its spot.
    Pos kind_at;
    /// What it needs at each spot besides the kind and the stone.
    void (Lasting::*lay)(Pos spot);
    void (Lasting::*act)();
    bool with_monsters = false;
    /// A flag's top that lies over a pole is that flag's own, to be hoisted or taken down with it.
    bool over_poles = false;
};

void PrintTo(const Path& path, std::ostream* out) {
    *out << path.name;
}

/// Every kind that nobody could dig and that placing may not replace stands at a spot of its own, with stone
/// to its +x side, in the whole game.
struct Lasting : GameTest, testing::WithParamInterface<Path> {
    static constexpr Pos beside{1, 0, 0};
    /// Well above the reach of every path: a second of each kind, which shows what the game's own rules make
    /// of it in the meantime.
    static constexpr Pos aside{0, 6, 0};
    /// The builder's site starts at the cell beyond its home's +x, +z corner.
    static constexpr Pos site{1, 1, 1};

    Lasting() : GameTest(load_order()) {
        if (!GetParam().with_monsters) configure("only_peaceful_mobs", "true");
    }

    void SetUp() override {
        const Items& items = engine().items;
        // The stairs' old upside-down forms, which their own rule replaces at once, stand for what they
        // become.
        for (const ItemDef* kind : items.all())
            if (kind->is_node() && kind->name != "ignore" && !items.can_be_changed(kind->id) &&
                kind->group("slabs_replace") == 0)
                kinds.push_back(kind->name);
        ASSERT_THAT(kinds, testing::IsSupersetOf({"ctf:flag", "ctf:flag_top_red", "ctf:flag_captured_top",
                                                  "kithra:builder_npc_spawner", "kithra:guard_npc_spawner"}));
        ASSERT_LE(kinds.size(), 64U);
        for (int i = 0; i < std::ssize(kinds); ++i) spots.push_back({-14 + 4 * (i % 8), 1, 6 + 4 * (i / 8)});

        ann.emplace(join("ann", {"team"}));
        for (std::size_t i = 0; i < spots.size(); ++i) {
            set_node(kind_cell(i), kinds[i]);
            set_node(kind_cell(i) + aside, kinds[i]);
            set_node(stone_cell(i), "default:stone");
            (this->*GetParam().lay)(spots[i]);
        }
    }

    Pos kind_cell(std::size_t i) const { return spots[i] + GetParam().kind_at; }
    Pos stone_cell(std::size_t i) const { return kind_cell(i) + beside; }
    std::vector<Pos> both_cells() const {
        std::vector<Pos> cells;
        for (std::size_t i = 0; i < spots.size(); ++i)
            cells.insert(cells.end(), {kind_cell(i), stone_cell(i)});
        return cells;
    }

    // What each path lays out.

    void lay_nothing(Pos /*spot*/) {}
    void lay_sand(Pos spot) { fill({spot, spot + beside}, "default:sand"); }
    void lay_snow(Pos spot) { fill({spot.above(), spot.above() + beside}, "trail:snow_walked"); }
    void lay_poles(Pos spot) { fill({spot, spot + beside}, "ctf:flag"); }

    // The paths.

    void hire_builder() {
        Value::List entries;
        for (const Pos cell : both_cells()) {
            Value& entry = entries.emplace_back(cell - site);
            entry.set("name", "default:wood");
            entry.set("param1", 0);
            entry.set("param2", 0);
        }
        // The builder reads its schematics from the folder that the game started with.
        write_package_file("kithra/kithra/schems/basic_hut.yvk", serialize(entries));
        restart();
        ann.emplace(join("ann"));

        ann->stand_by(on_floor);
        ann->place("kithra:builder_npc_spawner", on_floor);
        ann->right_click(on_floor);
        ann->press("submit", {{"name", "Bo"}});
        step(0.6);
        ann->stand_at(builder().object.position() + Vec3{0, -1, -1});
        ann->right_click(builder().object);
        ann->submit({{"schemlist", "CHG:1"}});
        ann->right_click(builder().object);
        ann->press("build_start");
    }

    void build() {
        hire_builder();
        for (std::size_t i = 0; i < spots.size(); ++i) set_node(stone_cell(i), "default:stone");
        ASSERT_TRUE(step_until([&] { return builder().record().metadata["schematic"].is_nil(); }, 600));
    }

    const kithra::Npc& builder() { return *loaded<kithra::Kithra>().get_npc_entity("Bo"); }

    /// Each creature stands on the floor under the stone for a step, its position so high above its feet.
    void stand_under_stone(const std::string& kind, double height) {
        std::vector<Object> creatures;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const Pos stone = stone_cell(i);
            creatures.push_back(
                engine().objects.spawn(kind, {double(stone.x), 0.5 + height, double(stone.z)}));
        }
        step();
        for (const Object& creature : creatures) creature.remove();
    }
    void let_dahakas_clear() { stand_under_stone("dahaka:dahaka", 0.3); }
    void let_sandworms_clear() { stand_under_stone("sandworm:sandworm", 0.2); }

    /// Each pumpboom hangs above the stone, within its blast, and a player of its own lights its fuse.
    void blast() {
        configure("enable_damage", "true");
        std::vector<Object> pumpbooms;
        std::vector<Vec3> posts;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            posts.push_back(stone_cell(i).above().centre());
            pumpbooms.push_back(engine().objects.spawn("pumpboom:pumpboom", posts.back()));
            // Else one blast would kill the pumpbooms around before they go off.
            pumpbooms.back().set_armour({{"immortal", 1}});
            const TestPlayer victim = join(concat("victim", i));
            victim.stand_at(posts.back() + Vec3{0, -1.5, -2});
            victim.set_armour({{"immortal", 1}});
        }
        const auto all_gone_off = [&] {
            for (std::size_t i = 0; i < pumpbooms.size(); ++i) pumpbooms[i].set_position(posts[i]);
            return std::ranges::none_of(pumpbooms, [](const Object& pumpboom) { return bool(pumpboom); });
        };
        ASSERT_TRUE(step_until(all_gone_off, 20));
    }

    void die_in_each() {
        for (const Pos cell : both_cells()) {
            ann->stand_at(cell.centre().raised(-0.5));
            ann->die();
            ann->respawn();
        }
    }

    /// A player for each cell walks onto its snow and off it again, until the snow over every stone has
    /// frozen into it.
    void walk_on_snow() {
        const std::vector<Pos> cells = both_cells();
        std::vector<TestPlayer> walkers;
        for (std::size_t i = 0; i < cells.size(); ++i) walkers.push_back(join(concat("walker", i)));
        const auto walk = [&](Vec3 off) {
            for (std::size_t i = 0; i < cells.size(); ++i)
                walkers[i].stand_at(cells[i].above().centre() + off);
            step(0.5);
        };
        const auto frozen = [&] {
            for (std::size_t i = 0; i < spots.size(); ++i)
                if (name_at(stone_cell(i)) != "snow:ice") return false;
            return true;
        };
        for (int walks = 0; walks < 300 && !frozen(); ++walks) {
            walk({0, -0.5, 0});
            walk({0, -0.5, -1});
        }
        EXPECT_TRUE(frozen());
    }

    void place_flag(Pos pole) {
        ann->stand_by(pole);
        ann->place("ctf:flag", pole);
    }
    void join_red() {
        ann->say("/team add red");
        ann->say("/join red");
    }

    /// A flag of red's is placed under each.
    void place_flags_below() {
        join_red();
        for (const Pos cell : both_cells()) place_flag(cell.below());
    }

    /// Each lies where red's flag has lost its top, till the flag is kept up.
    void lay_over_flags() {
        join_red();
        for (const Pos cell : both_cells()) {
            const std::string there = name_at(cell);
            set_node(cell, "air");
            place_flag(cell.below());
            set_node(cell, there);
        }
        step(6);
    }

    /// The poles have no flag of anybody's, and are taken down.
    void keep_up() { step(6); }

    std::vector<std::string> kinds;
    std::vector<Pos> spots;
    std::optional<TestPlayer> ann;
};

TEST_P(Lasting, EveryKindThatNobodyCouldDigStaysWhileTheStoneBesideItGoes) {
    (this->*GetParam().act)();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Where the game's own rules have taken the second away, as they do a pole without a flag, the first
        // may have gone the same way before the path came to it.
        const bool own_rules_took_it = name_at(kind_cell(i) + aside) != kinds[i];
        const bool is_flags_own =
            GetParam().over_poles && engine().items.kind(kinds[i]).group("flag_top") > 0;
        if (!own_rules_took_it && !is_flags_own) {
            EXPECT_EQ(name_at(kind_cell(i)), kinds[i]);
        }
        EXPECT_NE(name_at(stone_cell(i)), "default:stone") << "beside " << kinds[i];
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, Lasting, testing::Values(
    Path{"BuildersStart",      {},        &Lasting::lay_nothing, &Lasting::hire_builder},
    Path{"BuildersWork",       {},        &Lasting::lay_nothing, &Lasting::build},
    Path{"DahakasClearing",    {},        &Lasting::lay_nothing, &Lasting::let_dahakas_clear,   true},
    Path{"SandwormsClearing",  {0, 1, 0}, &Lasting::lay_sand,    &Lasting::let_sandworms_clear, true},
    Path{"PumpboomsBlast",     {},        &Lasting::lay_nothing, &Lasting::blast,               true},
    Path{"Bones",              {},        &Lasting::lay_nothing, &Lasting::die_in_each},
    Path{"FootprintsInSnow",   {},        &Lasting::lay_snow,    &Lasting::walk_on_snow},
    Path{"FlagPlacedBelow",    {0, 1, 0}, &Lasting::lay_nothing, &Lasting::place_flags_below,   false, true},
    Path{"FlagKeptUp",         {0, 1, 0}, &Lasting::lay_nothing, &Lasting::lay_over_flags,      false, true},
    Path{"PoleWithoutAFlag",   {0, 1, 0}, &Lasting::lay_poles,   &Lasting::keep_up,             false, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ostwyn
