#pragma once

#include "mods/devaririvaveza/ctf/ctf.h"

// The modules that offer nothing to others.
namespace ostwyn::ctf {

void register_allocation(Ctf& ctf);
void register_commands(Ctf& ctf);
void register_team_chat(Ctf& ctf, chat_filter::ChatFilter* chat_filter);

}  // namespace ostwyn::ctf
