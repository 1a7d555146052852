/*
 * Holds the saved form of the inventory: plain values that name a slot or item, with a list of
 * pickup models where a slot can hold several. GameProgressionRecord keeps lists of them and uses
 * their numbers to decide whether a carried entry replaces a saved one or is added. Each type
 * describes its own fields for JSON.
 */
#pragma once
// The inventory as saved in the progress record, one value per owned slot.
#include <vector>

#include "engine/core/describer.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

// The weapon number is the key when records are merged, so a list should hold each number once.
struct WeaponRecord {
    int weapon_number = 0;  // the weapon view's slot; the player's weapon list index is this + 1
    int ammo = 0;
    bool is_among_the_two_carried = false;
    bool is_equipped = false;
    std::vector<WeaponPickupModel> pickups;

    WeaponRecord() = default;
    // Makes that many default pickup models. A negative count gives an empty list; cast directly
    // to size_t, -1 would ask for an enormous one.
    WeaponRecord(int index_number, int number_of_pickups, int ammo_, bool is_carried, bool is_equipped_)
        : weapon_number(index_number),
          ammo(ammo_),
          is_among_the_two_carried(is_carried),
          is_equipped(is_equipped_),
          pickups(static_cast<size_t>(number_of_pickups > 0 ? number_of_pickups : 0)) {}
    bool operator==(const WeaponRecord&) const = default;

    static void Describe(engine::Describer<WeaponRecord>& d) {
        // The quoted names are the keys in the save, so a renamed one no longer matches saves
        // already written.
        d.Lenient()
            .Field("weapon_number", &WeaponRecord::weapon_number)
            .Field("ammo", &WeaponRecord::ammo)
            .Field("is_among_the_two_carried", &WeaponRecord::is_among_the_two_carried)
            .Field("is_equipped", &WeaponRecord::is_equipped)
            .Field("pickups", &WeaponRecord::pickups);
    }
};

struct DrinkRecord {
    // Slots 0 and 1 therefore give -2 and -1, and slot 2 gives 0.
    int drink_number = 0;  // the drink view's slot minus 2
    std::vector<DrinkPickupModel> bottles;

    DrinkRecord() = default;
    // Counts of zero or less give no bottles.
    DrinkRecord(int index_bumber, int number_of_bottles)
        : drink_number(index_bumber), bottles(static_cast<size_t>(number_of_bottles > 0 ? number_of_bottles : 0)) {}
    bool operator==(const DrinkRecord&) const = default;

    static void Describe(engine::Describer<DrinkRecord>& d) {
        d.Lenient().Field("drink_number", &DrinkRecord::drink_number).Field("bottles", &DrinkRecord::bottles);
    }
};

struct HealthKitRecord {
    // The key by which SetHealthKits finds the saved record to overwrite.
    int health_kit_number = 0;
    std::vector<HealthkitModel> kits;

    HealthKitRecord() = default;
    HealthKitRecord(int index_number, int number_of_kits)
        : health_kit_number(index_number), kits(static_cast<size_t>(number_of_kits > 0 ? number_of_kits : 0)) {}
    bool operator==(const HealthKitRecord&) const = default;

    static void Describe(engine::Describer<HealthKitRecord>& d) {
        d.Lenient().Field("health_kit_number", &HealthKitRecord::health_kit_number).Field("kits", &HealthKitRecord::kits);
    }
};

// One puzzle item. The number and hash together identify it, as one slot can hold items from
// different pickups.
struct PuzzleRecord {
    int puzzle_number = 0;  // the item model's pickup_index
    int hash = 0;
    bool used = false;  // written false; nothing reads it
    // Compares the used flag too, unlike the match in SetPuzzles, which looks at number and hash
    // only.
    bool operator==(const PuzzleRecord&) const = default;

    static void Describe(engine::Describer<PuzzleRecord>& d) {
        d.Lenient()
            .Field("puzzle_number", &PuzzleRecord::puzzle_number)
            .Field("hash", &PuzzleRecord::hash)
            .Field("used", &PuzzleRecord::used);
    }
};

}  // namespace kestro
