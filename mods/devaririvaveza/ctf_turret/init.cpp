/*
 * Registers a turret node, the bullet it shoots, a recipe and the periodic action that makes
 * turrets fire. A firing first hands the turret to the owner of the land it stands on, then sends
 * one bullet towards each player of another team within range. From there the bullet acts alone:
 * its step handler times it, hurts players close to it and removes it. The team name in the node's
 * metadata is what links placing to shooting.
 */
#include "mods/devaririvaveza/ctf_turret/ctf_turret.h"

namespace ostwyn::ctf_turret {
namespace {

constexpr char turret_name[] = "ctf_turret:turret";
constexpr char bullet_name[] = "ctf_turret:arrow_entity";

constexpr double turret_range = 15;
constexpr double shot_hear_distance = 50;
constexpr double hit_radius = 1.5;
/// Until then a bullet harms nobody, so that it gets clear of the defenders beside the turret.
constexpr double arming_seconds = 0.2;
constexpr double flight_seconds = 2;

class Bullet : public Entity {
public:
    explicit Bullet(Engine& engine) : engine_(engine) {}

    void on_step(double seconds) override {
        timer_ += seconds;
        // The timer is tested first, so an unarmed bullet does not even search. Once armed it
        // hurts whoever is near, whatever their team.
        const bool has_hit = timer_ > arming_seconds && hurt_players();
        const std::string& node = engine_.map.name(cell_of(object.position()));
        // Turret nodes let a bullet pass as air does, because it starts at the top of its own
        // turret's cell and would otherwise be removed at once.
        if (timer_ > flight_seconds || has_hit || (node != "air" && node != turret_name)) object.remove();
    }

private:
    bool hurt_players() {
        bool has_hit = false;
        // The loop does not stop at the first hit: two players within the radius both lose health
        // to the same bullet.
        for (const Object& near : engine_.objects.within(object.position(), hit_radius)) {
            if (!near.is_player()) continue;
            near.set_hp(near.hp() - ARROW_DAMAGE);
            has_hit = true;
        }
        return has_hit;
    }

    Engine& engine_;
    double timer_ = 0;
};

EntityKind THROWING_ARROW_ENTITY(Engine& engine) {
    return {.appearance = {.textures = {"bullet.png"}, .size = {0.2, 0.2}},
            .body = {.box = Box::cube(0.17)},
            .stored = false,
            .make = behaviour<Bullet>(engine)};
}

void hand_to(Metadata& turret, const std::string& team) {
    turret.set_text("team", team);
    turret.set_hover_text("Owned by " + team);
}

ItemDef turret_node(Map& map, ctf::Ctf& ctf) {
    constexpr Box base{{-0.5, -0.5, -0.5}, {0.5, 0, 0.5}};
    constexpr Box collar{{-0.4375, 0, -0.4375}, {0.43125, 0.1875, 0.43125}};
    constexpr Box barrel{{-0.1875, 0.1875, -0.1875}, {0.1875, 0.5, 0.1875}};
    ItemDef turret{.description = "Team Turret",
                   .groups = {{"cracky", 3}, {"stone", 1}},
                   .form = Form::boxes,
                   .tiles = {"default_stone.png"},
                   .boxes = {base, collar, barrel},
                   .light_passes = true};
    turret.on_construct = [&map](Pos pos) { map.meta(pos).set_hover_text("Unowned turret"); };
    turret.can_place = [&ctf](const Placement& placing) {
        return !ctf.team_of(placing.placer.name()).empty();
    };
    turret.after_place = [&map, &ctf](Placement& placed) {
        hand_to(map.meta(placed.pos), ctf.team_of(placed.placer.name()));
    };
    return turret;
}

void fire_at(Engine& engine, Vec3 turret, const Object& target) {
    // The aim keeps its length, so speed grows with distance: a target 10 nodes away gets a bullet
    // of 20 nodes per second. Near or far, the way takes about half a second, which is after the
    // arming time and well before the flight limit.
    const Vec3 aim = target.position().raised(1) - turret;
    engine.objects.spawn(bullet_name, turret.raised(0.5)).set_velocity(aim * ARROW_VELOCITY);
    engine.effects.play_at(turret, {"laser"}, shot_hear_distance);
}

void shoot(Engine& engine, ctf::Ctf& ctf, Pos pos) {
    Metadata& turret = engine.map.meta(pos);
    // Done before the targets are compared, so a turret on land that has changed hands shoots for
    // the new owner. On unowned land it keeps the team it had.
    if (const auto landowner = ctf.area.get_area(pos)) hand_to(turret, *landowner);

    for (const Object& near : engine.objects.within(pos.centre(), turret_range)) {
        const ctf::PlayerRecord* record = near.is_player() ? ctf.player(near.as_player().name()) : nullptr;
        if (record && record->team != turret.text("team")) fire_at(engine, pos.centre(), near);
    }
}

}  // namespace

CtfTurret::CtfTurret(Engine& engine, ctf::Ctf& ctf) {
    engine.items.register_node(turret_name, turret_node(engine.map, ctf));
    engine.objects.register_entity(bullet_name, THROWING_ARROW_ENTITY(engine));
    // One chance in four every quarter of a second makes each turret fire about once a second on
    // average.
    engine.rules.add_periodic_action({
        .nodes = {turret_name},
        .interval = 0.25,
        .chance = 4,
        .run = [&engine, &ctf](const Firing& at) { shoot(engine, ctf, at.pos); },
    });

    constexpr std::string_view mese = "default:mese_crystal", gold = "default:gold_ingot";
    engine.recipes.add_shaped(turret_name, {{mese, gold, mese}, {gold, mese, gold}, {mese, gold, mese}});
}

}  // namespace ostwyn::ctf_turret
