#pragma once
// What the inventory page carries, as the progress record stores it: one record
// per slot view whose object is active. A null list is a scene set-up mistake
// and throws.
#include <vector>

#include "engine/core/handle.h"
#include "game_flow/inventory_records.h"

namespace kestro {

class WeaponView;
class DrinkView;
class HealthkitView;
class PuzzleView;

std::vector<WeaponRecord> CarriedWeapons(const std::vector<engine::Ref<WeaponView>>* views);
std::vector<DrinkRecord> CarriedDrinks(const std::vector<engine::Ref<DrinkView>>* views);
std::vector<HealthKitRecord> CarriedHealthKits(const std::vector<engine::Ref<HealthkitView>>* views);
std::vector<PuzzleRecord> CarriedPuzzles(const std::vector<engine::Ref<PuzzleView>>* views);

}  // namespace kestro
