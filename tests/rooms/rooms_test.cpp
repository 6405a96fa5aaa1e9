/*
 * Builds a small checkout on disk and a matching table of targets, breaks a rule, and compares the
 * sentences from rooms::faults() with the exact text and order expected. The fixture starts
 * without a fault, so a sentence that appears comes from what the test changed. Includes are read
 * from the files, while the target of a file and what that target links come from the table, so a
 * test alters one, the other or both. Googletest makes a new fixture for each TEST_F, but the
 * cases inside one test share it, so their loops undo or overwrite each change before the next
 * case.
 */
#include "tests/rooms/rooms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_folder.h"

namespace ostwyn::rooms {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// The clause that ends the sentences about links and includes in the wrong direction, kept once so
// that new wording needs one change here. It is a std::string so that a literal can be joined to
// it with +, which two literals cannot be.
const std::string one_way =
    "includes point one way, from the server to the packages to the engine, with tools, tests and benchmarks "
    "above them all";

/// A small checkout: four rooms of an engine, three packages, code that two of them share, a folder that
/// holds a package shared by none, the list that loads them, the server and its program, a test program, and
/// a program whose library links a room privately.
class Rooms : public testing::Test {
protected:
    // Members are built before this body runs, so the temporary folder exists when the first file
    // is written. Most files stay empty, since a test needs only their paths until it writes an
    // include into one of them.
    Rooms() {
        for (const char* file :
             {"engine/core/pos.h", "engine/map/map.h", "engine/terrain/terrain.h", "engine/objects/objects.h",
              "engine/engine.h", "mods/default/default.h", "mods/beds/beds.h", "mods/bones/bones.cpp",
              "mods/bones/bones.h", "mods/creatures/creatures.h", "mods/duck/duck.cpp", "mods/load_order.h",
              "server/outbox.h", "tools/driver/driver.h", "tools/driver/main.cpp",
              "tests/mods/beds/beds_test.cpp", "docs/notes.h", "server/program/options.h"})
            write(file, "");
        // No common.h exists yet, and a quoted include that finds no file is passed over, so this
        // one raises nothing until EveryFolderOfCodeInModsIsBuilt writes the header.
        write("mods/swamp/toad/toad.h", "#include \"mods/swamp/common.h\"\n");
        // A correct use of one package by another: mod_beds both links and calls mod_default, so
        // neither include may ever be reported.
        write("mods/beds/beds.cpp", "#include \"mods/beds/beds.h\"\n#include \"mods/default/default.h\"\n");
        // default stands before beds, which calls it, and bones before duck, which reaches it
        // through creatures. creatures and toad are left out because their targets have loaded set
        // to false.
        write_load_order({"default", "beds", "bones", "duck"});
    }

    // Makes the folders on the way, which is no error where they exist, and replaces whatever the
    // file held. The stream is a temporary that closes at the end of its statement, so the content
    // is written out before faults() reads it.
    void write(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories((folder.path() / file).parent_path());
        std::ofstream(folder.path() / file) << content;
    }
    // Replaces the whole list, so a test need not undo an earlier order. For {"beds"} the middle
    // line is package<Some::Class, Other*>("beds"), and the comma, colons and star in the template
    // arguments make sure that the folder's name is found behind types of that shape.
    void write_load_order(const std::vector<std::string>& folders) {
        std::string list = "return {\n";
        for (const std::string& name : folders)
            list += "    package<Some::Class, Other*>(\"" + name + "\"),\n";
        write("mods/load_order.cpp", list + "};\n");
    }

    // The call needs its rooms:: in front, because inside the class the plain name finds this
    // method and not the free function. It reads the disk and the table afresh, so changes made
    // since the last call count.
    std::vector<std::string> faults() const { return rooms::faults(folder.path(), targets); }

    // Gives a reference into the table, so that a test can change a target in place. The name must
    // be in the table, since the result of the search is dereferenced unchecked, and the reference
    // lasts only until the vector grows.
    Target& target(std::string_view name) { return *std::ranges::find(targets, name, &Target::name); }

    TemporaryFolder folder;
    // Fields are given by position, so an entry that sets made must first fill in package and
    // loaded, which is why {} and true stand before the paths. Fields left off the end keep their
    // defaults: a target is loaded and is no program. The order of entries matters too, as
    // APackageIsNamedAfterItsFolder reaches mod_bones by its index, 7.
    std::vector<Target> targets{
        {"engine_core", {"engine/core"}, {}, {}, {}, {}, true, "engine/CMakeLists.txt"},
        {"engine_map",
         {"engine/map"},
         {},
         {"engine_core"},
         {"engine_core"},
         {},
         true,
         "engine/CMakeLists.txt"},
        {"engine_terrain",
         {"engine/terrain"},
         {},
         {"engine_map"},
         {"engine_map"},
         {},
         true,
         "engine/CMakeLists.txt"},
        {"engine_objects",
         {"engine/objects"},
         {},
         {"engine_map"},
         {"engine_map"},
         {},
         true,
         "engine/CMakeLists.txt"},
        {"engine",
         {"engine"},
         {},
         {"engine_objects", "engine_terrain"},
         {"engine_objects", "engine_terrain"}},
        {"mod_default", {"mods/default"}, {}, {"engine"}, {"engine"}, "default"},
        {"mod_beds",
         {"mods/beds"},
         {"mods/beds/beds.cpp"},
         {"engine", "mod_default"},
         {"engine"},
         "beds",
         true,
         {},
         {"mod_default"}},
        {"mod_bones", {"mods/bones"}, {"mods/bones/bones.cpp"}, {"engine"}, {"engine"}, "bones"},
        {"mod_creatures",
         {"mods/creatures"},
         {},
         {"engine", "mod_bones"},
         {"engine", "mod_bones"},
         "creatures",
         false,
         {},
         {"mod_bones"}},
        {"mod_duck",
         {"mods/duck"},
         {"mods/duck/duck.cpp"},
         {"mod_creatures"},
         {"mod_creatures"},
         "duck",
         true,
         {},
         {"mod_creatures"}},
        {"mod_toad", {"mods/swamp/toad"}, {}, {"engine"}, {"engine"}, "toad", false},
        {"game",
         {"mods"},
         {"mods/load_order.cpp"},
         {"mod_beds", "mod_bones", "mod_duck"},
         {"mod_beds", "mod_bones", "mod_duck"}},
        {"server", {"server"}, {}, {"engine"}, {"engine"}},
        {"ostwyn",
         {"server/program"},
         {},
         {"server", "game"},
         {},
         {},
         true,
         "server/CMakeLists.txt",
         {},
         true},
        {"driver", {"tools/driver"}, {}, {"engine_map"}, {}},
        {"drive",
         {"tools/driver"},
         {"tools/driver/main.cpp"},
         {"driver"},
         {},
         {},
         true,
         "tools/CMakeLists.txt"},
        {"test_beds",
         {"tests/mods/beds"},
         {"tests/mods/beds/beds_test.cpp"},
         {"game"},
         {},
         {},
         true,
         "tests/CMakeLists.txt"},
        {"fixture", {"tests/support"}, {}, {"driver"}, {"driver"}, {}, true, "tests/CMakeLists.txt"},
    };
};

// The longest folder decides the target, so server/program/options.h is ostwyn's although server/
// holds it too. driver and drive share tools/driver, and main.cpp counts as drive's because it is
// among drive's sources. What a target passes on widens what others may include: bones may use
// engine/map/map.h through engine, engine_objects and engine_map, but drive may not, for driver
// links engine_map without passing it on.
TEST_F(Rooms, EachIncludeKeepsToWhatItsFilesTargetLinks) {
    // Several cases expect this same sentence, because they differ only in how the include is
    // written. A path found beside the file, such as ../default/default.h, is still reported from
    // the top of the checkout.
    const std::string bones_default =
        "mods/bones/bones.cpp includes mods/default/default.h, a header of "
        "mod_default, but mod_bones does not link mod_default: add default to "
        "CALLS in mods/bones/CMakeLists.txt";
    // Takes the header as written and, where it differs, the path to suggest instead. For
    // mods//default/default.h the sentence quotes the doubled slash but proposes
    // mods/default/default.h; with no second argument both are the same.
    const auto angled = [](const std::string& written, std::string header = "") {
        return "mods/bones/bones.cpp includes <" + written +
               ">, but angle brackets are for headers from outside the checkout: write #include \"" +
               (header.empty() ? written : header) + "\"";
    };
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
        {"the same, after a comment and before one",
         "mods/bones/bones.cpp",
         "/* why */ # include \"mods/default/default.h\" // and why\n",
         {bones_default}},
        {"the same, after a comment of lines",
         "mods/bones/bones.cpp",
         "/* why\n   and why */ #include \\\n\"mods/default/default.h\"\n",
         {bones_default}},
        {"the same, after literals that hold what would start a comment",
         "mods/bones/bones.cpp",
         "auto s = \"/*\"; char c = '\"'; int n = 1'000; auto r = R\"x(*/ /*)x\";\n"
         "#include \"mods/default/default.h\"\n",
         {bones_default}},
        {"comments, code, system headers and missing files are no includes",
         "mods/bones/bones.cpp",
         "// #include \"mods/default/default.h\"\n/*\n#include \"mods/default/default.h\"\n*/\n"
         "int n; /* */ #include \"mods/default/default.h\"\nauto s = \"#include <mods/default/default.h>\";\n"
         "#include <boost/asio.hpp>\n#include \"nowhere.h\"\n",
         {}},
        {"a project header in angle brackets",
         "mods/bones/bones.cpp",
         "#include <mods/default/default.h>\n#include <engine/map/map.h>\n#include <server/nowhere.h>\n",
         {angled("mods/default/default.h"), bones_default, angled("engine/map/map.h"),
          angled("server/nowhere.h")}},
        {"a header name that holds what would start a comment",
         "mods/bones/bones.cpp",
         "#include <mods//default/default.h>\n#include <mods/*/default/default.h>\n",
         {angled("mods//default/default.h", "mods/default/default.h"), bones_default,
          angled("mods/*/default/default.h")}},
        {"a header answers for its own target, whoever includes it",
         "mods/beds/beds.h",
         "#include \"mods/bones/bones.h\"\n",
         {"mods/beds/beds.h includes mods/bones/bones.h, a header of mod_bones, but mod_beds does not link "
          "mod_bones: add bones to CALLS in mods/beds/CMakeLists.txt"}},
        {"what a library links privately is not passed on",
         "tools/driver/main.cpp",
         "#include \"tools/driver/driver.h\"\n#include \"engine/map/map.h\"\n",
         {"tools/driver/main.cpp includes engine/map/map.h, a header of engine_map, but drive does not link "
          "engine_map: link engine_map to drive in tools/CMakeLists.txt"}},
        {"a test links what it needs where it is made",
         "tests/mods/beds/beds_test.cpp",
         "#include \"mods/bones/bones.h\"\n#include \"server/outbox.h\"\n",
         {"tests/mods/beds/beds_test.cpp includes server/outbox.h, a header of server, but test_beds does "
          "not "
          "link server: link server to test_beds in tests/CMakeLists.txt"}},
        {"a header of a program",
         "tools/driver/main.cpp",
         "#include \"server/program/options.h\"\n",
         {"tools/driver/main.cpp includes server/program/options.h, a header of ostwyn, but drive does not "
          "link "
          "ostwyn: ostwyn is a program, which no target can link: what drive needs of it belongs in a "
          "library "
          "that ostwyn links, such as server, which drive may link"}},
        {"a header outside every target",
         "tools/driver/driver.h",
         "#include \"docs/notes.h\"\n",
         {"tools/driver/driver.h includes docs/notes.h, which lies in the folder of no target"}},
    };
    // The last field is bound as expected, because a binding called faults would hide the
    // fixture's method that the body calls.
    for (const auto& [what, file, content, expected] : cases) {
        write(file, content);
        // The match covers number and order as well as text, so an extra sentence about an
        // untouched file fails the case too.
        EXPECT_THAT(faults(), ElementsAreArray(expected)) << what;
        // Blanks the file and does not remove it, because the files used here belong to the
        // checkout and began empty. An include left behind would be reported again in a later case
        // that writes another file.
        write(file, "");
    }
}

// Where a link would break the order of the rooms, the sentence must give the reason and not
// suggest adding it. The reason depends on how the two targets already stand to each other:
// engine_objects links engine_map, so it is above it; engine_objects and engine_terrain link
// neither way, so they are beside each other; and mod_beds calls mod_default, so the reverse would
// close a circle.
TEST_F(Rooms, AnIncludeAgainstTheRoomsIsToldWhyItMayNotBe) {
    const struct {
        const char* what;
        std::string file, header, faults;
    } cases[] = {
        {"a package calls the server", "mods/bones/bones.cpp", "server/outbox.h",
         "mods/bones/bones.cpp includes server/outbox.h, a header of server, but mod_bones does not link "
         "server, "
         "and may not: packages may not call the server, for " +
             one_way},
        {"the engine names a package", "engine/map/map.h", "mods/default/default.h",
         "engine/map/map.h includes mods/default/default.h, a header of mod_default, but engine_map does not "
         "link mod_default, and may not: the engine names no package, for " +
             one_way + "; a package hands the engine what it is to call back"},
        {"the engine calls the server", "engine/engine.h", "server/outbox.h",
         "engine/engine.h includes server/outbox.h, a header of server, but engine does not link server, and "
         "may not: the engine may not include the server, for " +
             one_way},
        {"the server calls a test", "server/outbox.h", "tests/mods/beds/beds_test.cpp",
         "server/outbox.h includes tests/mods/beds/beds_test.cpp, a header of test_beds, but server does not "
         "link test_beds, and may not: the server may not include tests, for " +
             one_way},
        {"a room includes one above it", "engine/map/map.h", "engine/objects/objects.h",
         "engine/map/map.h includes engine/objects/objects.h, a header of engine_objects, but engine_map "
         "does "
         "not link engine_objects, and may not: engine_objects stands above engine_map: a lower room calls a "
         "higher one only through a callback that it was handed"},
        {"a room includes one beside it", "engine/objects/objects.h", "engine/terrain/terrain.h",
         "engine/objects/objects.h includes engine/terrain/terrain.h, a header of engine_terrain, but "
         "engine_objects does not link engine_terrain, and may not: inside the engine a room includes the "
         "rooms "
         "that engine/CMakeLists.txt has it link (engine_map) and what those pass on, and is handed a "
         "callback "
         "for the rest"},
        {"a package calls one that calls it", "mods/default/default.h", "mods/beds/beds.h",
         "mods/default/default.h includes mods/beds/beds.h, a header of mod_beds, but mod_default does not "
         "link "
         "mod_beds, and may not: beds calls default: what both need belongs in a package that both call"},
        {"a package includes the load order", "mods/bones/bones.h", "mods/load_order.h",
         "mods/bones/bones.h includes mods/load_order.h, a header of game, but mod_bones does not link game, "
         "and "
         "may not: game links mod_bones, and " +
             one_way},
    };
    for (const auto& [what, file, header, expected] : cases) {
        write(file, "#include \"" + header + "\"\n");
        // The braces make a list of one, so each of these includes must give a single sentence,
        // even where more than one rule could speak against it.
        EXPECT_THAT(faults(), ElementsAreArray({expected})) << what;
        write(file, "");
    }
}

// The forbidden link goes into the table, and the CMake text serves to find the line to name. That
// line is where the command starts: server stands on the third line of its file, after a comment,
// but the sentence says 2. Where no command names the link, the file is given without a number.
TEST_F(Rooms, EachLinkKeepsToTheRooms) {
    const std::string bones_list = "ostwyn_package(bones)\n";
    // Two of these links also close a circle, as game already links mod_bones, and mod_default
    // reaches engine_map through engine. Only the broken rule is expected, with no second sentence
    // about targets that link each other. The last case expects nothing, because tools stand above
    // both the server and the engine.
    const struct {
        const char* what;
        std::string from, to, file, content;
        std::vector<std::string> faults;
    } cases[] = {
        {"a package links the server",
         "mod_bones",
         "server",
         "mods/bones/CMakeLists.txt",
         bones_list + "target_link_libraries(mod_bones # the outbox\n    PUBLIC server)\n",
         {"mods/bones/CMakeLists.txt:2: mod_bones links server, and may not: packages may not call the "
          "server, "
          "for " +
          one_way}},
        {"a package links a tool, and the line is not found",
         "mod_bones",
         "driver",
         "mods/bones/CMakeLists.txt",
         bones_list,
         {"mods/bones/CMakeLists.txt: mod_bones links driver, and may not: packages may not include tools, "
          "for " +
          one_way}},
        {"a package links a test's library through a generator expression",
         "mod_bones",
         "fixture",
         "mods/bones/CMakeLists.txt",
         bones_list + "target_link_libraries(mod_bones \"$<BUILD_INTERFACE:fixture>\")\n",
         {"mods/bones/CMakeLists.txt:2: mod_bones links fixture, and may not: packages may not include "
          "tests, "
          "for " +
          one_way}},
        {"a package links the game",
         "mod_bones",
         "game",
         "mods/bones/CMakeLists.txt",
         bones_list + "target_link_libraries(mod_bones PUBLIC game)\n",
         {"mods/bones/CMakeLists.txt:2: mod_bones links game, and may not: a package links only the engine "
          "and "
          "the packages that it calls"}},
        {"a package links another by hand",
         "mod_bones",
         "mod_default",
         "mods/bones/CMakeLists.txt",
         bones_list + "target_link_libraries(mod_bones PUBLIC mod_default)\n",
         {"mods/bones/CMakeLists.txt:2: mod_bones links mod_default, but a package links another only "
          "through "
          "CALLS: add default to CALLS in mods/bones/CMakeLists.txt in place of the link"}},
        {"an engine room links a package, which links it back",
         "engine_map",
         "mod_default",
         "engine/CMakeLists.txt",
         "#[[ the rooms ]] engine_room(core)\nengine_room(map engine_core\n    mod_default)\n",
         {"engine/CMakeLists.txt:2: engine_map links mod_default, and may not: the engine names no package, "
          "for " +
          one_way + "; a package hands the engine what it is to call back"}},
        {"an engine room is linked elsewhere",
         "engine_objects",
         "engine_terrain",
         "mods/bones/CMakeLists.txt",
         bones_list + "target_link_libraries(engine_objects PUBLIC engine_terrain)\n",
         {"mods/bones/CMakeLists.txt:2: engine_objects links engine_terrain, but an engine room links only "
          "what "
          "engine/CMakeLists.txt gives it"}},
        {"a tool links the server and the engine",
         "driver",
         "server",
         "tools/CMakeLists.txt",
         "target_link_libraries(driver PUBLIC server engine_map)\n",
         {}},
    };
    for (const auto& [what, from, to, file, content, expected] : cases) {
        // Added at the end so that pop_back() below takes off exactly this link and leaves the
        // target as the table had it.
        target(from).links.push_back(to);
        write(file, content);
        EXPECT_THAT(faults(), ElementsAreArray(expected)) << what;
        target(from).links.pop_back();
        // The fixture writes no CMakeLists.txt, so removing the file brings the checkout back to
        // its start. Left in place, its commands would still be there when a later case writes a
        // different one.
        std::filesystem::remove(folder.path() / file);
    }
}

// Makes one circle of two targets and one that runs through a third: engine_terrain links
// engine_map, which links engine_core. Each circle is told once, from one of its ends, and the two
// are worded differently.
TEST_F(Rooms, NoTargetsLinkEachOther) {
    target("mod_default").links.push_back("mod_beds");
    // Listing mod_beds as called as well keeps the new link from being reported as made by hand.
    // It also means that no load order can suit both packages; with default first, default is the
    // one that loads before what it calls.
    target("mod_default").calls.push_back("mod_beds");
    target("engine_core").links.push_back("engine_terrain");
    EXPECT_THAT(faults(),
                ElementsAreArray(std::vector<std::string>{
                    "engine_core links engine_terrain, which links it back through others, but " + one_way,
                    "mod_beds and mod_default link each other, but " + one_way,
                    "mods/load_order.cpp loads default before beds, which it calls: move default "
                    "below it"}));
}

// A folder inside a package belongs to that package, so mods/beds/parts needs nothing of its own,
// and a folder with only media is no code. For mods/lamps the package's folder is named once and
// its parts/ not at all, while mods/drosk/newt shows that a package may lie two folders down. In
// mods/a/b/lamps it lies three down, which is too deep.
TEST_F(Rooms, EveryFolderOfCodeInModsIsBuilt) {
    // In the last case common.h lies under mods/, the folder of game, which mod_toad does not
    // link. Still the only sentence expected is the one about the folder, not another about toad's
    // include.
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> faults;
    } cases[] = {
        {"folders inside a package, and of media only",
         {"mods/beds/parts/frame.cpp", "mods/beds/media/beds_bed.png", "mods/banners/media/banners_red.png"},
         {}},
        {"a package with no CMakeLists.txt",
         {"mods/lamps/lamps.h", "mods/lamps/parts/wick.cpp", "mods/drosk/newt/newt.cpp"},
         {"mods/drosk/newt holds code but no CMakeLists.txt, so nothing builds it: write one of one line, "
          "ostwyn_package(newt CALLS ...), naming the packages that it calls",
          "mods/lamps holds code but no CMakeLists.txt, so nothing builds it: write one of one line, "
          "ostwyn_package(lamps CALLS ...), naming the packages that it calls"}},
        {"one too deep to be read",
         {"mods/a/b/lamps/CMakeLists.txt", "mods/a/b/lamps/init.cpp"},
         {"mods/a/b/lamps/CMakeLists.txt makes no package, or mods/CMakeLists.txt does not read it: "
          "a package lies one or two folders down mods/ and says ostwyn_package(lamps CALLS ...)"}},
        {"a folder of a package with a CMakeLists.txt of its own, which the package leaves out",
         {"mods/beds/parts/CMakeLists.txt", "mods/beds/parts/frame.cpp"},
         {"mods/beds/parts/CMakeLists.txt makes no package, or mods/CMakeLists.txt does not read it: "
          "a package lies one or two folders down mods/ and says ostwyn_package(parts CALLS ...)"}},
        {"a header beside the packages of a folder, which one of them includes",
         {"mods/swamp/common.h"},
         {"mods/swamp holds code beside the packages toad, but is no package, so nothing builds it: what "
          "they "
          "share goes in a package of its own, such as mods/swamp/NAME/ with ostwyn_package(NAME SHARED), "
          "which "
          "each of them CALLS"}},
    };
    for (const auto& [what, files, expected] : cases) {
        for (const std::string& file : files) write(file, "");
        EXPECT_THAT(faults(), ElementsAreArray(expected)) << what;
        // Only the files go, and the folders made for them stay behind empty. Later cases
        // therefore also need an empty folder to raise no fault.
        for (const std::string& file : files) std::filesystem::remove(folder.path() / file);
    }
}

// Two tools look at extensions, and a file is told of the one that matters more: a source that no
// target compiles is reported for the build, one that is compiled or is a header only for the
// format check. Sentences about includes come before these, which are sorted by path.
TEST_F(Rooms, EveryFileOfCodeIsBuiltAndFormatted) {
    // Being among the sources means that this .cc file is compiled, so the only complaint left is
    // that scripts/format passes over it. mods/bones/bones.cc has no such entry and is reported as
    // never compiled.
    target("drive").sources.push_back("tools/driver/options.cc");
    for (const char* file : {"mods/bones/bones.cc", "mods/bones/parts/saw.cxx", "tools/driver/options.cc",
                             "mods/bones/bones.hh", "mods/bones/bones.inl", "mods/bones/bones.ipp"})
        write(file, "");
    // Gives the .hh file an include that mod_bones may not have, to show that includes are checked
    // even in files whose extension is itself a fault.
    write("mods/bones/bones.hh", "#include \"mods/default/default.h\"\n");
    EXPECT_THAT(
        faults(),
        ElementsAreArray(std::vector<std::string>{
            "mods/bones/bones.hh includes mods/default/default.h, a header of mod_default, but mod_bones "
            "does "
            "not link mod_default: add default to CALLS in mods/bones/CMakeLists.txt",
            "mods/bones/bones.cc is never compiled, for the build compiles only .cpp files: name it "
            "mods/bones/bones.cpp",
            "mods/bones/bones.hh is passed over by scripts/format, which formats only .cpp and .h files: "
            "name it "
            "mods/bones/bones.h",
            "mods/bones/bones.inl is passed over by scripts/format, which formats only .cpp and .h files: "
            "name it "
            "mods/bones/bones.h",
            "mods/bones/bones.ipp is passed over by scripts/format, which formats only .cpp and .h files: "
            "name it "
            "mods/bones/bones.h",
            "mods/bones/parts/saw.cxx is never compiled, for the build compiles only .cpp files: name it "
            "mods/bones/parts/saw.cpp",
            "tools/driver/options.cc is passed over by scripts/format, which formats only .cpp and .h files: "
            "name "
            "it tools/driver/options.cpp"}));
}

// A package must come after what it calls, also when the call runs through shared code that is not
// loaded itself. duck calls creatures, which calls bones, so with duck before bones the sentence
// names bones, though duck does not call it directly. In the last case the second bones after duck
// counts only as a repeat, since the first already stands before it.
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

// Only the name in the table changes, while the folder and the load order still say bones, and the
// one sentence expected is about the name.
TEST_F(Rooms, APackageIsNamedAfterItsFolder) {
    // Index 7 is mod_bones, counted from engine_core at 0, so an entry added above it in the table
    // would move this test to another target.
    targets[7].package = "bone";
    EXPECT_THAT(faults(),
                ElementsAreArray({"mods/bones/CMakeLists.txt names its package bone, but the game knows "
                                  "a package by the name of its folder"}));
    targets[7].package = "bones";
    // With the name put back nothing may be left to report, which also proves that the plain
    // checkout is without fault, as the other tests take for granted.
    EXPECT_THAT(faults(), IsEmpty());
}

}  // namespace
}  // namespace ostwyn::rooms
