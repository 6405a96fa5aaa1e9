/*
 * Runs packages in a game that game() builds on first use from `options` and `packages`. Helpers
 * that reach the engine go through game(), so calling one starts the game, and what it takes in at
 * its start must be set before. The world lies in the fixture's temporary folder, which outlasts a
 * restart, so the next game opens the same world.
 */
#include "tests/support/game_test.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/disk.h"

namespace ostwyn {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    fs::remove(file);  // It may be a link into the source tree.
    std::ofstream(file, std::ios::binary) << content;
}

/// The same folders, with a link in place of every file.
void link_files(const fs::path& from, const fs::path& to) {
    // create_symlink fails on a name that exists already, so the target must not hold these files
    // yet.
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        if (entry.is_directory())
            link_files(entry, to / entry.path().filename());
        else
            fs::create_symlink(entry, to / entry.path().filename());
    }
}

}  // namespace

GameTest::GameTest(std::vector<PackageEntry> load_order)
    : options{.world_folder = folder.path() / "world", .mods_folder = OSTWYN_MODS_FOLDER, .flat = true},
      packages(std::move(load_order)) {}

void GameTest::TearDown() {
    // Without this check, errors() would start a game just to look at its log.
    if (game_) {
        EXPECT_THAT(errors(), IsEmpty());
    }
}

void GameTest::configure(const std::string& key, const std::string& value) {
    // The first set reaches later starts, the second the running game, which works from its own
    // copy of the options.
    options.config.set(key, value);
    if (game_) engine().config.set(key, value);
}

void GameTest::add_package(std::string name, std::function<void(Engine&)> entry) {
    ASSERT_FALSE(game_) << "the game has started already";
    // An entry has to return a Package, so an empty one is made after the caller's function has
    // run.
    packages.push_back({std::move(name), [entry = std::move(entry)](Engine& engine) {
                            entry(engine);
                            return std::make_unique<Package>();
                        }});
}

void GameTest::write_package_file(const fs::path& path_in_mods, std::string_view content) {
    const fs::path own_mods = folder.path() / "mods";
    // The first write links the whole tree; after it the two folders are equal and later writes
    // replace single files. A running game has its own copy of the options, so the new folder
    // counts from the next start.
    if (options.mods_folder != own_mods) link_files(options.mods_folder, own_mods);
    options.mods_folder = own_mods;
    write(own_mods / path_in_mods, content);
}

void GameTest::write_world_file(const fs::path& name, std::string_view content) const {
    write(options.world_folder / name, content);
}

std::optional<std::string> GameTest::world_file(const fs::path& name) const {
    return read_file(options.world_folder / name);
}

Headless& GameTest::game() {
    if (!game_) game_ = std::make_unique<Headless>(options, packages);
    return *game_;
}

TestPlayer GameTest::join(std::string_view name, const Privileges::Names& privileges) {
    return {game(), game().join(name, start_position, privileges)};
}

TestPlayer GameTest::rejoin(std::string_view name) {
    return {game(), game().join(name, std::nullopt, {})};
}

bool GameTest::step_until(const std::function<bool()>& condition, double most_seconds) {
    // With most_seconds 0 no step is taken, but the condition is still asked. Once true, it is
    // asked again for the result, so it must not use up what it looks at, as logged() does.
    for (double passed = 0; passed < most_seconds && !condition(); passed += step_seconds) step();
    return condition();
}

void GameTest::stop() {
    EXPECT_TRUE(engine().stop());
    // The errors are read before the reset, since after it errors() would start a new game and
    // read that one's log.
    EXPECT_THAT(errors(), IsEmpty());
    game_.reset();
}

void GameTest::restart() {
    stop();
    game();
}

Node GameTest::node_at(Pos pos) {
    engine().map.load({pos, pos});
    return engine().map.node(pos);
}

Metadata& GameTest::meta_at(Pos pos) {
    engine().map.load({pos, pos});
    return engine().map.meta(pos);
}

void GameTest::fill(const Area& area, std::string_view name, int param2) {
    Map& map = engine().map;
    map.load(area);
    map.fill(area, map.make_node(name, param2));
}

int GameTest::count_nodes(const Area& area, const std::string& name_or_group) {
    engine().map.load(area);
    return static_cast<int>(engine().map.find_all(area, {name_or_group}).size());
}

std::vector<Object> GameTest::entities(std::string_view kind) {
    std::vector<Object> found = engine().objects.entities();
    std::erase_if(found, [&](const Object& object) { return object.kind() != kind; });
    return found;
}

std::map<std::string, int> GameTest::dropped() {
    std::map<std::string, int> counts;
    for (const Object& object : engine().objects.entities())
        if (const auto* item = object.entity<DroppedItem>())
            counts[item->stack().name] += item->stack().count;
    return counts;
}

std::string GameTest::crafted_from(Recipes::Grid rows) {
    std::vector<ItemStack> grid;
    for (const auto& row : rows) {
        // Rows are padded to three cells: after a first row of one item, the second row still
        // begins at cell 3, right below it.
        const std::size_t row_end = grid.size() + 3;
        for (const std::string_view item : row) grid.push_back(ItemStack::parse(item));
        grid.resize(row_end);
    }
    grid.resize(9);
    return engine().recipes.craft(grid).output.stack_text();
}

// GoogleTest looks up PrintTo by the argument's type and uses it to show values in failure
// messages.
void PrintTo(const Pos& pos, std::ostream* out) {
    *out << pos_text(pos);
}

void PrintTo(const Vec3& point, std::ostream* out) {
    *out << pos_text(point);
}

void PrintTo(const ItemStack& stack, std::ostream* out) {
    *out << serialize(to_value(stack));
}

void PrintTo(const Value& value, std::ostream* out) {
    *out << serialize(value);
}

}  // namespace ostwyn
