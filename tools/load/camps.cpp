/*
 * Builds camps on a square grid and keeps the world around their players busy. For each camp the
 * constructor makes the team, the flag, the furnaces and an enemy turret, and remembers the cells
 * in lists. The counting methods later go through those lists, to see what still stands in the
 * active area. replenish_creatures is meant to be called again and again, as each call makes up
 * only for what is lacking then.
 */
#include "tools/load/camps.h"

#include <algorithm>

#include "engine/terrain/landscape.h"
#include "mods/devaririvaveza/ctf/ctf.h"
#include "tools/load/bot.h"

namespace ostwyn::load {
namespace {

constexpr std::string_view turret = "ctf_turret:turret";
constexpr int turret_distance = 30, creature_distance = 40;
// Above the highest ground, so that the search for the surface starts in open air.
constexpr int sky_height = terrain::highest_ground + 20;

constexpr std::string_view animals[] = {"morvash:sheep", "morvash:rat",   "morvash:bee",   "morvash:deer",
                                        "morvash:horse", "morvash:pumba", "morvash:jeraf", "morvash:cow"};
constexpr std::string_view monsters[] = {
    "crocodile:crocodile", "dahaka:dahaka",     "duck:duck",           "enderduck:enderduck",
    "mantis:mantis",       "mantis2:mantis2",   "pumpking:pumpking",   "sandworm:sandworm",
    "morvash:wolf",        "werewolf:werewolf", "manticore:manticore", "spiderduck:spiderduck",
    "dragon:dragon",       "pumpboom:pumpboom"};
constexpr int creatures_per_monster = 5;

/// The cell above the highest ground or water at or below this one, as far as the map is loaded.
std::optional<Pos> surface_below(const Map& map, Pos pos) {
    for (; pos.y > terrain::lowest_ground; pos = pos.below()) {
        // Unloaded cells read as ignore and must not pass for ground. Plants and other nodes that
        // are neither walkable nor liquid are passed through.
        const ItemDef& below = map.kind(pos.below());
        if (below.is_node() && below.id != ignore_id && (below.walkable || below.is_liquid())) return pos;
    }
    return std::nullopt;
}

/// A cell to build in: on the surface, with stone beneath it.
Pos make_site(Map& map, Pos column) {
    const Pos sky{column.x, sky_height, column.z};
    map.load({{column.x, sea_level, column.z}, sky});
    // Water counts as surface, so a column over the sea gives a site just above the water. If
    // nothing is found, the cell above sea level serves.
    const Pos site = surface_below(map, sky).value_or(Pos{column.x, sea_level + 1, column.z});
    // Replaces whatever is beneath, water included, so that what is built here has a floor.
    map.set(site.below(), "default:cobble");
    map.remove(site);
    return site;
}

}  // namespace

Camps::Camps(Engine& engine, int count, int width) : engine_(engine) {
    const int per_row = static_cast<int>(std::ceil(std::sqrt(count)));
    // Centres the grid on 0 and puts each camp in the middle of its square. With 4 camps and a
    // width of 800 there are 2 in a row, at -200 and 200. With 5 there are 3 in a row, and the
    // last row is not full. A count of 0 never gets here, so nothing is divided by zero.
    const auto coordinate = [&](int index) { return (2 * index + 1 - per_row) * width / (2 * per_row); };
    for (int number = 0; number < count; ++number)
        found_camp(number, {coordinate(number % per_row), 0, coordinate(number / per_row)});
}

void Camps::found_camp(int number, Pos centre) {
    Map& map = engine_.map;
    auto& ctf = engine_.packages.get<ctf::Ctf>();
    const std::string team = concat("camp", number);
    ctf.team({.name = team, .add_team = true});

    const Pos flag = flags_.emplace_back(make_site(map, centre));
    for (int member = 0; member < players_per_camp; ++member) {
        // The same numbering as the bots use: camp 3 has bot6 and bot7.
        const std::string name = bot_name(number * players_per_camp + member);
        const Player player = engine_.players.join(name, flag.centre());
        ctf.join(name, team);
        // The first member places the flag as a player would, on the cobble below the site, and
        // must by then be connected and in the team. All members leave again, which frees their
        // names for the bots.
        if (member == 0) engine_.actions.place(player, {flag.below(), flag}, ctf::flag_pole);
        engine_.players.leave(player);
    }

    // A row along x, at -8, -4, 0, 4 and 8 from the centre, and 6 to the side of the flag.
    for (int i = 0; i < furnaces_per_camp; ++i) build_furnace(make_site(map, centre + Pos{4 * i - 8, 0, 6}));

    const Pos post = turrets_.emplace_back(make_site(map, centre + Pos{turret_distance, 0, 0}));
    map.set(post, turret);
    // No camp's team has this name, as theirs are "camp0", "camp1" and so on.
    map.meta(post).set_text("team", "raiders");
    engine_.settle();
}

/// With enough to do for more than an hour.
void Camps::build_furnace(Pos pos) {
    furnaces_.push_back(pos);
    engine_.map.set(pos, "default:furnace");
    engine_.map.meta(pos).list("fuel").set(0, {"default:coal_lump", 99});
    engine_.map.meta(pos).list("src").set(0, {"default:cobble", 2000});
}

void Camps::replenish_creatures() {
    const std::vector<Player> players = engine_.players.connected();
    const auto offset = [&] { return random_.between(-creature_distance, creature_distance); };
    // With 8 players and 65 creatures, 80 - 65 gives 15 tries. A try that finds no surface is not
    // repeated, so a call may fall short. Without players the number is not above 0, and pick is
    // never asked to choose from an empty list.
    for (auto missing = std::ssize(players) * creatures_per_player - creatures(); missing > 0; --missing) {
        const Pos near = cell_of(random_.pick(players).position());
        // Searches down from 40 cells above the player, so on a hillside the creature may stand
        // higher or lower than the player does.
        const auto place = surface_below(engine_.map, near + Pos{offset(), creature_distance, offset()});
        const auto kind =
            random_.one_in(creatures_per_monster) ? random_.pick(monsters) : random_.pick(animals);
        if (place) engine_.objects.spawn(kind, place->above().centre());
    }
}

int Camps::creatures() const {
    // Creatures are told by their looks and body: shown as a mesh, and colliding. Entities without
    // both, whatever they are, do not count.
    return static_cast<int>(std::ranges::count_if(engine_.objects.entities(), [](const Object& entity) {
        return entity.appearance().visual == Visual::mesh && entity.body().collides;
    }));
}

int Camps::flags() const {
    return count_active(flags_, ctf::flag_pole);
}

int Camps::turrets() const {
    return count_active(turrets_, turret);
}

int Camps::count_active(const std::vector<Pos>& places, std::string_view name) const {
    return static_cast<int>(std::ranges::count_if(places, [&](Pos pos) {
        // The name is compared too, so a flag that was taken away or a furnace that has gone out
        // drops from the count although its cell stays in the list.
        return engine_.active_area.contains(block_of(pos)) && engine_.map.name(pos) == name;
    }));
}

}  // namespace ostwyn::load
