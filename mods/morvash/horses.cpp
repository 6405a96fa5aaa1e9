// Rideable horses. Throttle, turning and friction act per step, and a horse's yaw is its heading: it runs
// along (cos yaw, sin yaw), and its model is built to face that way.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/objects/motion.h"
#include "mods/morvash/modules.h"

namespace ostwyn::morvash {
namespace {

// Each Horse keeps a reference to its breed, so breeds must live as long as the program, as the
// constants below do.
struct Breed {
    const char *name, *description, *texture;
    /// What the forward key adds to the speed.
    double throttle;
};

// clang-format off
constexpr Breed horse   {"morvash:horseh1",    "Horse",      "mobs_horseh1.png",    2};
constexpr Breed horsepeg{"morvash:horsepegh1", "HorseWhite", "mobs_horsepegh1.png", 2};
// Top speed is the same for all, so the higher throttle only gets there sooner: from rest on open
// ground in two steps rather than three.
constexpr Breed horseara{"morvash:horsearah1", "HorseBlack", "mobs_horsearah1.png", 3};
// clang-format on

constexpr double reining = 0.1, friction = 0.02, top_speed = 4.5;
// This is 1.5 degrees. The factor in obey adds a little on longer steps: 0.1 seconds makes it
// 1.65.
constexpr double turn_per_step = pi / 120;
constexpr double jump_height = 4;
constexpr Vec3 saddle{0, 5, 0};

// Only crumbly nodes count as ground. Other walkable ones bring the horse to a halt in
// follow_the_ground.
bool is_ground(const Map& map, Vec3 point) {
    return map.kind(cell_of(point)).group("crumbly") != 0;
}

int get_sign(double number) {
    return (number > 0) - (number < 0);
}

// A length has no sign, so backing up is known only from the sign of v_.
double get_v(Vec3 velocity) {
    return velocity.horizontal_length();
}

Vec3 get_velocity(double speed, double heading, double vertical) {
    return {std::cos(heading) * speed, vertical, std::sin(heading) * speed};
}

class Horse : public Entity {
public:
    Horse(Engine& engine, const Breed& breed) : engine_(engine), breed_(breed) {}

private:
    void on_activate(std::string_view saved, double /*seconds_stored*/) override {
        object.set_armour({{"immortal", 1}});
        // Unreadable text gives 0. The next step takes the size from the object's velocity, so the
        // saved number matters mainly for its sign.
        v_ = parse_number(saved).value_or(0);
    }

    std::string saved_state() const override { return number_text(v_); }

    void on_right_click(const Player& player) override {
        // Comes first, so that a rider who is already gone does not keep the next one off.
        drop_lost_driver();
        if (player == driver_) {
            std::exchange(driver_, {}).detach();
        } else if (!driver_) {
            driver_ = player;
            driver_.attach_to(object, saddle);
            // Turns the horse to where the rider looks, so that forward means ahead for both.
            object.set_yaw(player.look_heading());
        }
    }

    void on_punch(const Punch& punch) override {
        object.remove();
        if (const Player player = punch.puncher.as_player())
            engine_.dropped_items.give_or_drop(player, {breed_.name});
        else
            engine_.dropped_items.spawn(object.position(), {breed_.name});
    }

    void on_step(double seconds) override {
        // Takes in what the world did to the horse since the last step: if it backed up at -0.5
        // and was slowed to 0.3, v_ becomes -0.3.
        v_ = get_v(object.velocity()) * get_sign(v_);
        drop_lost_driver();
        if (driver_) obey(driver_.keys(), seconds);

        const int sign = get_sign(v_);
        v_ -= friction * sign;
        // Friction may stop the horse but not reverse it: 0.01 less 0.02 would be -0.01, so it
        // halts. At rest the sign is 0 before and after, so a standing horse goes on to
        // follow_the_ground and can still fall.
        if (get_sign(v_) != sign) {
            v_ = 0;
            return object.set_velocity({});
        }
        v_ = std::clamp(v_, -top_speed, top_speed);
        follow_the_ground();
    }

    /// A rider who has died, left the game, been moved away or mounted something else rides no more.
    void drop_lost_driver() {
        // A dead rider may still be attached and is let go first. One who is attached elsewhere is
        // merely forgotten, so that the new mount is left alone.
        if (driver_.parent() == object && driver_.is_dead()) driver_.detach();
        if (driver_.parent() != object) driver_ = {};
    }

    void obey(Keys keys, double seconds) {
        if (keys.forward) v_ += breed_.throttle;
        // Friction works against this, so backing up from rest gains 0.08 a step.
        if (keys.backward) v_ -= reining;
        object.set_yaw(object.yaw() + (keys.left - keys.right) * turn_per_step * (1 + seconds));
        if (keys.jump && is_ground(engine_.map, object.position().raised(-0.5))) jump();
    }

    /// A lift rather than a leap, which ends early under a ceiling.
    void jump() {
        const Vec3 from = object.position();
        // Ends on a whole height, four above the floor of the present one: from 10.5 the lift is
        // 3.5, up to 14.
        const Vec3 lift{0, std::floor(from.y) + jump_height - from.y, 0};
        object.set_position(move_body(engine_.map, object.body(), {from, lift}, {}, 1).position);
        // Clears the vertical speed but keeps the pace along the heading.
        run(0);
    }

    void follow_the_ground() {
        const Vec3 position = object.position();
        const double vertical = object.velocity().y;

        if (!is_ground(engine_.map, position.raised(-0.5))) {
            const ItemDef& below = engine_.map.kind(cell_of(position.raised(-0.5)));
            // Solid but not crumbly, so no ground to run on: the pace is lost. Unregistered nodes
            // are left out of this.
            if (below.is_registered() && below.walkable) v_ = 0;
            object.set_acceleration(free_fall);
            run(vertical);
        } else if (is_ground(engine_.map, position.raised(0.5))) {
            // Sunk in: it works its way up.
            object.set_acceleration({0, vertical < 0 ? 10.0 : 3.0, 0});
            // The push is stronger while it still sinks, and the cap keeps it from shooting out of
            // the ground.
            run(std::min(vertical, 2.0));
        } else {
            // A slow horse is set at half height, 7.2 becoming 7.5, and stops moving vertically. A
            // faster one keeps its vertical speed until a later step finds it below 1.
            const bool has_landed = std::abs(vertical) < 1;
            if (has_landed) object.set_position(position.with_y(std::floor(position.y) + 0.5));
            object.set_acceleration({});
            run(has_landed ? 0 : vertical);
        }
    }

    void run(double vertical) const { object.set_velocity(get_velocity(v_, object.yaw(), vertical)); }

    Engine& engine_;
    const Breed& breed_;
    Player driver_;
    /// The speed along its heading; negative while it backs up.
    double v_ = 0;
};

}  // namespace

void register_horses(Engine& engine) {
    for (const Breed* breed : {&horse, &horsepeg, &horseara}) {
        // The item and the entity share the breed's name, which on_punch also uses to give the
        // item back.
        register_release_item(engine, breed->name, breed->description, "mobs_horse_inventar.png");
        engine.objects.register_entity(
            breed->name,
            {.appearance = {.visual = Visual::mesh, .mesh = "mobs_horseh1.x", .textures = {breed->texture}},
             .body = {.box = large_animal_box, .collides = true, .step_height = 1.1},
             .make = behaviour<Horse>(engine, *breed)});
    }
}

}  // namespace ostwyn::morvash
