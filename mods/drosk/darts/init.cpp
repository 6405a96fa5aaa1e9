/*
 * Registers two projectiles that share one flight and differ in what they do on impact. The object
 * system builds a dart through the factory stored in its kind; the dart then notes its starting
 * time and checks in each step for a hit or old age. A web ball covers the ground with webs, while
 * a spine deals area damage through the framework.
 */
#include <algorithm>

#include "mods/drosk/darts/darts.h"

namespace ostwyn::darts {
namespace {

using mob_framework::MobFramework;

struct DartEntity {
    const char *name, *texture;
    double velocity, gravity;
    /// Fleshy damage. A web ball has its figures, but deals none.
    double damage_outer, damage_inner;
    double damage_range = 4;
    double lifetime = 30;
};

constexpr DartEntity WEBBALL_ENTITY{"darts:WEBBALL_ENTITY", "proiectile_web.png", 8, -0.01, 4, 8};
constexpr DartEntity MANTICORE_SPINE_ENTITY{
    "darts:MANTICORE_SPINE_ENTITY", "manticore_spine_front.png", 15, 0.5, 1, 2};

constexpr double hit_radius = 1;

/// Flies on until it meets an object or anything but air, or grows old.
class FlyingDart : public mob_framework::Dart {
public:
    FlyingDart(Engine& engine, const MobFramework* framework, const DartEntity& record)
        : engine_(engine), framework_(framework), record_(record) {}

    double velocity() const override { return record_.velocity; }
    double gravity() const override { return record_.gravity; }

protected:
    virtual void hit_object(Vec3 position) = 0;
    virtual void hit_node(Vec3 /*position*/) {}

    Engine& engine_;
    const MobFramework* framework_;
    const DartEntity& record_;

private:
    // Later steps use framework_ without a test, which holds because a dart without one is removed
    // here.
    void on_activate(std::string_view /*saved*/, double /*seconds_stored*/) override {
        if (framework_ == nullptr) return object.remove();
        created_ = framework_->get_current_time();
    }

    void on_step(double /*seconds*/) override {
        const Vec3 position = object.position();
        const auto is_target = [&](const Object& other) {
            // Leaving out its own kind keeps a dart from hitting itself, and also lets darts of
            // one sort pass each other. The owner is spared because the dart starts out close to
            // it.
            return other.kind() != record_.name && other != owner;
        };

        // Objects come before nodes, so a dart that meets both in one step counts as hitting the
        // object. Old age alone removes it without any effect.
        if (std::ranges::any_of(engine_.objects.within(position, hit_radius), is_target))
            hit_object(position);
        else if (engine_.map.cell(cell_of(position)).kind != air_id)
            hit_node(position);
        else if (!has_expired())
            return;
        object.remove();
    }

    bool has_expired() const {
        // A dart created at 100 with a lifetime of 30 goes once the time is past 130. The -1 of a
        // dart not yet activated never counts as expired.
        return created_ > 0 && created_ + record_.lifetime < framework_->get_current_time();
    }

    double created_ = -1;
};

class WebBall : public FlyingDart {
public:
    using FlyingDart::FlyingDart;

private:
    void hit_object(Vec3 position) override { surfaceweb(position); }
    void hit_node(Vec3 position) override { surfaceweb(position); }

    /// Lays a web on every open top face around the position.
    void surfaceweb(Vec3 position) {
        constexpr std::string_view web = "drosk_materials:web";
        Map& map = engine_.map;
        // Looks at 27 nodes and lays the web one above each that qualifies. Webs themselves do not
        // qualify; otherwise one laid earlier in this loop could carry another on top. Only air is
        // replaced.
        for (const Pos pos : Area::around(cell_of(position), 1))
            if (map.name(pos) != "air" && map.name(pos) != web && map.name(pos.above()) == "air")
                map.set(pos.above(), web);
    }
};

class Spine : public FlyingDart {
public:
    using FlyingDart::FlyingDart;

private:
    void hit_object(Vec3 position) override {
        // The outer figure goes with the smaller range: for the manticore 1 point at range 1, then
        // 2 points at range 2.
        framework_->do_area_damage(position, owner, {{"fleshy", record_.damage_outer}},
                                   record_.damage_range / 4);
        framework_->do_area_damage(position, owner, {{"fleshy", record_.damage_inner}},
                                   record_.damage_range / 2);
    }
};

template <class Behaviour>
void register_dart(Engine& engine, const MobFramework* framework, const DartEntity& record) {
    EntityKind kind{.appearance = {.textures = {record.texture}}, .body = {.box = {}}};
    // The factory outlives this call and keeps a reference to the record, so a record must have
    // static lifetime, as the two constants above do.
    kind.make = [&engine, framework, &record] {
        return std::make_unique<Behaviour>(engine, framework, record);
    };
    engine.objects.register_entity(record.name, std::move(kind));
}

}  // namespace

Darts::Darts(Engine& engine, const MobFramework* framework) {
    register_dart<WebBall>(engine, framework, WEBBALL_ENTITY);
    register_dart<Spine>(engine, framework, MANTICORE_SPINE_ENTITY);
}

}  // namespace ostwyn::darts
