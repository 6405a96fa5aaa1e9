#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ostwyn {

/// Threads that take up jobs in the order in which they were given. With no threads, a job runs at once.
class Workers {
public:
    explicit Workers(int threads);
    /// Waits for the jobs that have begun, and drops the rest.
    ~Workers();

    /// The future also carries what the job throws. It may be dropped without waiting.
    template <class Job>
    auto run(Job job) {
        const auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        auto result = task->get_future();
        enqueue([task] { (*task)(); });
        return result;
    }

private:
    void enqueue(std::function<void()> job);
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

template <class Result>
bool is_ready(const std::future<Result>& result) {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace ostwyn
