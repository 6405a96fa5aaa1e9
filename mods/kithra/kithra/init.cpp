/*
 * Sets up the package when Kithra is constructed and routes screens to characters. The constructor
 * gathers settings and served images, reads the index, then hooks itself to screen submissions and
 * registers the command and the kinds. register_npc completes a kind's definition and keeps it in
 * kinds_, where the entity's factory refers to it. show_screen puts the character's name into the
 * screen name, and dispatch takes it out again to find the live character that receives the
 * answer.
 */
#include "mods/kithra/kithra/modules.h"

namespace ostwyn::kithra {
namespace {

// The nametag's layout relies on this: 12 letters of 11 pixels fill its background of 132, and a
// longer name would start left of it.
constexpr std::size_t max_name_length = 12;

Settings settings_from(const std::filesystem::path& file, Log& log) {
    Value given;
    if (std::filesystem::exists(file)) log.guard("kithra.conf", "", [&] { given = read_settings(file); });

    Settings settings;
    // A key that is left out keeps the default. A value that yields no flag counts as if_no_flag,
    // so a malformed KITHRA_SHOW_NAMETAGS turns the tags off although their default is on.
    const auto read = [&](std::string_view key, bool& setting, bool if_no_flag = false) {
        if (!given[key].is_nil()) setting = given[key].flag().value_or(if_no_flag);
    };
    read("KITHRA_SHOW_IN_CREATIVE", settings.KITHRA_SHOW_IN_CREATIVE, true);
    read("KITHRA_SHOW_NAMETAGS", settings.KITHRA_SHOW_NAMETAGS);
    read("KITHRA_BUILDER_REQ_MATERIALS", settings.KITHRA_BUILDER_REQ_MATERIALS);
    read("KITHRA_DECO_FREE_ROAMING", settings.KITHRA_DECO_FREE_ROAMING);
    read("KITHRA_GUARD_ATTACK_PLAYERS", settings.KITHRA_GUARD_ATTACK_PLAYERS);
    return settings;
}

/// The images in the media folders of the packages, which the server serves to the pages.
std::set<std::string, std::less<>> served_images(const Packages& packages) {
    std::set<std::string, std::less<>> images;
    for (const auto& [name, folder] : packages.folders()) {
        std::error_code fault;
        // A package without a media folder sets fault and adds nothing, rather than throwing.
        for (std::filesystem::directory_iterator file(folder / "media", fault), end; !fault && file != end;
             file.increment(fault)) {
            const std::filesystem::path& path = file->path();
            if (path.extension() == ".png" && is_plain_name(path.stem().string()))
                images.insert(path.filename().string());
        }
    }
    return images;
}

NpcDefinition completed(NpcDefinition kind) {
    for (const auto flag : {&NpcDefinition::visible, &NpcDefinition::footsteps, &NpcDefinition::show_nametag,
                            &NpcDefinition::physical})
        if (!(kind.*flag)) kind.*flag = default_npc.*flag;
    // Npc counts on at least one texture: worn falls back to the last and set_skin replaces the
    // first.
    if (kind.textures.empty()) kind.textures = default_npc.textures;
    if (!kind.make) kind.make = make_npc<Npc>;
    return kind;
}

}  // namespace

bool get_valid_npc_name(std::string_view name) {
    return name.size() <= max_name_length && is_plain_name(name);
}

// Members are initialised in the order of their declaration, so engine and KITHRA_MODPATH have to
// stay declared before settings and served_images_, which read them.
Kithra::Kithra(Engine& host, const Skins* skins)
    : engine(host),
      KITHRA_MODPATH(engine.packages.folder_of("kithra")),
      settings(settings_from(KITHRA_MODPATH / "kithra.conf", engine.log)),
      served_images_(served_images(engine.packages)) {
    read_index();
    register_nametag(engine.objects);
    engine.screens.on_submit.add([this](const Submission& submission) { dispatch(submission); });
    register_command(*this, skins);

    register_info_npc(*this);
    register_deco_npc(*this);
    register_guard_npc(*this);
    register_trade_npc(*this);
    register_builder_npc(*this);
}

void Kithra::register_npc(const std::string& name, NpcDefinition definition) {
    // emplace keeps an existing entry, so a name registered twice still has its first definition.
    // The reference stays good because a map does not move its entries.
    const NpcDefinition& kind = kinds_.emplace(name, completed(std::move(definition))).first->second;
    EntityKind entity{.appearance = {.visual = Visual::mesh,
                                     .mesh = kind.mesh,
                                     .textures = kind.textures,
                                     .size = kind.scale,
                                     .visible = kind.visible,
                                     .footsteps = kind.footsteps,
                                     .spins = kind.spins},
                      .body = {.box = kind.box, .collides = kind.physical, .step_height = kind.step_height},
                      .hp = kind.hp};
    entity.make = [this, &kind] { return kind.make(*this, kind); };
    engine.objects.register_entity(name, std::move(entity));
    register_spawner(*this, name, kind);
}

void Kithra::show_screen(const Player& viewer, std::string_view npc_name, ui::Screen screen) const {
    engine.screens.show(viewer, concat(screen_prefix, npc_name), std::move(screen));
}

void Kithra::dispatch(const Submission& submission) const {
    const auto npc_name = after_prefix(submission.screen_name, screen_prefix);
    if (!npc_name || submission.closed) return;
    if (Npc* npc = get_npc_entity(*npc_name)) npc->receive(submission.player, submission.fields);
}

}  // namespace ostwyn::kithra
