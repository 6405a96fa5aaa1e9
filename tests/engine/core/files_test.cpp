/*
 * Writes small files into a temporary folder and reads them back as raw bytes, flat configuration
 * and nested settings. The fixture writes through replace_file, so the reading tests depend on it
 * too, and counting the folder's entries shows whether a replacement left extra files behind.
 */
#include <gmock/gmock.h>

#include "engine/core/config.h"
#include "engine/core/disk.h"
#include "tests/support/temporary_folder.h"

namespace ostwyn {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
protected:
    const fs::path& holding(std::string_view content) {
        // replace_file returns something that is true on failure, so false means the content was
        // written.
        EXPECT_FALSE(replace_file(file, content));
        return file;
    }

    TemporaryFolder folder;
    // Built from folder, which must therefore be declared first, as members are initialised in
    // order of declaration.
    const fs::path file = folder.path() / "some.toml";
};

TEST_F(Files, ReplacingLeavesOnlyTheNewContent) {
    holding(std::string(100000, 'x'));
    EXPECT_EQ(read_file(file).value().size(), 100000U);
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(read_file(holding(bytes)), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST_F(Files, FailuresAreReportedAndLeaveNothingBehind) {
    EXPECT_FALSE(read_file(file));
    // The parent does not exist yet here; further down the target is itself a directory, which a
    // file cannot replace.
    EXPECT_TRUE(replace_file(file / "inside", "text"));
    fs::create_directory(file);
    EXPECT_FALSE(read_file(file));
    EXPECT_TRUE(replace_file(file, "text"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST_F(Files, ConfigurationValuesBecomeTexts) {
    const auto config =
        Config::from_file(holding("a = true\nb = 'YES'\nc = 'maybe'\nd = 2.5\nseed = 9007199254740993"));
    EXPECT_EQ(config.text("a"), "true");
    EXPECT_EQ(config.flag("b"), true);
    EXPECT_EQ(config.flag("c"), false);
    EXPECT_EQ(config.flag("unset"), std::nullopt);
    EXPECT_EQ(config.number("c"), std::nullopt);
    EXPECT_EQ(config.number("d"), 2.5);
    // 2^53 + 1 has no exact double, so the integer must become text without passing through one.
    EXPECT_EQ(config.text("seed"), "9007199254740993");
}

TEST_F(Files, ABadConfigurationNamesFileAndLine) {
    for (const std::string line : {"b = ", "b = [1]", "[b]", "a = 2", "b = nan"})
        EXPECT_THAT([&] { Config::from_file(holding("a = 1\n" + line)); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("some.toml:2: ")))
            << line;
}

TEST_F(Files, SettingsMayNest) {
    EXPECT_EQ(serialize(read_settings(holding("on = false\n[bar]\nat = [0.5, 1]"))),
              R"({"bar":{"at":[0.5,1]},"on":false})");
}

}  // namespace
}  // namespace ostwyn
