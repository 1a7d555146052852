/*
 * Clones a display model of each owned, upgradable weapon when the bench is used and shows one at
 * a time by moving it between two parent transforms. Action fills two parallel lists, NextWeapon
 * and PreviousWeapon step an index through them, and ExitBench destroys the models and empties
 * both lists. The index outlives a visit, so it has to be fitted to the new list before anything
 * is placed.
 */
#include "player/weapons/crafting_bench.h"

#include <algorithm>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {

KESTRO_REGISTER(CraftingBench)

void CraftingBench::Describe(engine::Describer<CraftingBench>& d) {
    d.Field("camUi", &CraftingBench::camUi)
        .Field("weaponSpot", &CraftingBench::weaponSpot)
        .Field("weaponSpotPack", &CraftingBench::weaponSpotPack)
        .Field("_currentWeapon", &CraftingBench::_currentWeapon)
        .Method("NextWeapon", &CraftingBench::NextWeapon)
        .Method("PreviousWeapon", &CraftingBench::PreviousWeapon)
        .Method("ExitBench", &CraftingBench::ExitBench);
}

void CraftingBench::Action() {
    GameManager* hub = GameManager::instance();
    if (hub != nullptr) hub->ToggleHiddenHUDMode(false, true, true, true);
    if (camUi) camUi->SetActive(true);
    FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    const PlayerWeapons* owned = player != nullptr ? player->PlayerWeaponsComponent.Get() : nullptr;
    if (owned == nullptr) return;
    engine::World& world = Object().GetWorld();
    for (const auto& weapon : owned->weaponBehaviors) {
        if (!weapon || !weapon->haveWeapon || !weapon->upgradable) continue;
        weapons.push_back(weapon);
        engine::Ref<engine::SceneObject> model;
        if (weapon->objectModel) model = world.Instantiate(*weapon->objectModel, weaponSpotPack.Get());
        // Pushed even when there is no model, so that both lists keep matching indices; Place
        // skips the empty entries.
        _weaponsObject.push_back(model);
    }
    // Nothing upgradable: the bench opens empty.
    if (_weaponsObject.empty()) return;
    // The index left from the last visit may be too large: 4 with three models now becomes 2.
    _currentWeapon = std::clamp(_currentWeapon, 0, static_cast<int>(_weaponsObject.size()) - 1);
    Place(_currentWeapon, weaponSpot.Get());
}

void CraftingBench::NextWeapon() {
    // The size is cast before the subtraction, so an empty list gives -1 and returns here instead
    // of wrapping to a huge number.
    if (_currentWeapon >= static_cast<int>(_weaponsObject.size()) - 1) return;
    Place(_currentWeapon, weaponSpotPack.Get());
    Place(++_currentWeapon, weaponSpot.Get());
}

void CraftingBench::PreviousWeapon() {
    if (_currentWeapon <= 0 || _weaponsObject.empty()) return;
    Place(_currentWeapon, weaponSpotPack.Get());
    Place(--_currentWeapon, weaponSpot.Get());
}

void CraftingBench::ExitBench() {
    if (GameManager* hub = GameManager::instance()) hub->ToggleHiddenHUDMode(true, true, false, false);
    if (camUi) camUi->SetActive(false);
    weapons.clear();
    // The next use makes the models again, so these go; kept, they would pile up beside the new ones.
    for (const auto& model : _weaponsObject) engine::Destroy(model.Get());
    _weaponsObject.clear();
}

void CraftingBench::Place(int index, engine::Transform* spot) {
    engine::SceneObject* model = _weaponsObject[static_cast<size_t>(index)].Get();
    if (model == nullptr) return;
    model->GetTransform().SetParent(spot, false);
    model->GetTransform().SetLocalPosition(engine::Vector3(0.0f));
}

}  // namespace kestro
