/*
 * Shares the indices of a loop among the caller and threads that are started on first need.
 * `for_each` publishes a `Job` from its own stack under `guard_`, `serve` picks it up in each
 * thread, and all of them draw shares in `take_part`. There is one place for a job, so shared-out
 * calls must not overlap or nest.
 */
#include "engine/core/crew.h"

#include <algorithm>

namespace ostwyn {
namespace {

/// Each thread takes a share at a time, so that a slow piece of work holds up only its own share.
constexpr std::size_t shares_per_thread = 8;

}  // namespace

Crew::Crew(int threads) : wanted_(std::max(0, threads)) {}

Crew::~Crew() {
    {
        const std::scoped_lock lock(guard_);
        // Set under the lock, or a thread between its test and its sleep could miss the wake-up
        // and `join` would hang.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

int Crew::suggested_threads() {
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    // `hardware_concurrency` may return 0 when the number is unknown; the clamp turns the -1 into
    // 0 threads.
    return std::clamp(cores - 1, 0, 7);
}

void Crew::for_each(std::size_t count, const std::function<void(std::size_t index)>& work) {
    if (wanted_ == 0 || count < 2) {
        for (std::size_t index = 0; index < count; ++index) work(index);
        return;
    }
    // Started when first needed, so that a world that never shares work out has no threads for it.
    if (threads_.empty())
        for (int i = 0; i < wanted_; ++i) threads_.emplace_back([this] { serve(); });

    const std::size_t parts = static_cast<std::size_t>(wanted_ + 1) * shares_per_thread;
    // With 3 threads and 1000 indices there are 32 parts and a share of 31; with 10 indices the
    // share is 1.
    Job job{.work = work, .count = count, .share = std::max<std::size_t>(1, count / parts)};
    {
        const std::scoped_lock lock(guard_);
        job_ = &job;
        ++generation_;
    }
    wake_.notify_all();
    take_part(job);

    std::unique_lock lock(guard_);
    // Finished work is not enough: a thread may still be about to draw from `next`, and the job
    // dies with this call.
    done_.wait(lock, [&] { return busy_ == 0 && job.finished == count; });
    // A thread that wakes late must find no job here.
    job_ = nullptr;
    lock.unlock();
    if (job.failure) std::rethrow_exception(job.failure);
}

void Crew::serve() {
    std::uint64_t seen = 0;
    std::unique_lock lock(guard_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (job_ != nullptr && generation_ != seen); });
        if (stopping_) return;
        // Keeps this thread from joining the same job twice; the address would not do, as the next
        // job may lie at the same one.
        seen = generation_;
        Job& job = *job_;
        // Raised before the lock is released, so the caller cannot miss that the job is in use.
        ++busy_;
        lock.unlock();
        take_part(job);
        lock.lock();
        if (--busy_ == 0) done_.notify_all();
    }
}

void Crew::take_part(Job& job) {
    for (;;) {
        const std::size_t first = job.next.fetch_add(job.share);
        if (first >= job.count) return;
        const std::size_t end = std::min(job.count, first + job.share);
        for (std::size_t index = first; index < end; ++index) {
            try {
                job.work(index);
            } catch (...) {
                const std::scoped_lock lock(job.failure_guard);
                if (!job.failure) job.failure = std::current_exception();
            }
        }
        // Indices that threw count as well, or the caller would wait forever.
        job.finished += end - first;
    }
}

}  // namespace ostwyn
