#include "tests/rooms/rooms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_folder.h"

namespace ostwyn::rooms {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

/// A small checkout: three rooms of an engine, three packages, code that two of them share, the list that
/// loads them, and a program whose library links a room privately.
class Rooms : public testing::Test {
protected:
    Rooms() {
        for (const char* file :
             {"engine/core/pos.h", "engine/map/map.h", "engine/objects/objects.h", "engine/engine.h",
              "mods/default/default.h", "mods/beds/beds.h", "mods/bones/bones.cpp", "mods/bones/bones.h",
              "mods/creatures/creatures.h", "mods/duck/duck.cpp", "tools/driver/driver.h",
              "tools/driver/main.cpp", "docs/notes.h"})
            write(file, "");
        write("mods/beds/beds.cpp", "#include \"mods/beds/beds.h\"\n#include \"mods/default/default.h\"\n");
        write_load_order({"default", "beds", "bones", "duck"});
    }

    void write(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories((folder.path() / file).parent_path());
        std::ofstream(folder.path() / file) << content;
    }
    void write_load_order(const std::vector<std::string>& folders) {
        std::string list = "return {\n";
        for (const std::string& name : folders)
            list += "    package<Some::Class, Other*>(\"" + name + "\"),\n";
        write("mods/load_order.cpp", list + "};\n");
    }

    std::vector<std::string> faults() const { return rooms::faults(folder.path(), targets); }

    TemporaryFolder folder;
    std::vector<Target> targets{
        {"engine_core", {"engine/core"}, {}, {}, {}},
        {"engine_map", {"engine/map"}, {}, {"engine_core"}, {"engine_core"}},
        {"engine_objects", {"engine/objects"}, {}, {"engine_map"}, {"engine_map"}},
        {"engine", {"engine"}, {}, {"engine_objects"}, {"engine_objects"}},
        {"mod_default", {"mods/default"}, {}, {"engine"}, {"engine"}, "default"},
        {"mod_beds", {"mods/beds"}, {"mods/beds/beds.cpp"}, {"engine", "mod_default"}, {"engine"}, "beds"},
        {"mod_bones", {"mods/bones"}, {"mods/bones/bones.cpp"}, {"engine"}, {"engine"}, "bones"},
        {"mod_creatures",
         {"mods/creatures"},
         {},
         {"engine", "mod_bones"},
         {"engine", "mod_bones"},
         "creatures",
         false},
        {"mod_duck", {"mods/duck"}, {"mods/duck/duck.cpp"}, {"mod_creatures"}, {"mod_creatures"}, "duck"},
        {"game", {"mods"}, {"mods/load_order.cpp"}, {"mod_beds", "mod_bones", "mod_duck"}, {}},
        {"driver", {"tools/driver"}, {}, {"engine_map"}, {}},
        {"drive", {"tools/driver"}, {"tools/driver/main.cpp"}, {"driver"}, {}},
    };
};

TEST_F(Rooms, EachIncludeKeepsToWhatItsFilesTargetLinks) {
    const std::string bones_default =
        "mods/bones/bones.cpp includes mods/default/default.h, a header of "
        "mod_default, but mod_bones does not link mod_default: add default to "
        "CALLS in mods/bones/CMakeLists.txt";
    const struct {
        const char* what;
        std::string file, content;
        std::vector<std::string> faults;
    } cases[] = {
        {"a package calls another through what the engine passes on",
         "mods/beds/beds.h",
         "#include \"engine/core/pos.h\"\n#include \"engine/engine.h\"\n",
         {}},
        {"a package includes one that it does not call",
         "mods/bones/bones.cpp",
         "#include <vector>\n#include \"mods/default/default.h\"\n",
         {bones_default}},
        {"the same, found beside the file",
         "mods/bones/bones.cpp",
         "  #  include \"../default/default.h\"\n",
         {bones_default}},
        {"comments, system headers and missing files are no includes",
         "mods/bones/bones.cpp",
         "// #include \"mods/default/default.h\"\n#include <engine/map/map.h>\n#include \"nowhere.h\"\n",
         {}},
        {"a header answers for its own target, whoever includes it",
         "mods/beds/beds.h",
         "#include \"mods/bones/bones.h\"\n",
         {"mods/beds/beds.h includes mods/bones/bones.h, a header of mod_bones, but mod_beds does not link "
          "mod_bones: add bones to CALLS in mods/beds/CMakeLists.txt"}},
        {"a room includes one above it",
         "engine/map/map.h",
         "#include \"engine/objects/objects.h\"\n",
         {"engine/map/map.h includes engine/objects/objects.h, a header of engine_objects, but engine_map "
          "does "
          "not link engine_objects: inside the engine a room includes only the rooms below it that "
          "engine/CMakeLists.txt has it link, and calls those above through a callback that it is handed"}},
        {"what a library links privately is not passed on",
         "tools/driver/main.cpp",
         "#include \"tools/driver/driver.h\"\n#include \"engine/map/map.h\"\n",
         {"tools/driver/main.cpp includes engine/map/map.h, a header of engine_map, but drive does not link "
          "engine_map: link it where drive is made"}},
        {"a header outside every target",
         "tools/driver/driver.h",
         "#include \"docs/notes.h\"\n",
         {"tools/driver/driver.h includes docs/notes.h, which lies in the folder of no target"}},
    };
    for (const auto& [what, file, content, expected] : cases) {
        write(file, content);
        EXPECT_THAT(faults(), ElementsAreArray(expected)) << what;
        write(file, "");
    }
}

TEST_F(Rooms, EveryPackageLoadsOnceAfterWhatItCalls) {
    const struct {
        const char* what;
        std::vector<std::string> order;
        std::vector<std::string> faults;
    } cases[] = {
        {"shared code is not loaded", {"default", "beds", "bones", "duck"}, {}},
        {"a package is left out",
         {"default", "beds", "duck"},
         {"mods/bones is a package, but mods/load_order.cpp does not load it: include its header there and "
          "add "
          "package<...>(\"bones\") below the packages that it calls"}},
        {"a package loads before one that it calls",
         {"beds", "default", "bones", "duck"},
         {"mods/load_order.cpp loads beds before default, which it calls: move beds below it"}},
        {"through shared code",
         {"default", "beds", "duck", "bones"},
         {"mods/load_order.cpp loads duck before bones, which it calls: move duck below it"}},
        {"an entry twice, and one of no folder",
         {"default", "beds", "bones", "duck", "bones", "lamps"},
         {"mods/load_order.cpp loads mods/bones twice",
          "mods/load_order.cpp loads mods/lamps, which is no folder"}},
    };
    for (const auto& [what, order, expected] : cases) {
        write_load_order(order);
        EXPECT_THAT(faults(), ElementsAreArray(expected)) << what;
    }
}

TEST_F(Rooms, APackageIsNamedAfterItsFolder) {
    targets[6].package = "bone";
    EXPECT_THAT(faults(),
                ElementsAreArray({"mods/bones/CMakeLists.txt names its package bone, but the game knows "
                                  "a package by the name of its folder"}));
    targets[6].package = "bones";
    EXPECT_THAT(faults(), IsEmpty());
}

}  // namespace
}  // namespace ostwyn::rooms
