// The hub's half of the level start: find the player, turn it slowly, take the
// level driver, restore the inventory and bring the HUD up after the loading screen.
#include <algorithm>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/game_manager.h"
#include "game_flow/loading_screen_manager.h"
#include "game_flow/ui/map_manager.h"
#include "player/camera_control.h"
#include "player/fps_player.h"

namespace kestro {

// The order matters: the player must be found before it can be turned, and the level must count as
// played before the inventory loads. The turning alone takes five seconds, so the HUD comes at
// least that long plus wait_before_hud after the call. The HUD routine is started but not awaited.
engine::Routine GameManager::InitializeLevel(BaseSceneGameplay* gameplay, float wait_before_hud) {
    const engine::Ref<BaseSceneGameplay> driver(gameplay);
    // The hub owns these two, so a scene change cannot cut them half-way.
    co_await StartRoutine(InitializeGameReferences());
    co_await StartRoutine(FixCrashingOnLoad());
    co_await engine::NextFrame();

    scene_is_being_played = true;
    // Tested after the waits, because a driver that was valid at the call may have been destroyed
    // during them.
    if (!driver) throw std::runtime_error("fatal error => starting game with null gameplay is impossible, dude!");
    current_scene_gameplay = driver;
    co_await engine::Seconds(wait_before_hud);

    LoadGameProgression();
    StartRoutine(Show_ingame_UI_After_Load());
}

// Retries once per frame along the chain from main camera to CameraControl to playerObj to
// FPSPlayer. A link that is still missing just means another try, with no time limit.
engine::Routine GameManager::InitializeGameReferences() {
    while (!_rfpsplayer) {
        if (engine::Ref<engine::Camera> camera = engine::Camera::Main())
            if (auto control = camera->GetComponent<CameraControl>())
                if (engine::SceneObject* player = control->playerObj.Get()) _rfpsplayer = player->GetComponent<FPSPlayer>();
        co_await engine::EndOfFrame();
    }
    // The return inside leaves only the lambda, so a level without a map camera still completes
    // the routine and _map stays as it was.
    engine::World::Guard([&] {
        SetLookAndInput(false);
        const auto map_camera = Object().GetWorld().FindWithTag("MapCamera");
        if (!map_camera) return;
        _map = map_camera->GetComponent<MapManager>();
        map_camera->SetActive(false);
    });
}

// Each frame turns the player by that frame's delta, for example 0.02 in a 0.02 s frame, so the
// turns add up to about 5 over five seconds. Without a player it only waits.
engine::Routine GameManager::FixCrashingOnLoad() {
    const engine::Ref<FPSPlayer> player = _rfpsplayer;
    const engine::Quaternion noted = player ? player->GetTransform().Rotation() : engine::kIdentityRotation;
    float timer = 0.0f;
    while (timer < 5.0f) {
        const float delta = engine::GameTime().delta_time;
        timer += delta;
        if (player) player->GetTransform().Rotate(engine::kVectorUp, delta);
        co_await engine::EndOfFrame();
    }
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main()) camera->GetTransform().SetRotation(noted);
}

// With no loading screen manager there is nothing to wait for, and the HUD comes up at once.
engine::Routine GameManager::Show_ingame_UI_After_Load() {
    while (loadScreenManager && !loadScreenManager->loaded_lastScene_successfully) co_await engine::EndOfFrame();

    ToggleHiddenHUDMode(true, true, false, false);
    if (HUD) HUD->SetActive(true);
    if (Main_UI) Main_UI->SetActive(false);
    for (const auto& group : in_game_UI)
        if (group) group->Object().SetActive(true);

    const int level = current_saved_game.current_level;
    if (std::find(animation_levels.begin(), animation_levels.end(), level) != animation_levels.end()) {
        // Repeated after the interface groups were switched on, in case one of those groups is
        // also in this list.
        for (const auto& hidden : disable_these_in_animation_level)
            if (hidden) hidden->SetActive(false);
        co_await engine::Seconds(2.0f);
        if (SkipVideoBtn) SkipVideoBtn->SetActive(true);
    } else {
        if (SkipVideoBtn) SkipVideoBtn->SetActive(false);
        for (const auto& shown : disable_these_in_animation_level)
            if (shown) shown->SetActive(true);
        // An index outside the table leaves both buttons as ToggleHiddenHUDMode set them.
        if (diffLevel >= 0 && diffLevel < static_cast<int>(difficulityLevel.size())) {
            const DifficulityLevel& row = difficulityLevel[static_cast<size_t>(diffLevel)];
            if (autoAimButton) autoAimButton->SetActive(row.isOnAutoAim);
            if (maxPayneMode) maxPayneMode->SetActive(row.isMaxPayneMode);
        }
    }
    // In an ordinary level the half-second hold begun by ToggleHiddenHUDMode is still running and
    // turns these off again until it ends. In an animation level the two-second wait has normally
    // outlasted it.
    SetLookAndInput(true);
    can_player_fire = true;
}

void GameManager::SetLookAndInput(bool enabled) {
    FPSPlayer* player = RFPSPlayer();
    if (player == nullptr) return;
    if (SmoothMouseLook* look = player->MouseLookComponent.Get()) look->SetEnabled(enabled);
    if (InputControl* input = player->InputComponent.Get()) input->SetEnabled(enabled);
}

}  // namespace kestro
