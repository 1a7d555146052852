/*
 * Keeps a usable object's armed state in its tag alone, with no separate flag, so changing the tag
 * elsewhere also arms or disarms it. EnterCloseUp and LeaveCloseUp bracket a close-up and should
 * be given the same view, since nothing is remembered between them.
 */
#include "levels/usable_frame.h"

#include "engine/audio/audio_source.h"
#include "game_flow/game_manager.h"

namespace kestro {
namespace {

constexpr float kRefusalSeconds = 2.0f;

void ToggleHud(const HudMode& hud) {
    if (GameManager* hub = GameManager::instance())
        hub->ToggleHiddenHUDMode(hud.showHUD, hud.remove_carried_weapons, hud.remove_map_button,
                                 hud.remove_healthIndicator);
}

// Either part may be empty, so a close-up without a canvas needs no special case.
void SetViewActive(const CloseUpView& view, bool active) {
    if (view.camera) view.camera->SetActive(active);
    if (view.canvas) view.canvas->SetActive(active);
}

}  // namespace

void Arm(engine::SceneObject& usable) { usable.SetTag(kUsableTag); }

void Disarm(engine::SceneObject& usable) { usable.SetTag(kUntaggedTag); }

bool IsArmed(const engine::SceneObject& usable) { return usable.CompareTag(kUsableTag); }

void EnterCloseUp(engine::SceneObject& usable, const CloseUpView& view, HudMode hud) {
    SetViewActive(view, true);
    Disarm(usable);
    ToggleHud(hud);
}

void LeaveCloseUp(engine::SceneObject& usable, const CloseUpView& view, bool solved, HudMode hud) {
    ToggleHud(hud);
    SetViewActive(view, false);
    // A solved object keeps the untagged state EnterCloseUp gave it and cannot be used again.
    if (!solved) Arm(usable);
}

void Refuse(const Refusal& refusal) {
    GameManager* hub = GameManager::instance();
    // The object's own sound wins over the clip and plays even without a hub.
    if (refusal.own_sound)
        refusal.own_sound->Play();
    else if (hub != nullptr && hub->audioManager)
        hub->audioManager->PlayClip(refusal.clip, false);
    if (hub != nullptr) hub->ShowSubtitleInteract(refusal.text, kRefusalSeconds);
    // Runs whether or not a hub exists, so the task triggers come on even when no subtitle can
    // show.
    for (const auto& trigger : refusal.task_triggers)
        if (trigger) trigger->SetActive(true);
}

}  // namespace kestro
