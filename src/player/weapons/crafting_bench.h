#pragma once
// The weapon bench: a close-up where the player leafs through the upgradable
// weapons they own, one display model at a time.
#include <vector>

#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "levels/puzzle_system.h"

namespace kestro {

class WeaponBehavior;

class CraftingBench : public PuzzleSystem {
    KESTRO_COMPONENT(CraftingBench, PuzzleSystem)

public:
    engine::Ref<engine::SceneObject> camUi;
    std::vector<engine::Ref<WeaponBehavior>> weapons;
    std::vector<engine::Ref<engine::SceneObject>> _weaponsObject;
    engine::Ref<engine::Transform> weaponSpot;
    engine::Ref<engine::Transform> weaponSpotPack;
    int _currentWeapon = 0;

    void Action() override;
    void NextWeapon();
    void PreviousWeapon();
    void ExitBench();

private:
    void Place(int index, engine::Transform* spot);
};

}  // namespace kestro
