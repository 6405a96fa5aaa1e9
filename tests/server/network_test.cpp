/*
 * Checks how the server decides which address a connection comes from, and how it groups addresses
 * into networks. Both tests are tables of plain text values that need no server. The first feeds a
 * peer, its forwarding headers and the trusted proxies to client_of. The second compares
 * networks_of with the three functions that each give one of its parts.
 */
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
        // True only for a loopback peer without a forwarding header. Even an empty header makes it
        // false.
        bool is_local;
        // The entry that names no address, as it was received. It stays unset where the header was
        // readable, absent or ignored, so those rows leave it out.
        std::optional<std::string> unreadable = std::nullopt;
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
        {"127.0.0.1", {"198.51.100.1:4000"}, {}, "198.51.100.1", false},
        {"127.0.0.1", {"6.6.6.6, [2001:db8::1]"}, {}, "2001:db8::1", false},
        {"127.0.0.1", {"[2001:db8::1]:443"}, {}, "2001:db8::1", false},
        {"127.0.0.1", {"[::ffff:198.51.100.1]:80"}, {}, "198.51.100.1", false},
        // What names no address counts as the proxy's own.
        {"127.0.0.1", {""}, {}, "127.0.0.1", false, ""},
        {"127.0.0.1", {"198.51.100.1, unknown"}, {}, "127.0.0.1", false, "unknown"},
        {"127.0.0.1", {"198.51.100.1, "}, {}, "127.0.0.1", false, ""},
        {"127.0.0.1", {"[2001:db8::1"}, {}, "127.0.0.1", false, "[2001:db8::1"},
        {"127.0.0.1", {"[2001:db8::1]x"}, {}, "127.0.0.1", false, "[2001:db8::1]x"},
        {"127.0.0.1", {"198.51.100.1:"}, {}, "127.0.0.1", false, "198.51.100.1:"},
        {"127.0.0.1", {"198.51.100.1:http"}, {}, "127.0.0.1", false, "198.51.100.1:http"},
        {"127.0.0.1", {"2001:db8::1]:443"}, {}, "127.0.0.1", false, "2001:db8::1]:443"},
        {"::1", {"<script>"}, {}, "::1", false, "<script>"},
        {"192.0.2.50", {"198.51.100.1"}, {}, "192.0.2.50", false},
        {"192.0.2.50", {"198.51.100.1"}, {"192.0.2.7"}, "192.0.2.50", false},
        {"192.0.2.50", {"198.51.100.1"}, {"192.0.2.7", "192.0.2.50"}, "198.51.100.1", false},
        {"192.0.2.50", {"nobody"}, {"192.0.2.50"}, "192.0.2.50", false, "nobody"},
        {"192.0.2.50", {}, {"192.0.2.50"}, "192.0.2.50", false},
    };
    for (const Case& row : cases) {
        const Client client = client_of(row.peer, row.forwarded_for, row.trusted);
        const std::string told = concat(row.peer, " ", testing::PrintToString(row.forwarded_for));
        EXPECT_EQ(client.address, row.address) << told;
        EXPECT_EQ(client.is_local, row.is_local) << told;
        EXPECT_EQ(client.unreadable, row.unreadable) << told;
    }
}

TEST(Network, AnAddressLiesInATreeOfNetworks) {
    struct Case {
        std::string address;
        // From the widest to the narrowest: provider, block, network.
        Networks networks;
    };
    // IPv4 is cut at /16 and /24 and ends with the single address; IPv6 is cut at /32, /48 and
    // /64. The /64 keeps four groups, so 2001:db8:1:2:3:4:5:6 gives 2001:db8:1:2::/64. A zone such
    // as %eth0 is dropped, and text that is no address stands for itself at all three levels.
    const Case cases[] = {
        {"198.51.100.7", {"198.51.0.0/16", "198.51.100.0/24", "198.51.100.7"}},
        {"10.255.255.255", {"10.255.0.0/16", "10.255.255.0/24", "10.255.255.255"}},
        {"2001:db8:1:2:3:4:5:6", {"2001:db8::/32", "2001:db8:1::/48", "2001:db8:1:2::/64"}},
        {"2001:db8:1:ffff::1", {"2001:db8::/32", "2001:db8:1::/48", "2001:db8:1:ffff::/64"}},
        {"2001:db9:ffff:ffff::", {"2001:db9::/32", "2001:db9:ffff::/48", "2001:db9:ffff:ffff::/64"}},
        {"fe80::1%eth0", {"fe80::/32", "fe80::/48", "fe80::/64"}},
        {"::1", {"::/32", "::/48", "::/64"}},
        {"unknown", {"unknown", "unknown", "unknown"}},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(networks_of(row.address), row.networks) << row.address;
        EXPECT_EQ(provider_of(row.address), row.networks[0]) << row.address;
        EXPECT_EQ(block_of(row.address), row.networks[1]) << row.address;
        EXPECT_EQ(network_of(row.address), row.networks[2]) << row.address;
    }
}

}  // namespace
}  // namespace ostwyn
