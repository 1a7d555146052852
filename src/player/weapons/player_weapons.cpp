/*
 * Keeps the weapons in lists indexed by weapon number and turns a selection into a timed switch.
 * OnCreate builds weaponBehaviors in step with weaponOrder, and the rest relies on equal indices.
 * SelectWeapon checks the number through WeaponAt, updates views, crosshair and labels at once,
 * then starts SwitchTo, which lowers the old weapon, activates the new one and only then changes
 * currentWeapon. The counts and ammunition sums read the same list.
 */
#include "player/weapons/player_weapons.h"

#include <iterator>
#include <string>

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"
#include "game_flow/game_manager.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/inventory/inventory_manager.h"
#include "player/weapons/carried_weapons_events.h"
#include "player/weapons/projectile_pool.h"
#include "player/weapons/weapon_behavior.h"
#include "player/weapons/weapon_effects.h"
#include "player/weapons/weapon_view_model.h"

namespace kestro {

KESTRO_REGISTER(PlayerWeapons)

void PlayerWeapons::Describe(engine::Describer<PlayerWeapons>& d) {
    d.Field("weaponOrder", &PlayerWeapons::weaponOrder)
        .Field("currentWeapon", &PlayerWeapons::currentWeapon)
        .Field("firstWeapon", &PlayerWeapons::firstWeapon)
        .Field("totalWeapons", &PlayerWeapons::totalWeapons)
        .Field("maxWeapons", &PlayerWeapons::maxWeapons)
        .Field("switching", &PlayerWeapons::switching)
        .Field("switchTime", &PlayerWeapons::switchTime)
        .Field("FPSPlayerComponent", &PlayerWeapons::FPSPlayerComponent)
        .Field("CameraControlComponent", &PlayerWeapons::CameraControlComponent)
        .Field("mainCamTransform", &PlayerWeapons::mainCamTransform)
        .Field("WeaponEffectsComponent", &PlayerWeapons::WeaponEffectsComponent)
        .Field("projectilePool", &PlayerWeapons::projectilePool)
        .Method("SelectWeapon", &PlayerWeapons::SelectWeapon)
        .Method("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
}

void PlayerWeapons::OnCreate() {
    weaponBehaviors.clear();
    for (const auto& object : weaponOrder) {
        engine::Ref<WeaponBehavior> behavior;
        if (object) behavior = object->GetComponent<WeaponBehavior>();
        // WeaponBehavior searches its parents for a switcher only while this link is empty.
        if (behavior) behavior->PlayerWeaponsComponent = *this;
        // An empty slot still gets an entry; skipping it would shift the numbers of all later
        // weapons.
        weaponBehaviors.push_back(behavior);
    }
}

void PlayerWeapons::OnStart() {
    UpdateTotalWeapons();
    SelectWeapon(firstWeapon);
}

void PlayerWeapons::OnFrame() {
    const FPSPlayer* player = FPSPlayerComponent.Get();
    const InputControl* input = player != nullptr ? player->InputComponent.Get() : nullptr;
    if (input == nullptr) return;
    const bool presses[] = {input->selectWeap0Press, input->selectWeap1Press, input->selectWeap2Press,
                            input->selectWeap3Press, input->selectWeap4Press, input->selectWeap5Press,
                            input->selectWeap6Press, input->selectWeap7Press, input->selectWeap8Press,
                            input->selectWeap9Press};
    // Button i asks for weapon i. If two owned weapons are asked for in one frame, the later call
    // stops the earlier switch and the higher number stays.
    for (int number = 0; number < static_cast<int>(std::size(presses)); ++number) {
        if (!presses[number] || number >= static_cast<int>(weaponBehaviors.size())) continue;
        const auto& weapon = weaponBehaviors[static_cast<size_t>(number)];
        // currentWeapon changes late in a switch, so pressing the old weapon's number while it is
        // being lowered does nothing and the switch goes on.
        if (weapon && weapon->haveWeapon && number != currentWeapon) SelectWeapon(number);
    }
}

void PlayerWeapons::SelectWeapon(int index, bool /*isOffhandThrow*/, bool /*endOffhandThrow*/) {
    const engine::Ref<WeaponBehavior> chosen = WeaponAt(index);
    // A bad number changes nothing, and a switch under way continues.
    if (!chosen) return;
    GameManager* hub = GameManager::instance();
    if (hub != nullptr) {
        // Unarmed and the radio are not remembered, so last_weapon_held and the equipped mark keep
        // pointing at the last real weapon.
        if (index >= 1 && index != kRadioWeapon) {
            MarkEquippedView(index);
            hub->last_weapon_held = index;
        }
        hub->ToggleCrosshair(index >= 1);
    }
    CarriedWeaponsEvents::WeaponFireInvocation(index, chosen->ammo, chosen->bulletsLeft);
    // A switch still waiting must end first, or it would wake later and activate its own weapon
    // too. It may leave switching true; the new routine sets the flag again and clears it at its
    // end.
    StopRoutine(switch_routine_);
    switch_routine_ = StartRoutine(SwitchTo(index));
}

// View i belongs to weapon i + 1: weapon 3 marks view 2 and unmarks the others. Does nothing when
// the inventory or its pickup system is absent.
void PlayerWeapons::MarkEquippedView(int index) const {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr || !hub->inventoryManager || !hub->inventoryManager->pickupSystem) return;
    const auto& views = hub->inventoryManager->pickupSystem->weapon_views;
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i]) views[i]->is_equipped = static_cast<int>(i) == index - 1;
}

// Relies on SelectWeapon having checked the index, since the lists are read here without a range
// test.
engine::Routine PlayerWeapons::SwitchTo(int index) {
    switching = true;
    engine::World& world = Object().GetWorld();
    // At the level start the saved weapon appears at once; later the old one is lowered first.
    if (world.GetTime().TimeSinceLevelLoad() > 2.0 && CurrentWeaponBehaviorComponent) {
        if (CurrentWeaponBehaviorComponent->viewModel) CurrentWeaponBehaviorComponent->viewModel->Lower(switchTime);
        co_await engine::Seconds(switchTime);
    }
    // Covers the whole order, not just the old and the new weapon, so anything left active in the
    // scene is switched off as well.
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (weaponOrder[i]) weaponOrder[i]->SetActive(static_cast<int>(i) == index);
    currentWeapon = index;
    CurrentWeaponBehaviorComponent = weaponBehaviors[static_cast<size_t>(index)];
    if (CurrentWeaponBehaviorComponent) {
        // Starts the ready delay: FireGate refuses shots until readyTimeAmt has passed from here.
        CurrentWeaponBehaviorComponent->startTime = static_cast<float>(world.GetTime().time);
        if (CurrentWeaponBehaviorComponent->viewModel) CurrentWeaponBehaviorComponent->viewModel->Ready();
    }
    switching = false;
}

// Starts at 1 to leave out the unarmed slot. Has to be called again whenever ownership changes, as
// the count is stored.
void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (size_t i = 1; i < weaponBehaviors.size(); ++i)
        if (const auto& weapon = weaponBehaviors[i]; weapon && weapon->haveWeapon && weapon->addsToTotalWeaps)
            ++totalWeapons;
}

// Sums the reserves of all weapons, owned or not, without the rounds in their magazines.
int PlayerWeapons::GetAmmoAmount() const {
    int sum = 0;
    for (const auto& weapon : weaponBehaviors)
        if (weapon) sum += weapon->ammo;
    return sum;
}

// Counts reserve and magazine, but just for owned weapons that spawn shells: 30 in reserve and 6
// loaded add 36.
int PlayerWeapons::GetAllAmmoAmount() const {
    int sum = 0;
    for (const auto& weapon : weaponBehaviors)
        if (weapon && weapon->haveWeapon && weapon->spawnShell) sum += weapon->ammo + weapon->bulletsLeft;
    return sum;
}

// A bad number reads as 0 and is logged by WeaponAt.
int PlayerWeapons::GetAmmoWeapon(int id) const {
    const engine::Ref<WeaponBehavior> weapon = WeaponAt(id);
    return weapon ? weapon->ammo : 0;
}

engine::Ref<WeaponBehavior> PlayerWeapons::WeaponAt(int index) const {
    const bool inside = index >= 0 && index < static_cast<int>(weaponBehaviors.size());
    if (inside && weaponBehaviors[static_cast<size_t>(index)]) return weaponBehaviors[static_cast<size_t>(index)];
    // The insert succeeds once for each number, so a caller that asks every frame logs a single
    // error. The set is mutable because this lookup is const.
    if (reported_numbers_.insert(index).second)
        engine::ReportSceneData(*this,
                                "weapon number " + std::to_string(index) +
                                    (inside ? " has no weapon in the weapon order" : " is outside the weapon order"),
                                engine::LogLevel::Error);
    return {};
}

}  // namespace kestro
