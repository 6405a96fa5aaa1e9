/*
 * Parses and runs the chat command that manages characters. parts_of cuts the typed text into one
 * to three parts, register_command bundles them with the caller into a Request, and the
 * subcommands table picks the function by word, number of parts and right of use. The functions
 * then work on Kithra's index and files or on the live Npc. Ownership is read from the index, so
 * an owner keeps control of a character that is not live at the moment.
 */
#include <cmath>

#include "mods/kithra/kithra/modules.h"

namespace ostwyn::kithra {
namespace {

/// Players type and read the position of a character's feet.
constexpr double height_above_feet = 1;
// Longer than the half second after which a freshly activated Npc gets its on_ready, so that load
// saves after that hook.
constexpr double seconds_until_saved = 1;

/// The subcommand, the name and the arguments, as far as they are there.
std::vector<std::string> parts_of(std::string_view parameter) {
    std::vector<std::string> parts;
    // Cuts at most twice, so the last part keeps its blanks: "tell bob hello there" becomes
    // "tell", "bob" and "hello there". A blank at the very end starts no new part.
    while (parts.size() < 2) {
        const auto blank = parameter.find(' ');
        if (blank == parameter.npos || blank + 1 == parameter.size()) break;
        parts.emplace_back(parameter.substr(0, blank));
        parameter.remove_prefix(blank + 1);
    }
    // Only a lone subcommand is trimmed, so "list " still matches "list".
    parts.emplace_back(parts.empty() ? trim(parameter) : parameter);
    return parts;
}

/// One use of the command.
struct Request {
    Kithra& kithra;
    Engine& engine;
    const Skins* skins;
    Player caller;
    bool is_admin;
    std::string npc_name, arguments;

    void reply(const auto&... pieces) const { engine.chat.tell(caller, pieces...); }
    void log(const auto&... pieces) const { engine.log.action(caller.name(), pieces...); }
    Npc* live() const { return kithra.get_npc_entity(npc_name); }

    bool may_manage() const {
        const auto entry = kithra.get_index().find(npc_name);
        return is_admin || (entry != kithra.get_index().end() && entry->second == caller.name());
    }

    /// Where the arguments put a character. The caller is told when that is nowhere.
    std::optional<Vec3> position() const {
        const auto feet = arguments == "here" ? caller.position() : parse_pos(arguments);
        // Feet at height 5 become a position at height 6; getpos takes the node off again.
        if (feet) return feet->raised(height_above_feet);
        reply("Invalid position ", arguments);
        return std::nullopt;
    }
};

void setpos(const Request& asked) {
    const auto position = asked.position();
    Npc* npc = asked.live();
    if (!position || npc == nullptr || !(asked.is_admin || npc->is_owner(asked.caller))) return;
    npc->object.set_position(*position);
    // The new place becomes home as well; otherwise a kind that uses head_home would walk back to
    // the old one.
    npc->origin.pos = npc->object.position();
    asked.kithra.save(*npc);
    asked.log(" moves NPC ", asked.npc_name, " to ", npc->origin.pos);
}

void load(const Request& asked) {
    const auto position = asked.position();
    if (!position || !asked.kithra.load(asked.npc_name, position)) return;
    // Captures a copy of the Request, because the one referred to here ends with the command's
    // run. The character is looked up afresh, as it may have gone in the meantime.
    asked.engine.rules.after(seconds_until_saved, [asked, position] {
        const Npc* npc = asked.live();
        if (npc == nullptr) return asked.reply("Unable to load ", asked.npc_name);
        asked.kithra.save(*npc);
        asked.log(" loads NPC ", asked.npc_name, " at ", *position);
    });
}

void tell(const Request& asked) {
    // The table lets anyone through to here, so a refusal is answered instead of being passed over
    // in silence.
    if (!asked.may_manage())
        return asked.reply("You don't have permission to tell ", asked.npc_name, " things");
    if (Npc* npc = asked.live()) npc->tell(asked.caller.name(), asked.arguments);
}

void setskin(const Request& asked) {
    std::string skin = asked.arguments;
    if (skin == "random") {
        if (asked.skins == nullptr) return asked.reply("Skins mod not found!");
        std::vector<std::string> names = asked.skins->skin_names();
        // Skin names come without ".png", served images with it. A name that is left can be set
        // without another test.
        std::erase_if(names, [&asked](const std::string& name) {
            return !name.starts_with("character_") || !asked.kithra.is_served_image(concat(name, ".png"));
        });
        if (names.empty()) return;
        skin = asked.engine.random.pick(names) + ".png";
    } else if (!asked.kithra.is_served_image(skin)) {
        return asked.reply("Unknown skin ", skin);
    }
    if (Npc* npc = asked.live()) npc->set_skin(skin);
}

void delete_(const Request& asked) {
    // Asked before the deletion, which frees the name, so that only the end of an indexed
    // character is logged.
    const bool was_indexed = asked.kithra.get_index().contains(asked.npc_name);
    if (asked.kithra.delete_(asked.npc_name) && was_indexed) asked.log(" deletes NPC ", asked.npc_name);
}

void clear(const Request& asked) {
    asked.kithra.clear(asked.npc_name);
    asked.log(" clears NPC ", asked.npc_name);
}

void reload(const Request& asked) {
    if (!asked.kithra.load(asked.npc_name)) return asked.reply("Unable to reload ", asked.npc_name);
    asked.log(" reloads NPC ", asked.npc_name);
}

void save(const Request& asked) {
    const Npc* npc = asked.live();
    if (npc == nullptr || !asked.kithra.save(*npc)) return asked.reply("Unable to save ", asked.npc_name);
    asked.reply(asked.npc_name, " has been saved");
    asked.log(" saves NPC ", asked.npc_name);
}

void getpos(const Request& asked) {
    const Npc* npc = asked.live();
    if (npc == nullptr) return asked.reply("Unable to locate ", asked.npc_name);
    // Works in whole tenths and rounds down: height 6.57 gives 65 tenths, less 10 for the feet is
    // 55, shown as 5.5. Below zero this moves away from zero, so -3.14 becomes -3.2.
    const Vec3 tenths = npc->object.position() * 10;
    const Vec3 feet{std::floor(tenths.x), std::floor(tenths.y) - 10 * height_above_feet,
                    std::floor(tenths.z)};
    asked.reply(asked.npc_name, " located at ", feet * 0.1);
}

void list(const Request& asked) {
    std::vector<std::string> names;
    for (const auto& [npc_name, owner] : asked.kithra.get_index()) names.push_back(npc_name);
    asked.reply("NPC List: ", names.empty() ? "None" : join(names, ", "));
}

void clearobjects(const Request& asked) {
    // Nametags are entities of their own and no Npc, so they are matched by kind. The index is
    // left alone, and loadobjects goes through it to bring the characters back.
    for (const Object& object : asked.engine.objects.entities())
        if (object.entity<Npc>() != nullptr || object.kind() == nametag_kind) object.remove();
    asked.log(" clears all NPC objects");
}

void loadobjects(const Request& asked) {
    for (const auto& [npc_name, owner] : asked.kithra.get_index()) asked.kithra.load(npc_name);
    asked.log(" reloads all NPC objects");
}

enum class Who { anyone, owner_or_admin, admin };

struct Subcommand {
    std::string_view name;
    // Must match exactly, the subcommand itself included: "list" has 1, while "list bob" has 2 and
    // runs nothing.
    std::size_t parts;
    /// Everyone else is met with silence.
    Who who;
    void (*run)(const Request&);
};

// clang-format off
constexpr Subcommand subcommands[] = {
    {"setpos",       3, Who::owner_or_admin, setpos},
    {"load",         3, Who::owner_or_admin, load},
    {"tell",         3, Who::anyone,         tell},
    {"setskin",      3, Who::owner_or_admin, setskin},
    {"delete",       2, Who::admin,          delete_},
    {"clear",        2, Who::owner_or_admin, clear},
    {"reload",       2, Who::owner_or_admin, reload},
    {"save",         2, Who::owner_or_admin, save},
    {"getpos",       2, Who::anyone,         getpos},
    {"list",         1, Who::anyone,         list},
    {"clearobjects", 1, Who::admin,          clearobjects},
    {"loadobjects",  1, Who::admin,          loadobjects},
};
// clang-format on

bool is_allowed(const Request& asked, Who who) {
    return who == Who::anyone || (who == Who::admin ? asked.is_admin : asked.may_manage());
}

}  // namespace

// The command keeps a reference to kithra, which has to outlive it, and the skins pointer, which
// may be null.
void register_command(Kithra& kithra, const Skins* skins) {
    Command command{.parameters = "<cmd> [npc_name] [args]", .description = "NPC Management"};
    command.run = [&kithra, skins](const Player& caller, std::string_view parameter) {
        const std::vector<std::string> parts = parts_of(parameter);
        const Request asked{.kithra = kithra,
                            .engine = kithra.engine,
                            .skins = skins,
                            .caller = caller,
                            .is_admin = kithra.engine.privileges.has(caller.name(), server_admin),
                            .npc_name = parts.size() > 1 ? parts[1] : "",
                            .arguments = parts.size() > 2 ? parts[2] : ""};
        for (const Subcommand& known : subcommands)
            if (known.name == parts[0] && known.parts == parts.size() && is_allowed(asked, known.who))
                known.run(asked);
    };
    kithra.engine.chat.register_command("kithra", std::move(command));
}

}  // namespace ostwyn::kithra
