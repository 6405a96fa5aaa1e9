// The entry for a build without libFuzzer: it tries the files that are named, once each.

#include <algorithm>
#include <memory>
#include <span>

#include "engine/core/disk.h"
#include "tests/fuzz/fuzz.h"

int main(int count, char** arguments) {
    ostwyn::require(count > 1, "there are no inputs");
    for (const char* file : std::span(arguments + 1, arguments + count)) {
        std::cout << file << std::endl;
        // As a fuzzer hands them over: with nothing after the last byte, so that the sanitizers see a read
        // past it.
        const std::string bytes = ostwyn::read_file(file).value();
        const auto input = std::make_unique_for_overwrite<char[]>(bytes.size());
        std::ranges::copy(bytes, input.get());
        ostwyn::try_input({input.get(), bytes.size()});
    }
}
