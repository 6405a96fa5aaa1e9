/*
 * Worker threads sleep until a job or the end is announced, and run each job outside the lock, so
 * that others go on meanwhile.
 */
#include "engine/storage/workers.h"

namespace ostwyn {

Workers::Workers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

Workers::~Workers() {
    {
        const std::scoped_lock lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void Workers::enqueue(std::function<void()> job) {
    if (threads_.empty()) return job();
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_one();
}

void Workers::work() {
    while (true) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        // Checked before the queue, so jobs still waiting are dropped; the future of a dropped job
        // reports a broken promise.
        if (ending_) return;

        const std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
    }
}

}  // namespace ostwyn
