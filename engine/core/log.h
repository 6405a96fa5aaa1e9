#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/text.h"

namespace ostwyn {

/// The server log and the packages' standard output. Pieces are joined as by `concat`, and every entry stays
/// on one line, so no player's text can forge another. Any thread may write to it.
class Log {
public:
    enum class Level { error, action, info, print };
    using Sink = std::function<void(Level, const std::string& line)>;

    explicit Log(Sink sink) : sink_(std::move(sink)) {}

    void error(const auto&... pieces) { write(Level::error, concat(pieces...)); }
    void action(const auto&... pieces) { write(Level::action, concat(pieces...)); }
    void info(const auto&... pieces) { write(Level::info, concat(pieces...)); }
    /// A plain line on standard output.
    void print(const auto&... pieces) { write(Level::print, concat(pieces...)); }

    /// Runs a package's callback. What it throws is logged with `what` and `subject`, and the world runs on.
    /// False when it threw.
    bool guard(std::string_view what, std::string_view subject, auto&& callback) {
        try {
            callback();
            return true;
        } catch (const std::exception& fault) {
            error("Error in ", what, subject.empty() ? "" : " of ", subject, ": ", fault.what());
            return false;
        }
    }

private:
    void write(Level level, std::string_view text) {
        const std::string line = on_one_line(text);
        const std::scoped_lock lock(writing_);
        if (sink_) sink_(level, line);
    }

    Sink sink_;
    std::mutex writing_;
};

}  // namespace ostwyn
