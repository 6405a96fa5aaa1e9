#pragma once

#include "engine/core/log.h"

namespace ostwyn {

/// Writes the log to standard error, with times, and what is printed to standard output as it is.
Log::Sink terminal_log();

}  // namespace ostwyn
