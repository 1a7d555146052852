#pragma once
// The first-person player. So far the hub only switches look and input and
// reaches the NPC register; vitals, damage and death are still to come.
#include "enemies/npc_registry.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"

namespace kestro {

class PlayerWeapons;

class FPSPlayer : public engine::Component {
    KESTRO_COMPONENT(FPSPlayer, engine::Component)

public:
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<engine::Transform> mainCamTransform;  // where the use ray starts
    bool crosshairEnabled = true;

    // ---- the use ray ----
    float reachDistance = 2.1f;
    int rayMask = engine::kDefaultRaycastLayers;
    engine::RaycastHit hit;  // the short ray's last hit
    engine::Ref<engine::Collider> objToPickup;
    float usePressTime = 0.0f;
    float useReleaseTime = -8.0f;
    bool useState = false;
    bool pickUpBtnState = true;
    bool canBackstab = false;
    bool crosshairTextureState = false;

    // ---- the hit marker ----
    float hitTime = -10.0f;

    void OnFrame() override;

    void Die() {}
    // Starts the hit marker; every weapon and arrow hit on a target calls it.
    void UpdateHitTime();
    // true: the normal reticle, use button hidden; false: the usable reticle with the use button.
    void UpdateReticle(bool reticleType);

private:
    void UpdateUse();
    bool UseRayOff() const;
    void UseObject(engine::SceneObject& target);
};

}  // namespace kestro
