#pragma once
// The first-person player. So far the hub switches look and input, reaches the
// NPC register and saves and restores the vitals and scrap; damage and death are
// still to come.
#include "enemies/npc_registry.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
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
    float hitPoints = 100.0f;
    int scrapsAmount = 0;
    float thirstPoints = 0.0f;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    engine::Ref<engine::Transform> mainCamTransform;  // where the use ray starts
    bool crosshairEnabled = true;
    // Flags the input actions set; slow motion and the spells act on them.
    bool restarting = false;
    bool autoFire = false;
    bool spellSlowMotion = false;
    bool explosionArrow = false;
    bool autoAimEnabled = false;
    int alreadyFoundNearestZombie = -1;
    bool bulletTimeActive = false;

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

    // ---- zoom ----
    int zoomMode = 2;  // 0 zooms while held, 1 toggles on each press, 2 both: a tap toggles, a hold zooms
    bool zoomed = false;
    float zoomStart = -2.0f;
    float zoomEnd = 0.0f;
    bool zoomStartState = false;
    bool zoomEndState = false;
    float zoomDelay = 0.4f;
    bool zoomBtnState = true;
    float zoomStopTime = 0.0f;
    bool blockState = false;

    // ---- the hit marker ----
    float hitTime = -10.0f;
    bool hitMarkerState = false;
    engine::Ref<engine::SceneObject> hitMarkerText;
    engine::AssetRef<engine::AudioClipAsset> hitMarker;
    engine::Ref<engine::AudioSource> hitmarkfx;

    void OnFrame() override;

    void Die() {}
    // Starts the hit marker; every weapon and arrow hit on a target calls it.
    void UpdateHitTime();
    // true: the normal reticle, use button hidden; false: the usable reticle with the use button.
    void UpdateReticle(bool reticleType);

private:
    void UpdateZoom();
    void ReleaseZoom(float now);
    void UpdateHitMarker();
    bool HoldsMeleeWeapon() const;
    void UpdateUse();
    bool UseRayOff() const;
    void UseObject(engine::SceneObject& target);

    bool zoom_stop_recorded_ = false;
};

}  // namespace kestro
