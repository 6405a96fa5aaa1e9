/*
 * Using the registered tool spawns a disc above the user and sends it along the user's look. On
 * each step the disc ages and sweeps, and if the sweep returns true it removes the nodes around it
 * that its shooter may change. The disc asks its own shooter for that permission, so the launch
 * fills in the player right after the spawn.
 */
#include "mods/drosk/energy_shot/energy_shot.h"
#include "mods/drosk/tolvarin/tolvarin.h"

namespace ostwyn::tolvarin {
namespace {

constexpr const char* tool_name = "tolvarin:tolvarin_hand";
constexpr const char* disk_name = "tolvarin:disk_entity";
constexpr double disk_VELOCITY = 20, launch_height = 1.5;
/// Ten seconds, and a little for the rounding in a sum of steps.
constexpr double age_limit = 10 + 1e-9;

class Disk : public Entity {
public:
    explicit Disk(Engine& engine) : engine_(engine) {}

    energy_shot::Shooter shooter;

private:
    void on_step(double seconds) override {
        age_ += seconds;
        // The step that brings the age to ten seconds still cuts; the next removes the disc before
        // it can sweep.
        if (age_ > age_limit) return object.remove();
        if (!energy_shot::sweep(engine_.objects, object)) return;

        // With no reach in y the cut stays flat: from cell (5, 2, 7) the corners are (4, 2, 6) and
        // (6, 2, 8).
        const Pos centre = cell_of(object.position()), reach{1, 0, 1};
        for (const Pos pos : Area{centre - reach, centre + reach})
            if (engine_.map.cell(pos).kind != air_id && shooter.may_change(engine_, pos))
                engine_.map.remove(pos);
    }

    Engine& engine_;
    double age_ = 0;
};

void disco_shoot_disk(Objects& objects, const Player& user) {
    const Object disk = objects.spawn(disk_name, user.position().raised(launch_height));
    if (Disk* made = disk.entity<Disk>()) made->shooter.player = user;
    disk.set_velocity(user.look() * disk_VELOCITY);
}

}  // namespace

Tolvarin::Tolvarin(Engine& engine) {
    ItemDef tool{.description = "Tolvarin", .image = "tolvarin_hand.png"};
    // The action holds a reference to the engine's objects, so they must outlive the tool.
    tool.on_use = [&objects = engine.objects](const Player& user, const Pointed&) {
        disco_shoot_disk(objects, user);
    };
    engine.items.register_tool(tool_name, std::move(tool));

    const EntityKind disco_disk_ENTITY{.appearance = {.textures = {"tolvarin.png"}},
                                       .body = {.box = {}},
                                       .stored = false,
                                       .make = behaviour<Disk>(engine)};
    engine.objects.register_entity(disk_name, disco_disk_ENTITY);

    using energy_shot::globe;
    engine.recipes.add_shaped(tool_name, {{"", "", ""}, {globe, globe, globe}, {"", "", ""}});
}

}  // namespace ostwyn::tolvarin
