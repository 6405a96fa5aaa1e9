/*
 * Checks that a crew works each index of a job once and returns only when the job is finished. The
 * tests read their results straight after for_each and need no locks, because each index writes
 * its own vector element.
 */
#include "engine/core/crew.h"

#include <gmock/gmock.h>

#include <numeric>
#include <stdexcept>

namespace ostwyn {
namespace {

TEST(Crew, EveryIndexIsWorkedOnceWhateverTheThreads) {
    for (const int threads : {0, 1, 3}) {
        Crew crew(threads);
        for (const std::size_t count : {0, 1, 2, 7, 1000}) {
            std::vector<int> times(count);
            crew.for_each(count, [&](std::size_t index) { ++times[index]; });
            EXPECT_EQ(std::ranges::count(times, 1), static_cast<long>(count)) << threads << " threads";
        }
    }
}

TEST(Crew, ManyJobsInARowEachSeeTheirOwnWork) {
    Crew crew(3);
    std::vector<std::size_t> sums;
    for (std::size_t job = 1; job <= 200; ++job) {
        // With a new vector for each job, a worker still busy with an earlier one would write
        // through a dead reference or spoil a sum.
        std::vector<std::size_t> values(job * 3);
        crew.for_each(values.size(), [&](std::size_t index) { values[index] = index * job; });
        sums.push_back(std::accumulate(values.begin(), values.end(), std::size_t{0}));
    }
    for (std::size_t job = 1; job <= 200; ++job) {
        const std::size_t count = job * 3;
        // This is the sum of index * job for indexes 0 to count - 1: for job 2, count is 6 and 2 *
        // 15 = 30.
        EXPECT_EQ(sums[job - 1], job * count * (count - 1) / 2);
    }
}

TEST(Crew, AFailureIsThrownOnceTheRestHaveRun) {
    Crew crew(2);
    std::vector<int> done(100);
    EXPECT_THROW(crew.for_each(done.size(),
                               [&](std::size_t index) {
                                   if (index == 40) throw std::runtime_error("no");
                                   done[index] = 1;
                               }),
                 std::runtime_error);
    // Index 40 threw before its write, so its element stays 0 and the other 99 are marked.
    EXPECT_EQ(std::ranges::count(done, 1), 99);
    // And the threads still serve.
    crew.for_each(done.size(), [&](std::size_t index) { done[index] = 2; });
    EXPECT_EQ(std::ranges::count(done, 2), 100);
}

}  // namespace
}  // namespace ostwyn
