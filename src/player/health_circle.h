#pragma once
// The HUD ring of health and thirst: two radial fills that ease toward the
// player's values when the player reports new ones, the health fill coloured by
// band, a heartbeat while health is low, and a 1 s fade with the HUD.
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Transform;
}

namespace kestro {

class FPSPlayer;

class Health_circle : public engine::Component {
    KESTRO_COMPONENT(Health_circle, engine::Component)

public:
    engine::Ref<FPSPlayer> _fpsp;  // weak: the player dies with its level, the ring does not
    engine::Color fine_color{0.2f, 0.8f, 0.3f, 1.0f};
    engine::Color caution_color{1.0f, 0.75f, 0.1f, 1.0f};
    engine::Color danger_color{0.85f, 0.1f, 0.1f, 1.0f};
    engine::Ref<engine::Image> health_fill;
    engine::Ref<engine::Image> thirst_fill;
    engine::Ref<engine::Image> health_fill_Bg;
    engine::Ref<engine::Image> thirst_fill_Bg;
    engine::AssetRef<engine::AudioClipAsset> heart_beat_clip;
    float last_health = 0.0f;
    float current_health = 0.0f;
    float last_thirst = 0.0f;
    float current_thirst = 0.0f;
    bool is_playing_heartbeat = false;
    engine::Ref<engine::Transform> _trans;

    // The player, from the hub's RFPSPlayer when the one held is gone.
    FPSPlayer* fpsp();

    void OnEnable() override;
    void OnStart() override;

    void Init();
    void UpdateHealthStats(float nhealth);
    void UpdateThirstStats(float nthirst);
    void ShowUI();
    void HideUI();

private:
    void ResetToLastSave();
    void UpdateHealthColor(float health);
    void Gradual_appearance(bool hide);
    engine::Routine HealthFill(float target);
    engine::Routine ThirstFill(float thirst);
    engine::Routine EaseFill(engine::Ref<engine::Image> fill, float percent);
    engine::Routine Heartbeat();
    engine::Routine Warning();

    // One of each: a new target replaces the running sequence.
    engine::RoutineHandle health_routine_;
    engine::RoutineHandle thirst_routine_;
    engine::RoutineHandle heartbeat_routine_;
};

}  // namespace kestro
