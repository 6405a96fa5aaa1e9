/*
 * Shows a text kept in the "infotext" setting: its owner gets an editor, others get the first
 * page. The character keeps no record of who reads which page, since the number travels in the
 * button's name, "page_2" for example, and on_submit reads it back to build that page.
 */
#include "mods/kithra/kithra/modules.h"

namespace ostwyn::kithra {
namespace {

constexpr int lines_per_page = 12;

// Pages count from 1, and a smaller number must not get here: page - 1 would turn negative and
// wrap round to a huge unsigned line number.
ui::Screen page_screen(std::string_view text, int page) {
    const std::vector<std::string> lines = split(text, "\r\n");
    const std::size_t first = static_cast<std::size_t>(page - 1) * lines_per_page;

    ui::Screen screen{.size = {10, 7.2}};
    for (int row = 0; row < lines_per_page && first + row < lines.size(); ++row)
        screen.add(ui::Label{{0, row * 0.5}, lines[first + row]});
    if (page > 1) screen.add(ui::Button{{0, 6.3, 1.2, 0.8}, concat("page_", page - 1), "<<"});
    if (first + lines_per_page <= lines.size())
        screen.add(ui::Button{{1.4, 6.3, 1.2, 0.8}, concat("page_", page + 1), ">>"});
    screen.add(ui::Button{.at = {8, 6.3, 2, 0.8}, .label = "Exit", .exit = true});
    return screen;
}

ui::Screen editing_screen(std::string text) {
    // The "View" button bears a page name, so the owner's preview takes the same way through
    // on_submit as turning a page.
    return {.size = {10, 7.2},
            .elements = {ui::TextArea{{0, 0, 10, 6}, "infotext", "Infotext", std::move(text)},
                         ui::Button{{0, 6.3, 2, 0.8}, "page_1", "View"},
                         ui::Button{.at = {8, 6.3, 2, 0.8}, .label = "Ok", .exit = true}}};
}

/// Shows its owner's text, a page at a time.
class Informer : public Npc {
public:
    using Npc::Npc;

private:
    void on_clicked(const Player& clicker) override {
        const std::string text = setting("infotext");
        show(clicker, is_owner(clicker) ? editing_screen(text) : page_screen(text, 1));
    }

    void on_submit(const Player& sender, const ui::Fields& fields) override {
        // A name whose ending is no number becomes 0 and is passed over, which keeps to
        // page_screen's lower limit. The first valid page ends the search, so one submission shows
        // one screen.
        for (const std::string& number : fields.names_after("page_"))
            if (const int page = parse_whole(number).value_or(0); page >= 1)
                return show(sender, page_screen(setting("infotext"), page));
    }
};

}  // namespace

void register_info_npc(Kithra& kithra) {
    kithra.register_npc("kithra:info_npc", {.description = "Information NPC",
                                            .inventory_image = "kithra_inv_info_npc.png",
                                            .textures = {"kithra_skin_info.png"},
                                            .nametag_color = "cyan",
                                            .metadata = {{"infotext", "Infotext."}},
                                            .setting_fields = {{"infotext"}},
                                            .make = make_npc<Informer>});
}

}  // namespace ostwyn::kithra
