#include <algorithm>

#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

/// Ann's way from bare hands to steel on generated terrain. She is given nothing, and only ever acts through
/// requests.
struct FirstDay : DrivenGame {
    FirstDay() { options.flat = false; }

    /// The first slot that holds the item, or for "" the first empty one.
    int slot_of(const std::string& item) {
        const Value::List slots = as("ann", "player")["lists"]["main"].list();
        const auto found =
            std::ranges::find(slots, item, [](const Value& stack) { return stack_from(stack).name; });
        if (found == slots.end()) throw std::runtime_error("ann has no " + item);
        return static_cast<int>(found - slots.begin()) + 1;
    }
    void transfer(const Value& from, const Value& to, std::optional<int> count = std::nullopt) {
        as("ann", "transfer", {{"from", from}, {"to", to}, {"count", count}});
    }
    void wield(const std::string& item) { transfer(own("main", slot_of(item)), own("main", 1)); }

    void craft(std::string_view pattern, const std::map<char, std::string>& key, int times = 1) {
        for (int cell = 0; cell < std::ssize(pattern); ++cell)
            if (pattern[cell] != '.')
                transfer(own("main", slot_of(key.at(pattern[cell]))), own("craft", cell + 1), times);
        const Value into = own("main", slot_of(""));
        for (int time = 0; time < times; ++time) transfer(own("craft_result", 1), into);
    }

    /// Goes to each of the nearest nodes of the kind, digs it and picks up what it drops.
    void gather(const std::string& kind, int count) {
        for (int dug = 0; dug < count; ++dug) {
            const Pos pos =
                engine().map.find_near(cell_of(engine().players.find("ann").position()), 48, {kind}).value();
            as("ann", "pose", {{"pos", pos.centre().raised(-0.5)}});
            as("ann", "dig", {{"under", pos}});
            ask("step", {{"seconds", 0.25}});
            ASSERT_NE(name_at(pos), kind);
        }
    }

    void place_and_open(const std::string& item, Pos pos) {
        wield(item);
        as("ann", "right", {{"under", pos.below()}, {"above", pos}});
        as("ann", "right", {{"under", pos}, {"above", pos.above()}});
    }
};

TEST_F(FirstDay, FromBareHandsToSteelInALockedChest) {
    as("ann", "join");
    const Vec3 home = as("ann", "player")["pos"].point().value();
    const Pos furnace = cell_of(home), chest = furnace.above();
    EXPECT_TRUE(node_at(furnace.below()).kind().walkable);
    EXPECT_EQ(ask("node", {{"pos", chest}})["light"], Value(15));

    const std::map<char, std::string> key{{'T', "default:tree"},
                                          {'W', "default:wood"},
                                          {'K', "default:stick"},
                                          {'C', "default:cobble"},
                                          {'S', "default:steel_ingot"}};
    gather("default:tree", 4);
    craft("T", key, 4);
    craft("W", key);
    craft("WWW.K..K.", key);
    wield("default:pick_wood");
    gather("default:stone", 11);
    gather("default:stone_with_coal", 1);
    craft("CCC.K..K.", key);
    wield("default:pick_stone");
    gather("default:stone_with_iron", 2);

    as("ann", "pose", {{"pos", home + Vec3{1, 1, 0}}});
    craft("CCCC.CCCC", key);
    place_and_open("default:furnace", furnace);
    transfer(own("main", slot_of("default:iron_lump")), shown("src"));
    transfer(own("main", slot_of("default:coal_lump")), shown("fuel"));
    ask("step", {{"seconds", 8}});
    transfer(shown("dst"), own("main", slot_of("")));
    as("ann", "close");

    craft("WWWWSWWWW", key);
    as("ann", "pose", {{"keys", Value::List{"sneak"}}});
    place_and_open("default:chest_locked", chest);
    as("ann", "pose", {{"keys", Value::List{}}});
    as("ann", "right", {{"under", chest}, {"above", chest.above()}});
    transfer(own("main", slot_of("default:steel_ingot")), shown("main"));

    restart();
    as("bob", "join", {{"pos", home + Vec3{1, 1, 0}}});
    as("bob", "right", {{"under", chest}, {"above", chest.above()}});
    EXPECT_TRUE(as("bob", "player")["screen"].is_nil());
    as("bob", "transfer", {{"from", shown("main")}, {"to", own("main", 1)}});

    const Value kept = ask("node", {{"pos", chest}});
    EXPECT_EQ(kept["meta"]["owner"], Value("ann"));
    EXPECT_EQ(stack_from(kept["lists"]["main"].list().at(0)).stack_text(), "default:steel_ingot");
    EXPECT_EQ(ask("node", {{"pos", furnace}})["name"], Value("default:furnace_active"));
    as("ann", "join");
    EXPECT_GT(slot_of("default:pick_stone"), 0);
}

}  // namespace
}  // namespace ostwyn
