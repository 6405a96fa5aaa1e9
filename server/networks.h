#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ostwyn {

/// How many levels the tree of networks has.
inline constexpr std::size_t network_levels = 3;

/// The networks that an address lies in, the widest first, as the tree by which the server shares out its
/// places and its turns: for IPv4 the /16, the /24 and the address itself; for IPv6 the /32 that a provider
/// is given, the /48 of a site and the /64 of a household, a zone aside. Each but the address names its
/// prefix length. What is no address is a network of its own at every level.
using Networks = std::array<std::string, network_levels>;
Networks networks_of(std::string_view address);

/// The narrowest of them, with which an address shares what it is counted for: itself, or for IPv6 its /64.
std::string network_of(std::string_view address);
/// The middle one, that one holder is likely to have been given: for IPv4 its /24, for IPv6 its /48.
std::string block_of(std::string_view address);
/// The widest, that one provider is likely to hold: for IPv4 its /16, for IPv6 its /32.
std::string provider_of(std::string_view address);

}  // namespace ostwyn
