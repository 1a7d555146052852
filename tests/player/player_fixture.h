#pragma once
// A hub with the HUD pieces the player reaches, a level with a floor, the main
// camera, and a player built as the rig builds it: two sound sources first,
// FPSPlayer, InputControl, the walker and its capsule. Stepped at 60 frames a
// second over 50 physics steps a second.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera/camera_component.h"
#include "engine/ui/image.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/hub_fixture.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/health_circle.h"
#include "player/input_control.h"

namespace kestro::testing {

// The level driver, counting deaths; the level start is not under test here.
class CountingDriver final : public BaseSceneGameplay {
    KESTRO_COMPONENT(CountingDriver, BaseSceneGameplay)

public:
    int deaths = 0;
    void OnStart() override {}
    void OnCharacterDeath() override { ++deaths; }
};

class PlayerTest : public HubTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    PlayerTest();

    // The player stands at `position` (feet) once built; set its fields before BuildPlayer.
    void BuildPlayer(const engine::Vector3& feet = {0.0f, 0.0f, 0.0f});
    engine::BoxCollider& Box(const char* name, const engine::Vector3& centre, const engine::Vector3& size,
                             bool trigger = false);
    void Run(float seconds);
    engine::Vector3 Feet() const;

    engine::SceneObject* player_object_ = nullptr;
    FPSPlayer* player_ = nullptr;
    InputControl* input_ = nullptr;
    FPSRigidBodyWalker* walker_ = nullptr;
    engine::CharacterController* capsule_ = nullptr;
    engine::AudioSource* otherfx_ = nullptr;
    engine::SceneObject* camera_ = nullptr;
    CountingDriver* driver_ = nullptr;
    engine::Image* blood_ = nullptr;
    engine::Image* stamina_ = nullptr;
};

}  // namespace kestro::testing
