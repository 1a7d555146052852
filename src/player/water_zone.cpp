/*
 * Tracks the player inside a water trigger and changes the picture when his eyes cross the
 * surface. The trigger callbacks keep swimmer_ and tell the walker about the water; OnFrame
 * compares the eye height with Surface() and calls Dive or Emerge when the answer changes. Dive
 * saves the fog, ambient light and background that Emerge writes back, so a Dive must come before
 * each Emerge.
 */
#include "player/water_zone.h"

#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/lights/render_settings.h"
#include "engine/render/particles/particle_system_component.h"
#include "game_flow/game_manager.h"
#include "player/fps_rigid_body_walker.h"

namespace kestro {

KESTRO_REGISTER(WaterZone)

namespace {

void Switch(const engine::Ref<engine::Component>& component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

}  // namespace

void WaterZone::Describe(engine::Describer<WaterZone>& d) {
    d.Field("fpsWeapon", &WaterZone::fpsWeapon)
        .Field("glowFilter", &WaterZone::glowFilter)
        .Field("mainColorGrading", &WaterZone::mainColorGrading)
        .Field("weaponColorGrading", &WaterZone::weaponColorGrading)
        .Field("waterCameraFilter", &WaterZone::waterCameraFilter)
        .Field("underwaterBackground", &WaterZone::underwaterBackground)
        .Field("underwaterFogColor", &WaterZone::underwaterFogColor)
        .Field("underwaterFogEnd", &WaterZone::underwaterFogEnd)
        .Field("underwaterSound", &WaterZone::underwaterSound)
        .Field("aboveWaterSounds", &WaterZone::aboveWaterSounds)
        .Field("underwaterParticles", &WaterZone::underwaterParticles)
        .Field("viewUnderWater", &WaterZone::viewUnderWater);
}

float WaterZone::Surface() const {
    const engine::Transform& own = GetTransform();
    // The top centre is found in the box's own space and then taken to world space. A box centred
    // on an unrotated, unscaled object at height 10, with size.y 4, gives 12.
    if (auto box = Object().GetComponent<engine::BoxCollider>())
        return own.TransformPoint(box->center + engine::Vector3(0.0f, box->size.y * 0.5f, 0.0f)).y;
    // Without a box the object's own height serves as the surface.
    return own.Position().y;
}

void WaterZone::OnTriggerStay(engine::Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    auto walker = other.Object().GetComponent<FPSRigidBodyWalker>();
    if (!walker) return;
    swimmer_ = walker;
    // Repeated for as long as the player stays, so the walker gets the current height even if the
    // zone moves.
    walker->EnterWater(Surface());
}

void WaterZone::OnTriggerExit(engine::Collider& other) {
    FPSRigidBodyWalker* walker = swimmer_.Get();
    // Only the recorded swimmer's object ends the swim; other colliders leaving the zone are
    // ignored.
    if (walker == nullptr || &other.Object() != &walker->Object()) return;
    walker->ExitWater();
    // With no swimmer, OnFrame finds the view above water and calls Emerge, even if the player
    // left through the side or was moved away.
    swimmer_ = nullptr;
}

void WaterZone::OnFrame() {
    const FPSRigidBodyWalker* walker = swimmer_.Get();
    const bool under = walker != nullptr && walker->inWater && walker->EyePosition().y < Surface();
    // Acting only on a change protects the saved values: a second Dive in a row would store the
    // underwater fog and colours as the ones to restore.
    if (under == viewUnderWater) return;
    viewUnderWater = under;
    if (under)
        Dive();
    else
        Emerge();
}

void WaterZone::Dive() {
    // Kept before night vision changes the ambient light.
    saved_fog_ = engine::RenderSettings::fog;
    saved_fog_color_ = engine::RenderSettings::fog_color;
    saved_fog_end_ = engine::RenderSettings::fog_end_distance;
    saved_ambient_ = engine::RenderSettings::ambient_light;
    if (fpsWeapon) fpsWeapon->SetActive(false);
    if (GameManager* hub = GameManager::instance()) hub->NightVisionToggle(true);
    Switch(glowFilter, false);
    Switch(mainColorGrading, true);
    Switch(weaponColorGrading, false);
    Switch(waterCameraFilter, true);
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main()) {
        saved_background_ = camera->background_color;
        camera->background_color = underwaterBackground;
    }
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fog_color = underwaterFogColor;
    engine::RenderSettings::fog_end_distance = underwaterFogEnd;
    if (underwaterSound) underwaterSound->Play();
    // These are paused rather than stopped, so that Emerge can let them go on from where they
    // were.
    for (const auto& sound : aboveWaterSounds)
        if (sound) sound->Pause();
    if (underwaterParticles) underwaterParticles->Play(true);
}

void WaterZone::Emerge() {
    if (fpsWeapon) fpsWeapon->SetActive(true);
    Switch(mainColorGrading, false);
    Switch(waterCameraFilter, false);
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main()) camera->background_color = saved_background_;
    if (underwaterSound) underwaterSound->Pause();
    for (const auto& sound : aboveWaterSounds)
        if (sound) sound->UnPause();
    if (underwaterParticles) underwaterParticles->Stop(true);
    engine::RenderSettings::fog = saved_fog_;
    engine::RenderSettings::fog_color = saved_fog_color_;
    engine::RenderSettings::fog_end_distance = saved_fog_end_;
    // Dive does not write the ambient light itself; it is restored because night vision changes
    // it.
    engine::RenderSettings::ambient_light = saved_ambient_;
}

}  // namespace kestro
