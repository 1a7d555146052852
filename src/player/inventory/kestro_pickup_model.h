/*
 * Records that PickupSystem fills for a taken item and hands to the inventory's slot views and the
 * pickup alert. The full constructor of a derived model sets the type itself, so the caller gives
 * only the slot, the amounts and the hash. Equality is member by member, and each derived Describe
 * lists the shared fields before its own.
 */
#pragma once
// What one taken pickup leaves in the inventory and in the save: its kind, its
// slot index, the world pickup's hash and the amounts it carried. Plain values:
// the save holds copies, never the inventory's own objects.
#include "engine/core/describer.h"
#include "game_flow/helpers.h"

namespace kestro {

struct KestroPickupModel {
    Helpers::PickupType type = Helpers::PickupType::PUZZLE;
    // Counts within one kind, so it names a slot only together with the type: puzzle 2 and drink 2
    // are different slots.
    int pickup_index = 0;
    int hash = 0;

    KestroPickupModel() = default;
    KestroPickupModel(Helpers::PickupType type_, int pickup_index_, int hash_)
        : type(type_), pickup_index(pickup_index_), hash(hash_) {}
    // Called through base references, this compares the three base fields alone and ignores a
    // derived model's amounts.
    bool operator==(const KestroPickupModel&) const = default;

    // Every model's description starts with these.
    template <class Model>
    static void DescribeBase(engine::Describer<Model>& d) {
        // Model may be a derived type; &Model::type still finds the inherited member, so one list
        // serves them all.
        d.Lenient()
            .Field("type", &Model::type, engine::kFieldNone,
                   engine::InRange(Helpers::PickupType::PUZZLE, Helpers::PickupType::ARROW))
            .Field("pickup_index", &Model::pickup_index)
            .Field("hash", &Model::hash);
    }
    static void Describe(engine::Describer<KestroPickupModel>& d) { DescribeBase(d); }
};

struct WeaponPickupModel : KestroPickupModel {
    int ammo = 0;

    WeaponPickupModel() = default;
    // Sets WEAPON even for ammunition; PickupSystem::AddAmmoPickup changes the type to AMMO right
    // after construction.
    WeaponPickupModel(int pickup_index_, int ammo_, int hash_)
        : KestroPickupModel(Helpers::PickupType::WEAPON, pickup_index_, hash_), ammo(ammo_) {}
    bool operator==(const WeaponPickupModel&) const = default;

    static void Describe(engine::Describer<WeaponPickupModel>& d) {
        DescribeBase(d);
        d.Field("ammo", &WeaponPickupModel::ammo);
    }
};

// Declared for completeness; ammunition is stored as a WeaponPickupModel of type AMMO.
struct AmmoPickupModel : KestroPickupModel {
    int ammo = 0;

    AmmoPickupModel() = default;
    AmmoPickupModel(int pickup_index_, int ammo_, int hash_)
        : KestroPickupModel(Helpers::PickupType::AMMO, pickup_index_, hash_), ammo(ammo_) {}
    bool operator==(const AmmoPickupModel&) const = default;

    static void Describe(engine::Describer<AmmoPickupModel>& d) {
        DescribeBase(d);
        d.Field("ammo", &AmmoPickupModel::ammo);
    }
};

struct DrinkPickupModel : KestroPickupModel {
    int health_per_bottle = 0;
    int water_per_bottle = 0;

    DrinkPickupModel() = default;
    // All four arguments are ints, with health before water, so swapped amounts would still
    // compile.
    DrinkPickupModel(int pickup_index_, int health_per_bottle_, int water_per_bottle_, int hash_)
        : KestroPickupModel(Helpers::PickupType::WATER, pickup_index_, hash_),
          health_per_bottle(health_per_bottle_),
          water_per_bottle(water_per_bottle_) {}
    bool operator==(const DrinkPickupModel&) const = default;

    static void Describe(engine::Describer<DrinkPickupModel>& d) {
        DescribeBase(d);
        d.Field("health_per_bottle", &DrinkPickupModel::health_per_bottle)
            .Field("water_per_bottle", &DrinkPickupModel::water_per_bottle);
    }
};

struct HealthkitModel : KestroPickupModel {
    int healthPerKit = 0;

    HealthkitModel() = default;
    // The amount comes before the hash, and both are ints, so the order matters here too.
    HealthkitModel(int pickup_index_, int healthPerKit_, int hash_)
        : KestroPickupModel(Helpers::PickupType::HEALTH_KIT, pickup_index_, hash_), healthPerKit(healthPerKit_) {}
    bool operator==(const HealthkitModel&) const = default;

    static void Describe(engine::Describer<HealthkitModel>& d) {
        DescribeBase(d);
        d.Field("healthPerKit", &HealthkitModel::healthPerKit);
    }
};

}  // namespace kestro
