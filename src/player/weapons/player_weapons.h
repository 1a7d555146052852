#pragma once
// The weapon switcher on the weapon root: the weapons by number, the one in
// hand, the switch between them and the ammunition sums the supplies read.
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace kestro {

class CameraControl;
class FPSPlayer;
class ProjectilePool;
class WeaponBehavior;
class WeaponEffects;

class PlayerWeapons : public engine::Component {
    KESTRO_COMPONENT(PlayerWeapons, engine::Component)

public:
    // The radio in hand (level scripts select it and switch back); never the held weapon.
    static constexpr int kRadioWeapon = 15;

    std::vector<engine::Ref<engine::SceneObject>> weaponOrder;  // by weapon number; 0 is unarmed
    std::vector<engine::Ref<WeaponBehavior>> weaponBehaviors;   // filled from weaponOrder
    engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
    int currentWeapon = 0;
    int firstWeapon = 0;
    int totalWeapons = 0;
    int maxWeapons = 6;
    bool switching = false;
    float switchTime = 0.2f;  // game seconds the old weapon takes to lower

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<engine::Transform> mainCamTransform;  // where the player's shots start
    engine::Ref<WeaponEffects> WeaponEffectsComponent;
    engine::Ref<ProjectilePool> projectilePool;

    void OnCreate() override;
    void OnStart() override;
    // The selection buttons switch to an owned weapon.
    void OnFrame() override;

    // Marks the views and raises the weapon event at once; the switch itself is timed.
    void SelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
    void UpdateTotalWeapons();
    int GetAmmoAmount() const;
    int GetAllAmmoAmount() const;
    int GetAmmoWeapon(int id) const;

    // The weapon with this number; empty, with one logged error, when the number is outside the order.
    engine::Ref<WeaponBehavior> WeaponAt(int index) const;

private:
    void MarkEquippedView(int index) const;
    engine::Routine SwitchTo(int index);

    engine::RoutineHandle switch_routine_;
    mutable std::set<int> reported_numbers_;  // bad weapon numbers already logged
};

}  // namespace kestro
