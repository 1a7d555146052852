/*
 * Turns the inventory page's slot views into records through one shared loop, to which each public
 * function adds its own conversion. Inactive slots are left out, so a record's position in the
 * result says nothing about its slot. That is why each record carries a number taken from its view
 * or pickup.
 */
#include "player/inventory/carried_records.h"

#include <stdexcept>

#include "player/inventory/drink_view.h"
#include "player/inventory/healthkit_view.h"
#include "player/inventory/puzzle_view.h"
#include "player/inventory/weapon_view.h"

namespace kestro {
namespace {

// The record type is deduced from what record_of returns; declval stands in for a view there and
// is never evaluated. Records keep the order of the views. Empty references are skipped before
// is_available() is called, and a list with no active view gives an empty vector.
template <class View, class F>
auto Carried(const std::vector<engine::Ref<View>>* views, const char* missing, F&& record_of) {
    if (views == nullptr) throw std::invalid_argument(missing);
    std::vector<decltype(record_of(std::declval<const View&>()))> records;
    for (const engine::Ref<View>& view : *views)
        if (view && view->is_available()) records.push_back(record_of(*view));
    return records;
}

}  // namespace

std::vector<WeaponRecord> CarriedWeapons(const std::vector<engine::Ref<WeaponView>>* views) {
    return Carried(views, "Set Weapon Inventory Items from the inspector", [](const WeaponView& view) {
        WeaponRecord record;
        record.weapon_number = view.number_in_inventory_system();
        record.ammo = view.ammo();
        record.is_among_the_two_carried = view.is_among_the_two_carried();
        record.is_equipped = view.is_equipped;
        record.pickups = view.pickups;
        return record;
    });
}

std::vector<DrinkRecord> CarriedDrinks(const std::vector<engine::Ref<DrinkView>>* views) {
    return Carried(views, "Set drinks Inventory Items from the inspector", [](const DrinkView& view) {
        DrinkRecord record;
        // Drinks are stored two below their slot number: a view that reports 5 is recorded as
        // drink 3.
        record.drink_number = view.number_in_inventory_system() - 2;
        record.bottles = view.bottles;
        return record;
    });
}

std::vector<HealthKitRecord> CarriedHealthKits(const std::vector<engine::Ref<HealthkitView>>* views) {
    return Carried(views, "Set health Inventory Items from the inspector", [](const HealthkitView& view) {
        HealthKitRecord record;
        record.health_kit_number = view.number_in_inventory_system();
        record.kits = view.kits;
        return record;
    });
}

std::vector<PuzzleRecord> CarriedPuzzles(const std::vector<engine::Ref<PuzzleView>>* views) {
    return Carried(views, "Set puzzle Inventory Items from the inspector", [](const PuzzleView& view) {
        // A puzzle is identified by its pickup's index, not by the slot it sits in. The last
        // member starts as false for every record made here.
        return PuzzleRecord{view.pickup.pickup_index, view.pickup.hash, false};
    });
}

}  // namespace kestro
