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
        bool is_local, is_counted;
    };
    const Case cases[] = {
        {"127.0.0.1", {}, {}, "127.0.0.1", true, false},
        {"::1", {}, {}, "::1", true, false},
        {"127.0.0.1", {"198.51.100.1"}, {}, "198.51.100.1", false, true},
        {"127.0.0.1", {"6.6.6.6, 198.51.100.1"}, {}, "198.51.100.1", false, true},
        {"127.0.0.1", {"6.6.6.6,198.51.100.1", "198.51.100.2 "}, {}, "198.51.100.2", false, true},
        {"::ffff:127.0.0.1", {"::ffff:198.51.100.1"}, {}, "198.51.100.1", false, true},
        {"::1", {"2001:db8::7"}, {}, "2001:db8::7", false, true},
        {"127.0.0.2", {"198.51.100.1"}, {}, "198.51.100.1", false, true},
        {"127.0.0.1", {""}, {}, "127.0.0.1", false, false},
        {"127.0.0.1", {"198.51.100.1, unknown"}, {}, "127.0.0.1", false, false},
        {"127.0.0.1", {"198.51.100.1:4000"}, {}, "127.0.0.1", false, false},
        {"192.0.2.50", {"198.51.100.1"}, {}, "192.0.2.50", false, true},
        {"192.0.2.50", {"198.51.100.1"}, {"192.0.2.7"}, "192.0.2.50", false, true},
        {"192.0.2.50", {"198.51.100.1"}, {"192.0.2.7", "192.0.2.50"}, "198.51.100.1", false, true},
        {"192.0.2.50", {}, {"192.0.2.50"}, "192.0.2.50", false, false},
    };
    for (const Case& row : cases) {
        const Client client = client_of(row.peer, row.forwarded_for, row.trusted);
        EXPECT_EQ(client.address, row.address)
            << row.peer << " " << testing::PrintToString(row.forwarded_for);
        EXPECT_EQ(client.is_local, row.is_local)
            << row.peer << " " << testing::PrintToString(row.forwarded_for);
        EXPECT_EQ(client.is_counted, row.is_counted)
            << row.peer << " " << testing::PrintToString(row.forwarded_for);
    }
}

}  // namespace
}  // namespace ostwyn
