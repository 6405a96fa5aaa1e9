#pragma once

#include "mods/kithra/kithra/kithra.h"

// What the package's modules call of one another.
namespace ostwyn::kithra {

inline constexpr std::string_view nametag_kind = "kithra:nametag";

void register_nametag(Objects& objects);
/// A tag that shows the name above its bearer.
Object spawn_nametag(Engine& engine, const Object& bearer, std::string_view name, std::string_view colour);

void register_spawner(Kithra& kithra, const std::string& kind, const NpcDefinition& definition);
void register_command(Kithra& kithra, const Skins* skins);

void register_info_npc(Kithra& kithra);
void register_deco_npc(Kithra& kithra);
void register_guard_npc(Kithra& kithra);
void register_trade_npc(Kithra& kithra);
void register_builder_npc(Kithra& kithra);

}  // namespace ostwyn::kithra
