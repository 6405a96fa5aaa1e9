#include "server/site.h"

#include <gmock/gmock.h>

namespace ostwyn {
namespace {

TEST(Site, OnlyAnAddressLocalhostOrAKnownNameIsTakenForThisServer) {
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

}  // namespace
}  // namespace ostwyn
