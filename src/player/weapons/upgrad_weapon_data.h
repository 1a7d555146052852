/*
 * Plain data for weapon upgrades: lists of amount and cost pairs, with Describe functions that
 * give the engine the field names.
 */
#pragma once
// A weapon's upgrade table for the bench. Carried with the weapon; nothing applies it yet.
#include <vector>

#include "engine/core/describer.h"

namespace kestro {

// Both fields start at zero, so an entry left unfilled changes nothing and costs nothing.
struct UpgradeFeatures {
    float amount = 0.0f;
    int cost = 0;

    static void Describe(engine::Describer<UpgradeFeatures>& d) {
        d.Field("amount", &UpgradeFeatures::amount).Field("cost", &UpgradeFeatures::cost);
    }
};

// The lists stand alone; nothing here keeps their lengths equal.
struct UpgradWeaponData {
    std::vector<UpgradeFeatures> firePower;
    std::vector<UpgradeFeatures> bulletPerClip;
    std::vector<UpgradeFeatures> fireRate;
    std::vector<UpgradeFeatures> reloadSpeed;

    static void Describe(engine::Describer<UpgradWeaponData>& d) {
        d.Field("firePower", &UpgradWeaponData::firePower)
            .Field("bulletPerClip", &UpgradWeaponData::bulletPerClip)
            .Field("fireRate", &UpgradWeaponData::fireRate)
            .Field("reloadSpeed", &UpgradWeaponData::reloadSpeed);
    }
};

}  // namespace kestro
