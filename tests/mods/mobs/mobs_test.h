/*
 * Prepares a game with the mob and weapon packages and damage switched on, and helps tests to
 * stand creatures on the ground, set up targets and kill creatures.
 */
#pragma once

#include "mods/support/mob_framework/mob_framework.h"
#include "tests/support/game_test.h"

namespace ostwyn {

struct Mobs : GameTest {
    Mobs()
        : GameTest(only({"default", "fire", "mob_framework", "crocodile", "pumpking", "drosk_materials",
                         "darts", "bacteriofage", "dragon", "flying_duck", "manticore", "pumpboom",
                         "spiderduck", "werewolf", "vorthane", "tolvarin"})) {
        configure("enable_damage", "true");
    }

    /// A creature that stands on the plain, so many nodes along +z from the origin.
    Object summon(const std::string& kind, double z) {
        // The floor's top is at 0.5 and the box reaches below the object's own position: with feet
        // at -1 the creature is placed at y 1.5.
        const double feet = engine().objects.entity_kinds().at(kind).body.box.min.y;
        return engine().objects.spawn(kind, {0, 0.5 - feet, z});
    }

    /// An entity that does nothing but take damage.
    Object dummy(Vec3 position, int hp = 100) {
        if (!engine().objects.entity_kinds().contains("test:dummy"))
            engine().objects.register_entity("test:dummy", {});
        const Object object = engine().objects.spawn("test:dummy", position);
        object.set_hp(hp);
        object.set_armour({{"fleshy", 100}});
        return object;
    }

    void slay(const TestPlayer& player, const Object& creature) {
        player.hold("drosk_materials:mantis_sword");
        // The creature may move between blows, so the player is set beside it afresh each time;
        // after 20 blows the loop gives up.
        for (int blows = 0; creature && blows < 20; ++blows) {
            player.stand_at(creature.position() + Vec3{0, 0, -2});
            player.left_click(creature);
        }
    }
};

}  // namespace ostwyn
