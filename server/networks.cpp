/*
 * Masks an address to three prefix lengths and writes each result as text, so addresses share a
 * network at a level when their strings are equal. The single-level lookups build the whole array
 * and pick one entry.
 */
#include "server/networks.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/text.h"

namespace ostwyn {
namespace {

/// The address with all but its first `bits` cleared, and the length.
std::string prefix(const in6_addr& address, int bits) {
    in6_addr bytes = address;
    for (int at = 0; at < 16; ++at) {
        // The number of leading bits kept in this byte: for 20 bits, byte 2 keeps 4, and 0xff00 >>
        // 4 cut to a byte is the mask 0xf0.
        const int kept = std::clamp(bits - 8 * at, 0, 8);
        bytes.s6_addr[at] &= static_cast<std::uint8_t>(0xff00 >> kept);
    }
    char text[INET6_ADDRSTRLEN]{};
    inet_ntop(AF_INET6, &bytes, text, sizeof text);
    return concat(text, '/', bits);
}

std::string prefix(const in_addr& address, int bits) {
    in_addr bytes = address;
    // The mask is built in host order, while s_addr is in network order. `bits` must be 1 to 32,
    // as a shift by 32 is undefined.
    bytes.s_addr &= htonl(~std::uint32_t{0} << (32 - bits));
    char text[INET_ADDRSTRLEN]{};
    inet_ntop(AF_INET, &bytes, text, sizeof text);
    return concat(text, '/', bits);
}

}  // namespace

Networks networks_of(std::string_view address) {
    // inet_pton takes no zone, and without a '%' the whole text is kept.
    const std::string bare(address.substr(0, address.find('%')));
    if (in6_addr bytes{}; inet_pton(AF_INET6, bare.c_str(), &bytes) == 1)
        return {prefix(bytes, 32), prefix(bytes, 48), prefix(bytes, 64)};
    if (in_addr bytes{}; inet_pton(AF_INET, bare.c_str(), &bytes) == 1)
        return {prefix(bytes, 16), prefix(bytes, 24), bare};
    const std::string whole(address);
    return {whole, whole, whole};
}

std::string network_of(std::string_view address) {
    return networks_of(address)[2];
}

std::string block_of(std::string_view address) {
    return networks_of(address)[1];
}

std::string provider_of(std::string_view address) {
    return networks_of(address)[0];
}

}  // namespace ostwyn
