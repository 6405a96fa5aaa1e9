#pragma once

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace ostwyn {

/// Each fuzzer defines this. It returns for every input, unless the input has found a fault.
void try_input(std::string_view input);

inline void require(bool holds, std::string_view finding) {
    if (holds) return;
    std::cerr << "Finding: " << finding << '\n';
    std::abort();
}

}  // namespace ostwyn
