// The entry for a build without libFuzzer: it tries the files that are named, once each.

#include <span>

#include "engine/core/disk.h"
#include "tests/fuzz/fuzz.h"

int main(int count, char** arguments) {
    ostwyn::require(count > 1, "there are no inputs");
    for (const char* file : std::span(arguments + 1, arguments + count)) {
        std::cout << file << std::endl;
        ostwyn::try_input(ostwyn::read_file(file).value());
    }
}
