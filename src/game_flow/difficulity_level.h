#pragma once
// One difficulty row of the hub's `difficulityLevel` (0 easy, 1 normal, 2 hard).
#include "engine/core/describer.h"

namespace kestro {

struct DifficulityLevel {
    bool isMaxPayneMode = false;
    bool isOnAutoAim = false;
    float zombieHealth = 0.0f;  // percent added to an NPC's health
    float zombieSpeed = 0.0f;   // percent added to an NPC's speeds
    int ammoPerZombie = 0;

    static void Describe(engine::Describer<DifficulityLevel>& d) {
        d.Field("isMaxPayneMode", &DifficulityLevel::isMaxPayneMode)
            .Field("isOnAutoAim", &DifficulityLevel::isOnAutoAim)
            .Field("zombieHealth", &DifficulityLevel::zombieHealth)
            .Field("zombieSpeed", &DifficulityLevel::zombieSpeed)
            .Field("ammoPerZombie", &DifficulityLevel::ammoPerZombie);
    }
};

}  // namespace kestro
