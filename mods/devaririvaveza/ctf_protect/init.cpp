/*
 * Wraps the protection query so that a cell on another team's land is refused, while unowned land
 * and the player's own team's land are left to the query that was there before.
 */
#include "mods/devaririvaveza/ctf_protect/ctf_protect.h"

namespace ostwyn::ctf_protect {

CtfProtect::CtfProtect(Engine& engine, ctf::Ctf& ctf) {
    engine.protection.wrap(
        [&engine, &ctf](Pos pos, std::string_view player, const Protection::Query& earlier) {
            const auto owner = ctf.area.get_area(pos);
            if (!owner || *owner == ctf.team_of(player)) return earlier(pos, player);
            if (engine.protection.may_tell())
                engine.chat.tell(player, "You cannot dig on team ", *owner, "'s land");
            return true;
        });
}

}  // namespace ostwyn::ctf_protect
