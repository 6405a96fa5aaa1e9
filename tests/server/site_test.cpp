/*
 * Checks which hosts count as this server's own, and that a page read from a folder carries the
 * digests of the scripts written into it.
 */
#include "server/site.h"

#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/temporary_folder.h"

namespace ostwyn {
namespace {

TEST(Site, OnlyAnAddressLocalhostOrAKnownNameIsTakenForThisServer) {
    // The second name has capitals and a final dot, yet games.example.net has to match it: neither
    // case nor that dot counts, on either side.
    const std::vector<std::string> names{"play.example.org", "Games.Example.net."};
    const std::pair<const char*, bool> hosts[] = {
        {"127.0.0.1", true},
        {"127.0.0.1:8420", true},
        {"192.0.2.7:80", true},
        {"[::1]:8420", true},
        {"[2001:db8::1]", true},
        {"localhost:8420", true},
        {"LocalHost.", true},
        {"play.example.org", true},
        {"PLAY.example.org.:443", true},
        {"games.example.net", true},
        {"evil.example:8420", false},
        {"evil.example", false},
        {"play.example.org.evil.example", false},
        {"example.org", false},
        {"localhost.evil.example", false},
        {"127.0.0.1.evil.example", false},
        {"", false},
        {":8420", false},
        {"play.example.org:", false},
        {"play.example.org:84x", false},
        {"play.example.org:8420:1", false},
        {"127.1", false},
        {"[::1", false},
        {"[]", false},
        {"[evil.example]:8420", false},
        {"[::1]evil.example", false},
        {"::1", false},
    };
    for (const auto& [host, is_known] : hosts) EXPECT_EQ(is_known_host(host, names), is_known) << host;
    EXPECT_FALSE(is_known_host("play.example.org", {}));
}

TEST(Site, APageNamesTheDigestsOfTheScriptsWrittenIntoItAndNoOther) {
    TemporaryFolder client;
    // The temporary stream closes at the end of its statement, so the file is whole before Site
    // reads the folder.
    std::ofstream(client.path() / "index.html") << "<head><script type=\"module\">load(1);</script><script "
                                                   "src=\"main.js\"></script><script></script>";
    std::ofstream(client.path() / "main.js") << "load(2);";
    Log log([](Log::Level, const std::string&) {});
    const Site site(client.path(), {}, log);
    // Three script tags give two digests: the one with `src` has no text of its own, while the
    // empty one still counts.
    EXPECT_EQ(*site.find("/")->script_sources,
              " 'sha256-Q/MORoAcAxmFYKgLxjKkT6obXqwHV8CwM28rQ6Ycv54=' "
              "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
    // Null, not empty, for a file that is a script itself, so a caller has to check before reading
    // through it.
    EXPECT_EQ(site.find("/main.js")->script_sources, nullptr);
}

}  // namespace
}  // namespace ostwyn
