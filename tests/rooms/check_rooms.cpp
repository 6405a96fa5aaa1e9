// Holds every include of the checkout to the targets that the including file's target links, and the load
// order to the packages' folders and what they call. Run by ctest, with the table that configuring wrote.
//
//     check_rooms ROOT TABLE

#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/rooms/rooms.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: check_rooms ROOT TABLE\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "there is no table " << argv[2] << ": configure the build first\n";
        return 2;
    }
    std::ostringstream table;
    table << in.rdbuf();
    const auto targets = ostwyn::rooms::read_targets(table.str());
    const auto faults = ostwyn::rooms::faults(argv[1], targets);
    for (const std::string& fault : faults) std::cout << fault << "\n";
    if (!faults.empty()) {
        std::cout << faults.size() << (faults.size() == 1 ? " fault" : " faults")
                  << " in what includes what, and in what loads when\n";
        return 1;
    }
    std::cout << "Every include and the load order keep to the " << targets.size() << " targets\n";
}
