#pragma once
// The frame every usable level object follows. It is armed while the object holding its
// collider carries the tag "Usable" (the use ray ignores any other tag); it disarms itself
// for a phase in which it must not be used again and re-arms when that phase ends. A close-up
// (keypads, boards, boxes) hides the HUD while it is worked; a refusal (locked, no power,
// missing item) says why and leaves the object armed, so the player can try again.
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "game_flow/audio_manager.h"

namespace engine {
class AudioSource;
}

namespace kestro {

inline constexpr const char* kUsableTag = "Usable";
inline constexpr const char* kUntaggedTag = "Untagged";

void Arm(engine::SceneObject& usable);
void Disarm(engine::SceneObject& usable);
bool IsArmed(const engine::SceneObject& usable);

// The arguments of the hub's ToggleHiddenHUDMode.
struct HudMode {
    bool showHUD;
    bool remove_carried_weapons;
    bool remove_map_button;
    bool remove_healthIndicator;
};
inline constexpr HudMode kCloseUpHidesHud{false, true, true, true};
inline constexpr HudMode kCloseUpShowsHud{true, true, false, false};

// The close-up's camera object and, where it has one, its canvas.
struct CloseUpView {
    engine::Ref<engine::SceneObject> camera;
    engine::Ref<engine::SceneObject> canvas;
};

// Camera and canvas on, the object disarmed, the HUD hidden.
void EnterCloseUp(engine::SceneObject& usable, const CloseUpView& view, HudMode hud = kCloseUpHidesHud);
// The HUD back, camera and canvas off, and the object armed again unless it was solved.
void LeaveCloseUp(engine::SceneObject& usable, const CloseUpView& view, bool solved, HudMode hud = kCloseUpShowsHud);

struct Refusal {
    engine::Ref<engine::AudioSource> own_sound{};  // played when set, else `clip` on the hub's audio
    AudioManager::Clip clip{};
    std::string text{};  // shown for 2 s on the interaction line
    std::vector<engine::Ref<engine::SceneObject>> task_triggers{};  // switched on
};
void Refuse(const Refusal& refusal);

}  // namespace kestro
