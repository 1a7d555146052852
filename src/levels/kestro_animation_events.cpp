/*
 * Turns events called by name into calls on the GameManager or on the level being played. Calls to
 * the hub are skipped silently when no GameManager exists, while events that need the level go
 * through LevelDriver, which reports the event by name when there is none. Hiding and restoring
 * the HUD also cut and restore the far clip; the two share far_clip_stored_, so they work as a
 * pair on the same component.
 */
#include "levels/kestro_animation_events.h"

#include <string>

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/far_clip_cut.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(KestroAnimationEvents)

void KestroAnimationEvents::Describe(engine::Describer<KestroAnimationEvents>& d) {
    d.Field("cameraFarDistanceRendering", &KestroAnimationEvents::cameraFarDistanceRendering)
        .Method("GoToNextScene", &KestroAnimationEvents::GoToNextScene)
        .Method("Enable_Hidden_HUD", &KestroAnimationEvents::Enable_Hidden_HUD)
        .Method("Disable_Hidden_HUD", &KestroAnimationEvents::Disable_Hidden_HUD)
        .Method("EnableNoZombieMode", &KestroAnimationEvents::EnableNoZombieMode)
        .Method("DisableNoZombieMode", &KestroAnimationEvents::DisableNoZombieMode)
        .Method("GotoMainMenu", &KestroAnimationEvents::GotoMainMenu)
        .Method("Death", &KestroAnimationEvents::Death);
}

namespace {

// The level being played; empty after a level end and before the next level start.
engine::Ref<BaseSceneGameplay> LevelDriver(const KestroAnimationEvents& receiver, const char* event) {
    // A missing hub and a hub without a level give the same report and the same empty result, so
    // callers need just one check.
    GameManager* hub = GameManager::instance();
    engine::Ref<BaseSceneGameplay> driver = hub != nullptr ? hub->current_scene_gameplay : nullptr;
    if (!driver) engine::ReportSceneData(receiver, std::string(event) + " with no level being played");
    return driver;
}

}  // namespace

void KestroAnimationEvents::GoToNextScene() {
    // Comes before the level lookup, so the HUD call and the far clip cut happen even when there
    // is no level to end.
    Enable_Hidden_HUD();
    if (auto driver = LevelDriver(*this, "GoToNextScene")) driver->OnEndScene();
}

void KestroAnimationEvents::Enable_Hidden_HUD() {
    if (GameManager* hub = GameManager::instance()) hub->ToggleHiddenHUDMode(false, true, true, true);
    // Stands outside the hub check, so the cut does not depend on a GameManager.
    CutFarClip(cameraFarDistanceRendering, far_clip_stored_);
}

void KestroAnimationEvents::Disable_Hidden_HUD() {
    if (GameManager* hub = GameManager::instance()) hub->ToggleHiddenHUDMode(true, true, false, false);
    RestoreFarClip(cameraFarDistanceRendering, far_clip_stored_);
}

void KestroAnimationEvents::EnableNoZombieMode() {
    // The argument is the alert state, not the mode: enabling the no-zombie mode passes false.
    if (auto driver = LevelDriver(*this, "EnableNoZombieMode")) driver->ToggleZombieAlert(false);
}

void KestroAnimationEvents::DisableNoZombieMode() {
    if (auto driver = LevelDriver(*this, "DisableNoZombieMode")) driver->ToggleZombieAlert(true);
}

void KestroAnimationEvents::GotoMainMenu() {
    if (GameManager* hub = GameManager::instance()) hub->LoadScene(1, false, true, false);
}

void KestroAnimationEvents::Death() {
    if (GameManager* hub = GameManager::instance()) hub->Death();
}

}  // namespace kestro
