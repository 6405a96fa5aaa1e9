// The packages name their media, and nothing but a player's eyes would notice a name without a file.

#include <regex>
#include <set>

#include "engine/core/disk.h"
#include "tests/game/driven_game.h"

namespace ostwyn {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// Puts together four bytes, lowest first, the order in which glTF and RIFF store their sizes: the
// bytes 0x24, 0x01, 0x00, 0x00 give 0x124, which is 292. Places past the end count as zero, so a
// file that is too short gives a number that does not fit its size.
std::size_t little_endian_at(std::string_view bytes, std::size_t offset) {
    std::size_t number = 0;
    for (std::size_t place = 0; place < 4 && offset + place < bytes.size(); ++place)
        number |= std::size_t{static_cast<unsigned char>(bytes[offset + place])} << (8 * place);
    return number;
}

/// Whether it begins as its format does, and is not cut short.
bool is_valid(const fs::path& file) {
    // A file that cannot be read becomes empty text, which begins like no format and so is
    // invalid.
    const std::string bytes = read_file(file).value_or("");
    if (file.extension() == ".png")
        return bytes.starts_with("\x89PNG\r\n\x1A\n") && bytes.ends_with("IEND\xAE\x42\x60\x82");
    // The length at offset 8 of a glTF header covers the whole file, header included.
    if (file.extension() == ".glb")
        return bytes.starts_with("glTF") && little_endian_at(bytes, 8) == bytes.size();
    // The RIFF length at offset 4 leaves out the first eight bytes. `WAVEfmt ` must have been
    // found at offset 8 before 8 is subtracted, so the size is at least 16 by then and cannot wrap
    // below zero.
    return file.extension() == ".wav" && bytes.starts_with("RIFF") && bytes.find("WAVEfmt ") == 8 &&
           little_endian_at(bytes, 4) == bytes.size() - 8;
}

// Gathers into `used` each media name that the game is seen to mention, from its definitions, its
// sources and from play, to be held against the files on disk.
class Media : public DrivenGame {
protected:
    std::vector<fs::path> files() {
        std::vector<fs::path> found;
        for (const auto& [name, package] : engine().packages.folders())
            if (fs::is_directory(package / "media"))
                found.insert(found.end(), fs::directory_iterator(package / "media"), {});
        return found;
    }

    /// Takes the names of images and models from wherever they stand in the value.
    void note(const Value& value) {
        // Models are named with `.x` but lie on disk as `.glb`, so `sheep.x` asks for `sheep.glb`.
        // A text with `.png` in it may combine several images, which `image::files` takes apart.
        // Anything else adds nothing itself, but its list and table parts are searched in turn;
        // keys are not.
        if (const std::string text = value.text().value_or(""); text.ends_with(".x"))
            used.insert(fs::path(text).replace_extension(".glb"));
        else if (text.find(".png") != std::string::npos)
            for (const std::string& name : image::files(text)) used.insert(name);
        for (const Value& part : value.list()) note(part);
        for (const auto& [key, part] : value.table()) note(part);
    }

    // Sounds are named without an extension, so `note` would pass them over; they are read from
    // their known place and given `.wav`.
    void note_definitions() {
        const Value catalogue = ask("catalogue");
        note(catalogue);
        for (const auto& [name, item] : catalogue["items"].table())
            for (const auto& [occasion, sound] : item["sounds"].table())
                if (sound["name"] != Value("")) used.insert(*sound["name"].text() + ".wav");
    }

    /// Names that stand whole in the sources, such as those of particles and of a creature's calls.
    void note_sources() {
        // The closing quote must follow the extension, so a text that combines images does not
        // match here. The raw strings need the delimiter `re` because the patterns themselves
        // contain a bracket followed by a quote.
        const std::regex whole_file(R"re("(\w+\.(png|x))")re");
        // On a line that joins texts, a quoted image may be a mere tail: `concat(name,
        // "_top.png")` would ask for a file `_top.png`. Such names have to be met in play instead.
        const std::regex composed(R"re(concat\(|\+ ")re");
        const std::regex sound(R"re((?:Sound\{|sound\(|play_\w+\(.*\{|\.states = .*\{)re"
                               R"re(|\.(?:random|attack|die|melee) = \{?)"(\w+)")re");
        for (const auto& [name, package] : engine().packages.folders())
            for (const fs::path& source : fs::recursive_directory_iterator(package)) {
                if (source.extension() != ".cpp" && source.extension() != ".h") continue;
                // The search goes line by line, so a sound is found only when its quoted name
                // stands on the same line as the call or field before it.
                for (const std::string& line : split(read_file(source).value(), "\n")) {
                    if (line.find('"') == std::string::npos) continue;
                    // Sounds are taken before the test for joined texts, since their pattern
                    // already ties the name to its call.
                    for (std::sregex_iterator at(line.begin(), line.end(), sound), end; at != end; ++at)
                        used.insert(at->str(1) + ".wav");
                    if (std::regex_search(line, composed)) continue;
                    for (std::sregex_iterator at(line.begin(), line.end(), whole_file), end; at != end; ++at)
                        note(at->str(1));
                }
            }
    }

    void note_what_is_seen(const TestPlayer& player) {
        note(as(player.name(), "player"));
        note(to_value(player.hud().built_in));
        note(ask("objects", {{"pos", Value::List{0, 0, 0}}, {"radius", 10}}));
    }

    // Names that are put together in play.

    void watch_health_run_out(const TestPlayer& player) {
        // Both ends count, which makes 21 values, so that a picture chosen by health is met at
        // each of them. The last round leaves her at zero, hence the respawn before the next
        // helper needs her on the floor.
        for (int hp = 20; hp >= 0; --hp) {
            player.force_hp(hp);
            step();
            note_what_is_seen(player);
        }
        player.respawn();
        player.stand_by(on_floor);
    }

    void browse_the_craft_guide(const TestPlayer& player) {
        for (const char* field : {"plimm", "plimm:default:wood", "plimm:default:glass", "plimm_previous"}) {
            player.submit({{field, ""}});
            note_what_is_seen(player);
        }
    }

    // Five names of twelve characters and one of four cover all 64: both cases, the digits, the
    // underscore and the hyphen. The names are noted once, after the last character is named.
    void name_characters_with_every_letter(const TestPlayer& player) {
        for (const char* name :
             {"abcdefghijkl", "mnopqrstuvwx", "yzABCDEFGHIJ", "KLMNOPQRSTUV", "WXYZ01234567", "89_-"}) {
            player.place("kithra:info_npc_spawner", on_floor);
            player.right_click(on_floor);
            player.press("submit", {{"name", name}});
        }
        step();
        note_what_is_seen(player);
    }

    void view_every_diplomatic_state(const TestPlayer& player) {
        for (const char* line : {"/team add red", "/team add blue", "/join red"}) player.say(line);
        for (const char* state : {"war", "peace", "alliance"}) {
            // The state is changed before the screen is opened again, so each round notes the
            // screen for its own state.
            configure("ctf_default_diplo_state", state);
            player.say("/team");
            player.press("diplo");
            note_what_is_seen(player);
        }
    }

    Names used;
};

TEST_F(Media, EveryNameHasAFile) {
    configure("enable_damage", "true");
    const auto ann = join("ann", {"team"});
    note_definitions();
    note_sources();
    watch_health_run_out(ann);
    browse_the_craft_guide(ann);
    name_characters_with_every_letter(ann);
    view_every_diplomatic_state(ann);

    Names unused;
    // Each file strikes its name off `used`. What stays there has no file, and a file that struck
    // off nothing is unused. A name found in two packages would be struck off by the first and
    // reported for the second.
    for (const fs::path& file : files())
        if (used.erase(file.filename()) == 0) unused.insert(file.filename());
    EXPECT_THAT(used, IsEmpty()) << "These have no file.";
    EXPECT_THAT(unused, IsEmpty()) << "Either nothing uses these, or this test does not see what does.";
}

TEST_F(Media, TheFilesAreValidUniqueAndSmall) {
    Names names;
    std::uintmax_t bytes = 0;
    for (const fs::path& file : files()) {
        EXPECT_TRUE(is_valid(file)) << file;
        EXPECT_TRUE(names.insert(file.filename()).second) << file << " is in another package too";
        bytes += fs::file_size(file);
    }
    // The limit is for the media of all packages together.
    EXPECT_LT(bytes, 5'000'000);
}

}  // namespace
}  // namespace ostwyn
