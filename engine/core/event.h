#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "engine/core/log.h"

namespace ostwyn {

/// Handlers that run in the order in which they were added. One that throws does not keep the rest from
/// running.
template <class... Args>
class Event {
public:
    explicit Event(std::string_view what) : what_(what) {}

    void add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }

    void fire(Log& log, Args... args) const {
        // By index, because a handler may add another; that one runs from the next firing on.
        for (std::size_t i = 0, count = handlers_.size(); i < count; ++i)
            log.guard(what_, "", [&] { handlers_[i](args...); });
    }

private:
    std::string_view what_;
    std::deque<std::function<void(Args...)>> handlers_;
};

}  // namespace ostwyn
