#include <algorithm>
#include <cmath>
#include <utility>

#include "mods/kithra/kithra/modules.h"
#include "mods/kithra/kithra/motion.h"
#include "mods/kithra/kithra/npcs/keeper.h"
#include "mods/kithra/kithra/npcs/schematic.h"

namespace ostwyn::kithra {
namespace {

/// Stands in for a node that is built from no registered item.
constexpr std::string_view DEFAULT_NODE = "air";
constexpr double reach = 4;
constexpr Vec3 slow_rise{0, 0.1, 0};

/// The build that is chosen or under way.
struct Project {
    std::optional<std::string> schematic;
    std::optional<Pos> build_pos;
    /// The next node's place in the build list, counted from 1.
    std::optional<int> index;
    bool building = false;
};

struct BuildEntry {
    Pos pos;
    Node node;
    /// Empty when it takes none.
    std::string material;
};

/// Puts up the building of a schematic beside its home, a node at a time.
class Builder : public Keeper {
public:
    using Keeper::Keeper;

private:
    bool needs_materials() const { return kithra.settings.KITHRA_BUILDER_REQ_MATERIALS; }

    Value stored_metadata() const override {
        Value stored = Keeper::stored_metadata();
        stored.set("building", project_.building);
        if (project_.schematic) stored.set("schematic", project_.schematic);
        if (project_.build_pos) stored.set("build_pos", project_.build_pos);
        if (project_.index) stored.set("index", project_.index);
        return stored;
    }

    /// A build that comes back from storage is paused.
    void restore_metadata(const Value& stored) override {
        Keeper::restore_metadata(stored);
        project_ = {stored["schematic"].text(), stored["build_pos"].pos(), stored["index"].whole()};
    }

    void on_construct() override {
        come_to_rest(object);
        if (project_.schematic && project_.build_pos) load_schematic();
    }

    void load_schematic() {
        const auto nodes = read_schematic(kithra, *project_.schematic);
        if (!nodes) return;
        nodedata_.clear();
        nodelist_.clear();
        for (const auto& [offset, name, param1, param2] : *nodes) {
            BuildEntry entry{*project_.build_pos + offset, engine.map.make_node(DEFAULT_NODE)};
            if (const std::string item = get_registered_nodename(name); engine.items.find(item) != nullptr) {
                keep_count_of(item);
                ++nodelist_[item];
                entry.node = engine.map.make_node(name, param2);
                entry.node.param1 = param1;
                entry.material = item;
            }
            nodedata_.push_back(std::move(entry));
        }
    }

    /// The materials that it holds stay.
    void reset_build() {
        project_ = {};
        nodedata_.clear();
        nodelist_.clear();
    }

    // The screens.

    void on_clicked(const Player& clicker) override {
        if (is_owner(clicker) && !project_.schematic)
            show(clicker,
                 {.size = {6, 6},
                  .elements = {ui::TextList{{0, 0, 6, 4.8}, "schemlist", schematic_names(engine.packages)},
                               ui::Button{.at = {4, 5.1, 2, 0.8}, .label = "Ok", .exit = true}}});
        else if (is_owner(clicker) && project_.building)
            project_.building = false;
        else if (project_.schematic && !project_.building)
            show_build_form(clicker);
    }

    ui::TextList materials_list(ui::Rect at) const {
        ui::TextList list{.at = at, .name = "inv_sel"};
        for (const auto& [item, nodes] : nodelist_) {
            const int needed = is_door(item) ? (nodes + 1) / 2 : nodes;
            list.rows.push_back(concat(title_of(item), " (", std::max(0, needed - held(item)), ")"));
            if (item == lacking_) list.selected = static_cast<int>(list.rows.size());
        }
        return list;
    }

    void show_build_form(const Player& viewer) {
        const bool resumes = project_.index.has_value();
        ui::Screen screen{
            .size = {8, 9},
            .elements = {ui::Label{{0, 0}, "Project: " + replace_all(*project_.schematic, ".yvk", "")},
                         materials_list({0, 0.6, 5, 4.1}),
                         ui::Button{.at = {5.3, 0.6, 2.7, 0.8},
                                    .name = resumes ? "build_resume" : "build_start",
                                    .label = resumes ? "Resume Build" : "Begin Build",
                                    .exit = true},
                         ui::carried_items({0, 5})}};
        if (needs_materials()) {
            InventoryRules rules;
            rules.after = [this](const Transfer& done) { take_donation(done); };
            open_slots(viewer, {"input"}, {"input"}, rules);
            screen.add(ui::Label{{5.3, 3.95}, "Donate"});
            screen.add(slot({7, 3.7}, "input"));
        }
        if (is_owner(viewer))
            screen.add(ui::Button{
                .at = {5.3, 1.6, 2.7, 0.8}, .name = "build_cancel", .label = "Cancel Build", .exit = true});
        show(viewer, std::move(screen));
    }

    void take_donation(const Transfer& done) {
        if (done.to == "input" && take_in((*slots_of(done.player))["input"]) && project_.schematic)
            show_build_form(done.player);
    }

    void on_submit(const Player& sender, const ui::Fields& fields) override {
        if (is_owner(sender) && fields.contains("schemlist"))
            choose(fields.row("schemlist").value_or(0));
        else if (is_owner(sender) && fields.contains("build_cancel"))
            reset_build();

        if (fields.contains("build_start") && !nodedata_.empty())
            begin_build();
        else if (fields.contains("build_resume") && project_.index)
            project_.building = true;
    }

    void choose(int row) {
        const std::vector<std::string> names = schematic_names(engine.packages);
        if (row < 1 || row > std::ssize(names)) return;
        const Vec3 home = origin.pos;
        project_.build_pos = cell_of({std::ceil(home.x) + 1, std::floor(home.y), std::ceil(home.z) + 1});
        project_.schematic = names[row - 1];
        load_schematic();
    }

    // Building.

    /// Whoever started the build, the builder has its owner's rights, and no more: what nobody could dig or
    /// build over, such as a flag or a character's spawner, stays.
    bool may_change(Pos pos) const {
        return engine.map.is_loaded(pos) && engine.items.can_be_changed(engine.map.cell(pos).kind) &&
               !engine.protection.is_protected(pos, owner) &&
               engine.actions.can_dig(pos, engine.players.find(owner));
    }

    void begin_build() {
        for (const BuildEntry& entry : nodedata_) {
            engine.map.load({entry.pos, entry.pos});
            if (engine.map.cell(entry.pos).kind != air_id && may_change(entry.pos))
                engine.map.remove(entry.pos);
        }
        project_.index = 1;
        project_.building = true;
    }

    void on_stepped(double /*seconds*/) override {
        if (!is_time_to_act()) return;
        // The schematic's file may have gone or shrunk since the build began.
        const int index = project_.index.value_or(0);
        if (index < 1 || index > std::ssize(nodedata_)) project_.building = false;

        const Stride stride = project_.building ? work_on(nodedata_[index - 1]) : head_home(object, origin);
        walk_on(object, stride.speed);
        set_animation(stride.state);
    }

    Stride work_on(BuildEntry target) {
        const Vec3 level = object.position().with_y(std::floor(object.position().y));
        climb(level.y, target.pos.y);
        face(object, target.pos.centre());
        if (const double way = distance(level, target.pos.centre()); way >= reach)
            return {KITHRA_ANIM_WALK, get_speed(way)};

        engine.map.load({target.pos, target.pos});
        const auto lower_half = needs_materials() ? lower_door_half(target.node.name()) : std::nullopt;
        // A door's top half is free, yet drops a door: without its lower half it would make one from nothing.
        const bool places =
            may_change(target.pos) && (!lower_half || engine.map.name(target.pos.below()) == *lower_half);
        const bool pays = places && needs_materials() && !lower_half;
        if (!advance(pays ? target.material : "")) {
            project_.building = false;
            return {};
        }
        if (places) {
            if (const auto& sound = target.node.kind().sounds.place) engine.effects.play_at(level, *sound);
            engine.map.set(target.pos, target.node);
        }
        return {KITHRA_ANIM_WALK_MINE, 1};
    }

    /// Drifts up towards a higher layer, and leaps there when that has not gained a whole node.
    void climb(double level, int target_level) {
        const bool no_higher = std::exchange(last_level_, level) == level;
        if (level >= target_level) {
            object.set_acceleration(free_fall);
        } else if (object.acceleration().y > 0 && no_higher) {
            object.set_position(object.position().with_y(target_level + 1.5));
            object.set_acceleration({});
        } else {
            object.set_acceleration(slow_rise);
        }
    }

    /// Goes on to the next node, using up one of the material if one is named. False when it cannot.
    bool advance(const std::string& material) {
        const bool pays = !material.empty();
        if (pays) lacking_ = held(material) > 0 ? "" : material;
        if (pays && !lacking_.empty()) return false;

        // The file must record the payment together with the progress that it bought.
        const Project before = project_;
        if (++*project_.index > std::ssize(nodedata_)) project_ = {};
        if (pays && !book({}, {material})) {
            project_ = before;
            return false;
        }
        if (!project_.index) reset_build();
        return true;
    }

    Project project_;
    /// The build list.
    std::vector<BuildEntry> nodedata_;
    /// How many of its nodes are built from each item.
    Goods nodelist_;
    /// The material for which the build last stopped.
    std::string lacking_;
    /// The builder's height in whole nodes at its last building action.
    std::optional<double> last_level_;
};

}  // namespace

void register_builder_npc(Kithra& kithra) {
    kithra.register_npc("kithra:builder_npc", {.description = "Builder NPC",
                                               .inventory_image = "kithra_inv_builder_npc.png",
                                               .textures = {"kithra_skin_builder.png"},
                                               .nametag_color = "green",
                                               .step_height = 1,
                                               .make = make_npc<Builder>});
}

}  // namespace ostwyn::kithra
