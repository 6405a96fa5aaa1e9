#pragma once

#include "engine/engine.h"

namespace ostwyn::default_ {

/// For any node that keeps a furnace's lists.
ui::Screen furnace_inactive_formspec();
/// The same with a flame that shrinks as the burnt percentage grows.
ui::Screen get_furnace_active_formspec(int percent);

/// Gives a node the lists `fuel`, `src` and `dst`.
void make_furnace_lists(Metadata& meta);
/// Writes 0 into each of `fuel_totaltime`, `fuel_time` and `src_time` that is absent.
void start_furnace_timers(Metadata& meta);
/// Whether the fuel item that was last taken has time left.
bool is_burning(const Metadata& meta);
/// How much of that item has burnt, rounded down.
int burnt_percent(const Metadata& meta);

}  // namespace ostwyn::default_
