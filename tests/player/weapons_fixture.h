/*
 * Builds a small playable scene and lets tests drive it frame by frame. The constructor creates
 * the services, then the hub, the player, the camera and the weapon root, ties them together and
 * runs the first frames. A test usually calls Hold to take up a weapon, places boxes with
 * AddTarget, fires directly or through the input, and calls Step for whatever needs time. Shots
 * come back through WeaponFireEvent into events_, which Hold empties, while hits end up in the
 * recording receivers.
 */
#pragma once
// A hub, a player with a camera and the weapon root holding the game's weapons
// by number (unarmed, knife, bow, Colt, blade, rifle, shotgun), in a world with
// physics and silent audio. Targets are boxes placed in front of the camera.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/damage_receivers.h"
#include "engine/audio/audio_service.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game_manager.h"
#include "game_flow/temp_data_folder.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/inventory/inventory_manager.h"
#include "player/inventory/pickup_system.h"
#include "player/weapons/carried_weapons_events.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/projectile_pool.h"
#include "player/weapons/weapon_behavior.h"
#include "player/weapons/weapon_effects.h"

namespace kestro::testing {

// Records the hits an NPC's health takes.
class RecordingCharacterDamage : public CharacterDamage {
public:
    // Does not call the base class, so the hit points stay as they are and a target can be hit
    // again and again.
    void ApplyDamage(float damage, const HitSource& source) override { hits.emplace_back(damage, source.isPlayer); }
    std::vector<std::tuple<float, bool>> hits;
};

// Keeps the damage in a list and does not pass it on to the base class, so a hit does not break
// the object and the test can still read it.
class RecordingBreakable : public BreakableObject {
public:
    void ApplyDamage(float damage) override { hits.push_back(damage); }
    std::vector<float> hits;
};

class WeaponsTest : public ::testing::Test {
protected:
    using WeaponEvent = std::tuple<int, int, int>;

    WeaponsTest() {
        // Comes before the audio service is created, so that the service is silent from its start.
        engine::AudioService::ForceSilent(true);
        world_.AddService(std::make_unique<engine::PhysicsService>());
        world_.AddService(std::make_unique<engine::AudioService>(world_));
        // The objects and their references to each other are set up between this call and
        // EndConstruction, before the first frame runs.
        world_.BeginConstruction();
        engine::SceneObject& hub_object = world_.CreateObject("GameManager");
        hub_ = &hub_object.AddComponent<GameManager>();
        engine::SceneObject& inventory = world_.CreateObject("Inventory", &hub_object.GetTransform());
        hub_->inventoryManager = inventory.AddComponent<InventoryManager>();
        pickups_ = &inventory.AddComponent<PickupSystem>();
        hub_->inventoryManager->pickupSystem = *pickups_;
        for (int i = 0; i < 6; ++i)
            pickups_->weapon_views.emplace_back(world_.CreateObject("View", &inventory.GetTransform()).AddComponent<WeaponView>());

        engine::SceneObject& player_object = world_.CreateObject("Player");
        player_ = &player_object.AddComponent<FPSPlayer>();
        input_ = &player_object.AddComponent<InputControl>();
        player_->InputComponent = *input_;
        hub_->_rfpsplayer = *player_;
        engine::SceneObject& camera = world_.CreateObject("Main Camera", &player_object.GetTransform());
        // AddTarget uses the same height of 1.6, so a level view meets the middle of each target.
        camera.GetTransform().SetPosition({0.0f, 1.6f, 0.0f});
        camera_ = &camera.AddComponent<CameraControl>();
        engine::SceneObject& root = world_.CreateObject("Weapons", &camera.GetTransform());
        root.SetTag("gun");
        effects_ = &root.AddComponent<WeaponEffects>();
        pool_ = &root.AddComponent<ProjectilePool>();
        ironsights_ = &root.AddComponent<Ironsights>();
        // Adds the weapons in the order of their numbers, because the list becomes weaponOrder
        // below and Weapon looks them up by number.
        for (int number = 0; number <= 6; ++number) AddWeapon(root, number);
        weapons_ = &root.AddComponent<PlayerWeapons>();
        weapons_->weaponOrder = weapon_objects_;
        weapons_->FPSPlayerComponent = *player_;
        weapons_->CameraControlComponent = *camera_;
        weapons_->mainCamTransform = camera.GetTransform();
        weapons_->WeaponEffectsComponent = *effects_;
        weapons_->projectilePool = *pool_;
        player_->PlayerWeaponsComponent = *weapons_;
        player_->IronsightsComponent = *ironsights_;
        player_->mainCamTransform = camera.GetTransform();
        world_.EndConstruction();
        // The listener captures this fixture, so it must not outlive it; the destructor clears the
        // event for that reason.
        CarriedWeaponsEvents::WeaponFireEvent.Add(*hub_, "test", [this](int number, int ammo, int magazine) {
            events_.emplace_back(number, ammo, magazine);
        });
        Step(0.1f);
    }
    ~WeaponsTest() override { CarriedWeaponsEvents::WeaponFireEvent.Clear(); }

    // The fixture never fills weaponBehaviors itself, so this can be used only after the
    // constructor has wired PlayerWeapons and run its first frames.
    WeaponBehavior& Weapon(int number) { return *weapons_->weaponBehaviors[static_cast<size_t>(number)]; }

    // Selects the weapon, lets the switch finish and lets the player fire, with the trigger released.
    WeaponBehavior& Hold(int number) {
        weapons_->SelectWeapon(number);
        Step(0.5f);
        hub_->can_player_fire = true;
        // A semi-automatic shot leaves this set until the trigger is seen released, and while it
        // is set Fire does nothing.
        Weapon(number).semiState = false;
        // Forgets what was raised before or during the switch, so a test sees only the events of
        // its own shots.
        events_.clear();
        return Weapon(number);
    }

    // The box is 0.5 deep, so its near face, where shots land, is at distance - 0.25: a target at
    // 6 is hit at 5.75.
    engine::SceneObject& AddTarget(const std::string& name, float distance, int layer, const std::string& tag = "Untagged") {
        engine::SceneObject& target = world_.CreateObject(name);
        target.GetTransform().SetPosition({0.0f, 1.6f, distance});
        target.SetLayer(layer);
        target.SetTag(tag);
        target.AddComponent<engine::BoxCollider>().size = engine::Vector3(2.0f, 2.0f, 0.5f);
        world_.Step(0.02f);
        return target;
    }

    // The player's walker and look, each on an object of its own so that here they move nothing.
    FPSRigidBodyWalker& Walker() {
        // Created on the first call and reused afterwards, so settings made through one call are
        // still there on the next. A test that never calls this runs without a walker.
        if (!player_->FPSWalkerComponent)
            player_->FPSWalkerComponent = world_.CreateObject("Walker").AddComponent<FPSRigidBodyWalker>();
        return *player_->FPSWalkerComponent;
    }
    SmoothMouseLook& Look() {
        if (!player_->MouseLookComponent)
            player_->MouseLookComponent = world_.CreateObject("Look").AddComponent<SmoothMouseLook>();
        return *player_->MouseLookComponent;
    }

    // Runs whole frames and rounds up: 0.25 s takes 13 frames, or 0.26 s. The small margin keeps
    // rounding errors in t from adding a frame, so 0.1 s is 5 frames and not 6. Zero seconds run
    // none.
    void Step(float seconds, float frame = 0.02f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) world_.Step(frame);
    }

    // Members are destroyed in reverse order, so the folder declared before the world is still
    // there while the world is taken down.
    testing::TempDataFolder data_;
    engine::World world_;
    // This and the pointers below refer to components that live in world_; the fixture does not
    // own them.
    GameManager* hub_ = nullptr;
    PickupSystem* pickups_ = nullptr;
    FPSPlayer* player_ = nullptr;
    InputControl* input_ = nullptr;
    CameraControl* camera_ = nullptr;
    WeaponEffects* effects_ = nullptr;
    ProjectilePool* pool_ = nullptr;
    Ironsights* ironsights_ = nullptr;
    PlayerWeapons* weapons_ = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> weapon_objects_;
    std::vector<WeaponEvent> events_;

private:
    void AddWeapon(engine::SceneObject& root, int number) {
        static const char* const kNames[] = {"Unarmed", "Knife", "Bow", "Colt", "Blade", "AK47", "Shotgun"};
        engine::SceneObject& object = world_.CreateObject(kNames[number], &root.GetTransform());
        auto& weapon = object.AddComponent<WeaponBehavior>();
        weapon.weaponNumber = number;
        weapon.haveWeapon = number != 5;  // the rifle is not owned
        const bool melee = number == 0 || number == 1 || number == 4;
        weapon.meleeActive = melee;
        weapon.unarmed = number == 0;
        // Leaves out the bow by its number and the blade as a melee weapon, so 3, 5 and 6 throw
        // shells.
        weapon.spawnShell = number >= 3 && !melee;
        weapon.ammo = melee ? 0 : 20;
        weapon.bulletsPerClip = number == 2 ? 1 : 8;
        // The shotgun takes one round at a time, while the others fill a whole magazine: 8 rounds,
        // or 1 for the bow.
        weapon.bulletsToReload = number == 6 ? 1 : weapon.bulletsPerClip;
        weapon.doReload = number != 2;
        if (number == 2) weapon.projectilePoolIndex = 0;
        // The timing tests count on this value, for example by expecting no shot after 0.2 s and
        // one after 0.32 s.
        weapon.fireRate = 0.3f;
        weapon.semiAuto = number == 3;
        weapon_objects_.emplace_back(object);
    }
};

}  // namespace kestro::testing
