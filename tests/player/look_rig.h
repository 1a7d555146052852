/*
 * Builds a complete player world in its constructor, so a test derives from the rig or declares
 * one, changes fields and calls Step. Services go in first, then the hub and the player's objects,
 * and the links between components are set last. The raw pointers refer to things the world owns
 * and are valid while those live.
 */
#pragma once
// A world with input, a hub, and a player rig as the levels hold it: the player
// (FPSPlayer, InputControl) with its look pivot, the weapon switcher and the
// main camera with CameraControl.
#include <memory>

#include "engine/audio/audio_service.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/render/camera/camera_component.h"
#include "game_flow/game_manager.h"
#include "game_flow/temp_data_folder.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/input_actions.h"
#include "player/input_control.h"
#include "player/inventory/inventory_manager.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"

namespace kestro::testing {

struct LookRig {
    static constexpr float kFrame = 1.0f / 60.0f;

    LookRig() {
        // Set before the audio service is built, so that the tests make no sound.
        engine::AudioService::ForceSilent(true);
        input = &world.AddService(std::make_unique<engine::InputService>(world, InputActionTable()));
        world.AddService(std::make_unique<engine::AudioService>(world));
        engine::SceneObject& hubObject = world.CreateObject("GameManager");
        hub = &hubObject.AddComponent<GameManager>();
        hub->inventoryManager = &world.CreateObject("Inventory", &hubObject.GetTransform()).AddComponent<InventoryManager>();
        engine::SceneObject& root = world.CreateObject("PlayerRoot");
        // Player, weapons and camera are siblings under one root. The camera therefore does not
        // move with the player's transform and depends on CameraControl, which gets the player
        // through playerObj.
        player = &world.CreateObject("Player", &root.GetTransform());
        player->SetTag("Player");
        fps = &player->AddComponent<FPSPlayer>();
        controls = &player->AddComponent<InputControl>();
        engine::SceneObject& pivot = world.CreateObject("Look pivot", &player->GetTransform());
        pivot.GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        look = &pivot.AddComponent<SmoothMouseLook>();
        weapons = &world.CreateObject("Weapons", &root.GetTransform()).AddComponent<PlayerWeapons>();
        engine::SceneObject& camera = world.CreateObject("Main Camera", &root.GetTransform());
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0.0f, 1.6f, 0.0f});
        camera.AddComponent<engine::Camera>();
        cameraControl = &camera.AddComponent<CameraControl>();
        cameraControl->playerObj = player;
        fps->InputComponent = controls;
        fps->MouseLookComponent = look;
        fps->PlayerWeaponsComponent = weapons;
        hub->_rfpsplayer = fps;
    }

    // Runs whole frames and rounds up: 0.02 seconds takes two frames and 0.04 takes three. The
    // small margin keeps rounding in the sum from adding a frame, so Step(kFrame) is exactly one.
    void Step(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    engine::Transform& Camera() const { return cameraControl->GetTransform(); }

    // Declared before the world so that it is destroyed after it; members go in reverse order.
    TempDataFolder data;
    engine::World world;
    engine::InputService* input = nullptr;
    GameManager* hub = nullptr;
    engine::SceneObject* player = nullptr;
    FPSPlayer* fps = nullptr;
    InputControl* controls = nullptr;
    SmoothMouseLook* look = nullptr;
    PlayerWeapons* weapons = nullptr;
    CameraControl* cameraControl = nullptr;
};

}  // namespace kestro::testing
