/*
 * Formats the server's log lines for a terminal. The returned closure shares ownership of the
 * logger, which thus lives as long as the sink does.
 */
#include "server/program/terminal_log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <iostream>

namespace ostwyn {

Log::Sink terminal_log() {
    auto logger =
        std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_pattern("%Y-%m-%d %T %^%v%$");
    return [logger](Log::Level level, const std::string& line) {
        switch (level) {
            // The line is an argument and not the format string, so braces in it are printed as
            // they are.
            case Log::Level::error: return logger->error("error: {}", line);
            case Log::Level::action: return logger->info("action: {}", line);
            case Log::Level::info: return logger->info("info: {}", line);
            case Log::Level::print: std::cout << line << std::endl;
        }
    };
}

}  // namespace ostwyn
