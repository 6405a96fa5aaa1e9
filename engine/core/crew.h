#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ostwyn {

/// A few threads that share out the engine's own work while the world holds still: moving bodies, reading
/// requests, telling players what they see, copying what is to be saved. Each piece of work reads what is
/// shared and writes only what belongs to its index, so the result is the same however it is shared out.
/// The only package code that runs here is what must only read: the entities' saved states and the periodic
/// actions' tests of where they would do nothing.
class Crew {
public:
    /// So many threads besides the caller's; with none, all work runs on the caller.
    explicit Crew(int threads);
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew();

    /// Calls `work(index)` for every index below `count`, on the crew and on the caller, and returns when all
    /// are done. The first exception that a call throws is thrown here, once every call has ended.
    void for_each(std::size_t count, const std::function<void(std::size_t index)>& work);

    int threads() const { return wanted_; }

    /// One fewer than the processor's cores, and at most 7.
    static int suggested_threads();

private:
    struct Job {
        const std::function<void(std::size_t)>& work;
        std::size_t count, share;
        std::atomic<std::size_t> next{0}, finished{0};
        std::mutex failure_guard;
        std::exception_ptr failure;
    };

    void serve();
    static void take_part(Job& job);

    int wanted_;
    std::vector<std::thread> threads_;
    std::mutex guard_;
    std::condition_variable wake_, done_;
    Job* job_ = nullptr;
    std::uint64_t generation_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
};

}  // namespace ostwyn
