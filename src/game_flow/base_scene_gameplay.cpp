/*
 * Ties a level scene to the hub: creation stores this driver there, start runs the hub's level
 * initialisation as a routine on this component, and OnEndScene continues the story. Without a hub
 * each step does nothing.
 */
#include "game_flow/base_scene_gameplay.h"

#include "engine/core/describer.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(BaseSceneGameplay)

void BaseSceneGameplay::Describe(engine::Describer<BaseSceneGameplay>& d) {
    d.Field("show_HUD_AfterSeconds", &BaseSceneGameplay::show_HUD_AfterSeconds)
        .Field("randZombiesPrfbs", &BaseSceneGameplay::randZombiesPrfbs)
        .Method("OnEndScene", &BaseSceneGameplay::OnEndScene);
}

void BaseSceneGameplay::OnCreate() {
    if (GameManager* hub = GameManager::instance()) hub->baseSceneGameplay = this;
}

void BaseSceneGameplay::OnStart() {
    if (GameManager* hub = GameManager::instance()) StartRoutine(hub->InitializeLevel(this, show_HUD_AfterSeconds));
}

void BaseSceneGameplay::OnEndScene() {
    // Not the first scene, so the level being left is ended too.
    if (GameManager* hub = GameManager::instance()) hub->ContinueTheStory(false, true, true);
}

}  // namespace kestro
