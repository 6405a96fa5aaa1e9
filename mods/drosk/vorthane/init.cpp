/*
 * Using the tool spawns a beam ahead of the user, which on its steps turns the cells around it
 * into flame or air. When it finds stone at its own height, it shatters the cells about it,
 * punches the objects near, and removes itself. Tunnelling and shattering both write through one
 * method, which asks the beam's shooter for permission, so the launch must set that player.
 */
#include "mods/drosk/energy_shot/energy_shot.h"
#include "mods/drosk/vorthane/vorthane.h"

namespace ostwyn::vorthane {
namespace {

constexpr const char* tool_name = "vorthane:vorthane_hand";
constexpr const char* beam_name = "vorthane:vorthane";
constexpr std::string_view flame = "fire:basic_flame";
constexpr double launch_speed = 6, launch_height = 2;
// Serves twice: as the reach in cells of the shattered block, and as the distance within which
// objects are punched.
constexpr int blast_radius = 4;

bool is_flammable(const ItemDef& kind) {
    return kind.group("flammable") > 0;
}

class Beam : public Entity {
public:
    explicit Beam(Engine& engine) : engine_(engine), map_(engine.map) {}

    energy_shot::Shooter shooter;

private:
    void on_step(double /*seconds*/) override {
        if (!energy_shot::sweep(engine_.objects, object)) return;

        const Pos centre = cell_of(object.position());
        for (const Pos pos : Area::around(centre, 1)) {
            // A whole column is judged by what lies at the beam's own height.
            const ItemDef& met = map_.kind({pos.x, centre.y, pos.z});
            // Cells visited earlier in this pass are already changed when stone turns up.
            if (met.name == "default:stone" || met.name == "default:desert_stone") {
                // The burst is centred on the beam, not on the stone. The loop must end here,
                // because the object is gone after the removal.
                hit_node(object.position());
                return object.remove();
            }
            change(pos, is_flammable(met) ? flame : "air");
        }
    }

    /// Only where the cell would be different, and where its shooter may change it.
    void change(Pos pos, std::string_view name) {
        if (map_.kind(pos).name != name && shooter.may_change(engine_, pos)) map_.set(pos, name);
    }

    void hit_node(Vec3 centre) {
        shatter(cell_of(centre));
        // Damage halves with each unit of distance: 160 at the centre, 80 at 1, 20 at 3 and 10 at
        // 4. Dropped items are left out.
        for (const Object& victim : engine_.objects.within(centre, blast_radius)) {
            if (victim.entity<DroppedItem>() != nullptr) continue;
            const Vec3 away = victim.position() - centre;
            // Each victim is its own puncher, so that nobody is credited with the hit.
            victim.punch({.puncher = victim,
                          .damage = {{"fleshy", 160 * std::pow(0.5, away.length())}},
                          .direction = away});
        }
    }

    void shatter(Pos centre) {
        for (const Pos pos : Area::around(centre, blast_radius)) {
            const bool ablaze = is_flammable(map_.kind(centre));
            // If both bounds can be drawn, this holds for 70 cells in 100. Where nothing is
            // ablaze, flame is tried first at 5 in 100, so about 66.5 in 100 become air and 28.5
            // stay.
            const bool removed = engine_.random.between(1, 50) <= 35;
            if (ablaze || engine_.random.between(1, 100) <= 5)
                change(pos, flame);
            else if (removed)
                change(pos, "air");
        }
    }

    Engine& engine_;
    Map& map_;
};

}  // namespace

Vorthane::Vorthane(Engine& engine) {
    ItemDef tool{.description = "Vorthane", .image = "vorthane_hand.png"};
    tool.on_use = [&objects = engine.objects](const Player& user, const Pointed&) {
        // One look ahead and then two up, so the beam starts in front of the user rather than
        // inside.
        const Vec3 start = (user.position() + user.look()).raised(launch_height);
        const Object beam = objects.spawn(beam_name, start);
        if (Beam* made = beam.entity<Beam>()) made->shooter.player = user;
        beam.set_velocity(user.look() * launch_speed);
    };
    engine.items.register_tool(tool_name, std::move(tool));
    engine.objects.register_entity(
        beam_name,
        {.appearance = {.textures = {"vorthane.png"}}, .stored = false, .make = behaviour<Beam>(engine)});

    using energy_shot::globe;
    engine.recipes.add_shaped(tool_name,
                              {{globe, globe, globe}, {globe, globe, globe}, {globe, globe, globe}});
}

}  // namespace ostwyn::vorthane
