#pragma once

#include <sys/types.h>

#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/text.h"

// What a process costs, as Linux counts it.
namespace ostwyn::load {

/// Of a line of the process's status: "VmRSS:" is its memory now, and "VmHWM:" the most so far.
inline double mebibytes(pid_t process, std::string_view label) {
    std::ifstream status(concat("/proc/", process, "/status"));
    double kibibytes = 0;
    for (std::string word; status >> word;)
        if (word == label && status >> kibibytes) return kibibytes / 1024;
    throw std::runtime_error(concat("the memory of process ", process, " cannot be read"));
}

inline double seconds_on(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

}  // namespace ostwyn::load
