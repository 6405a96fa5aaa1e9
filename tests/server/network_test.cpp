#include "server/network.h"

#include <gmock/gmock.h>

namespace ostwyn {
namespace {

TEST(Network, OnlyATrustedProxySaysWhoseConnectionItIs) {
    struct Case {
        std::string_view peer;
        std::vector<std::string_view> forwarded_for;
        std::vector<std::string> trusted;
        std::string_view address;
        bool is_local;
    };
    const Case cases[] = {
        {"127.0.0.1", {}, {}, "127.0.0.1", true},
        {"::1", {}, {}, "::1", true},
        {"127.0.0.1", {"198.51.100.1"}, {}, "198.51.100.1", false},
        {"127.0.0.1", {"6.6.6.6, 198.51.100.1"}, {}, "198.51.100.1", false},
        {"127.0.0.1", {"6.6.6.6,198.51.100.1", "198.51.100.2 "}, {}, "198.51.100.2", false},
        {"::ffff:127.0.0.1", {"::ffff:198.51.100.1"}, {}, "198.51.100.1", false},
        {"::1", {"2001:db8::7"}, {}, "2001:db8::7", false},
        {"127.0.0.2", {"198.51.100.1"}, {}, "198.51.100.1", false},
        {"127.0.0.1", {""}, {}, "127.0.0.1", false},
        {"127.0.0.1", {"198.51.100.1, unknown"}, {}, "127.0.0.1", false},
        {"127.0.0.1", {"198.51.100.1:4000"}, {}, "127.0.0.1", false},
        {"192.0.2.50", {"198.51.100.1"}, {}, "192.0.2.50", false},
        {"192.0.2.50", {"198.51.100.1"}, {"192.0.2.7"}, "192.0.2.50", false},
        {"192.0.2.50", {"198.51.100.1"}, {"192.0.2.7", "192.0.2.50"}, "198.51.100.1", false},
        {"192.0.2.50", {}, {"192.0.2.50"}, "192.0.2.50", false},
    };
    for (const Case& row : cases) {
        const Client client = client_of(row.peer, row.forwarded_for, row.trusted);
        EXPECT_EQ(client.address, row.address)
            << row.peer << " " << testing::PrintToString(row.forwarded_for);
        EXPECT_EQ(client.is_local, row.is_local)
            << row.peer << " " << testing::PrintToString(row.forwarded_for);
    }
}

}  // namespace
}  // namespace ostwyn
