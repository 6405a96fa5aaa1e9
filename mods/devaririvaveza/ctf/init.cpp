/*
 * Starts team play: allocation, commands and team chat are registered before `init` and the two
 * passes after it.
 */
#include "mods/devaririvaveza/ctf/modules.h"

namespace ostwyn::ctf {

Ctf::Ctf(Engine& game, chat_filter::ChatFilter* chat_filter) : engine(game) {
    register_allocation(*this);
    register_commands(*this);
    register_team_chat(*this, chat_filter);

    init();
    clean_player_lists();
    collect_claimed();
}

}  // namespace ostwyn::ctf
