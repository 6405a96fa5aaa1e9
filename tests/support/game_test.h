#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

#include "tests/support/temporary_folder.h"
#include "tests/support/test_player.h"

namespace ostwyn {

/// The game's packages of these names, in the game's own order. Test programs that use it link the game.
std::vector<PackageEntry> only(const std::vector<std::string>& names);

/// Real packages in a temporary world, with a seeded random source and time that moves only when told. A
/// package's tests derive their fixture: `Lamps() : GameTest(only({"default", "lamps"})) {}`. The game starts
/// when first needed, so a test may configure it first. An "error" line that the test does not take fails it.
class GameTest : public testing::Test {
protected:
    /// The world is a plain with its top at y 0. This cell stands on it, in front of a player who has just
    /// joined.
    static constexpr Pos on_floor{0, 1, 0};
    static constexpr Vec3 start_position{0, 0.5, -2};

    explicit GameTest(std::vector<PackageEntry> load_order = {});
    void TearDown() override;

    // Setting up.

    /// Holds from now on, and across restarts.
    void configure(const std::string& key, const std::string& value);
    /// A test package, loaded after the others.
    void add_package(std::string name, std::function<void(Engine&)> entry);
    /// Puts a file into a package's folder, in a copy of the folders that only this test sees.
    void write_package_file(const std::filesystem::path& path_in_mods, std::string_view content);
    void write_world_file(const std::filesystem::path& name, std::string_view content) const;
    std::optional<std::string> world_file(const std::filesystem::path& name) const;

    // The game.

    Headless& game();
    Engine& engine() { return game().engine; }
    template <class Loaded>
    Loaded& loaded() {
        return engine().packages.get<Loaded>();
    }
    TestPlayer join(std::string_view name, const Privileges::Names& privileges = {});
    /// Where the game puts the player: at the spawn point, or where they left.
    TestPlayer rejoin(std::string_view name);
    void step(double seconds = step_seconds) { game().step(seconds); }
    /// False when the condition has not come true within the time.
    [[nodiscard]] bool step_until(const std::function<bool()>& condition, double most_seconds);

    /// These end the game, with a last save or without one; it starts again when it is next needed. Players
    /// and handles from before are of no more use.
    void stop();
    void crash() { game_.reset(); }
    void restart();

    // The world. These load the cells that they touch.

    Node node_at(Pos pos);
    std::string name_at(Pos pos) { return node_at(pos).name(); }
    Metadata& meta_at(Pos pos);
    void set_node(Pos pos, std::string_view name, int param2 = 0) { fill({pos, pos}, name, param2); }
    void fill(const Area& area, std::string_view name, int param2 = 0);
    int count_nodes(const Area& area, const std::string& name_or_group);
    std::vector<Object> entities(std::string_view kind);
    /// The numbers of the items that lie in the active area, by name.
    std::map<std::string, int> dropped();
    /// The text of what a grid of items would make.
    std::string crafted_from(Recipes::Grid rows);

    // What has happened since each was last asked.

    Lines logged(std::string_view level = "action") {
        return take_lines(game(), Happening::Type::log, level);
    }
    Lines errors() { return logged("error"); }
    Lines printed() { return take_lines(game(), Happening::Type::print); }
    Lines sounds() { return take_lines(game(), Happening::Type::sound); }

    TemporaryFolder folder;
    /// For the next start.
    EngineOptions options;
    std::vector<PackageEntry> packages;

private:
    std::unique_ptr<Headless> game_;
};

void PrintTo(const Pos& pos, std::ostream* out);
void PrintTo(const Vec3& point, std::ostream* out);
void PrintTo(const ItemStack& stack, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);

using Counts = std::map<std::string, int>;

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

}  // namespace ostwyn
