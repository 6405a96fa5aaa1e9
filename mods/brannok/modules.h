#pragma once

#include "mods/brannok/brannok.h"

namespace ostwyn::brannok {

/// Players type the name behind two slashes.
void register_command(Engine& engine, std::string_view name, std::string hint, std::string description,
                      decltype(Command::run) run);
void register_editing(Engine& engine, Brannok& brannok);

}  // namespace ostwyn::brannok
