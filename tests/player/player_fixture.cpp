/*
 * Builds the level around the player in the constructor and the player itself in BuildPlayer, so a
 * test can add boxes or change the hub in between. The hub comes from the base fixture, and the
 * HUD images made here are linked into it. BuildPlayer must run before Feet or any use of the
 * player's pointers, which are null until then.
 */
#include "player_fixture.h"

#include <memory>

#include "engine/core/describer.h"
#include "engine/physics/physics_service.h"

namespace kestro::testing {

KESTRO_REGISTER(CountingDriver)

void CountingDriver::Describe(engine::Describer<CountingDriver>&) {}

PlayerTest::PlayerTest() {
    world_.AddService(std::make_unique<engine::PhysicsService>());
    MakeHub();
    engine::Transform* hud = &hub_->HUD->GetTransform();
    blood_ = &world_.CreateObject("Blood", hud).AddComponent<engine::Image>();
    hub_->bloodScreenImage = blood_;
    stamina_ = &world_.CreateObject("Stamina", hud).AddComponent<engine::Image>();
    hub_->stamina_Ui = stamina_;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& marker = world_.CreateObject("Marker", hud);
        hub_->posDetectorEnemy.emplace_back(marker.AddComponent<engine::Image>());
        marker.SetActive(false);
    }
    // Switched on after its pieces exist and are linked to the hub. The enemy markers stay
    // inactive beneath it.
    hub_->HUD->SetActive(true);

    // The centre is at -0.1 and the box is 0.2 high, so its top lies at 0, where feet at height 0
    // stand.
    Box("Floor", {0.0f, -0.1f, 0.0f}, {200.0f, 0.2f, 200.0f});
    camera_ = &world_.CreateObject("Main Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<engine::Camera>();
    camera_->AddComponent<CameraControl>();
    driver_ = &world_.CreateObject("Level").AddComponent<CountingDriver>();
    hub_->current_scene_gameplay = driver_;
}

void PlayerTest::BuildPlayer(const engine::Vector3& feet) {
    // All parts of the player and the links from camera and hub are put in place before
    // EndConstruction and the first step.
    world_.BeginConstruction();
    player_object_ = &world_.CreateObject("Player");
    player_object_->SetTag("Player");
    player_object_->SetLayer(11);
    // The order matters: both sources come before FPSPlayer, and otherfx_ is the first of the two.
    otherfx_ = &player_object_->AddComponent<engine::AudioSource>();
    otherfx_->play_on_awake = false;
    player_object_->AddComponent<engine::AudioSource>().play_on_awake = false;
    player_ = &player_object_->AddComponent<FPSPlayer>();
    input_ = &player_object_->AddComponent<InputControl>();
    walker_ = &player_object_->AddComponent<FPSRigidBodyWalker>();
    capsule_ = &player_object_->AddComponent<engine::CharacterController>();
    capsule_->height = walker_->standingHeight;
    capsule_->radius = 0.4f;
    // The object's origin is the middle of the capsule, so it is raised by half the standing
    // height. With a height of 2, feet at 0 put the origin at 1.
    player_object_->GetTransform().SetPosition(feet + engine::Vector3(0.0f, walker_->standingHeight * 0.5f, 0.0f));
    camera_->GetComponent<CameraControl>()->playerObj = *player_object_;
    hub_->_rfpsplayer = player_;
    world_.EndConstruction();
    // One frame runs here, so a test begins with a player that has been through its first update.
    world_.Step(kFrame);
}

// The world owns the box; the reference is for further changes by the test.
engine::BoxCollider& PlayerTest::Box(const char* name, const engine::Vector3& centre, const engine::Vector3& size,
                                     bool trigger) {
    engine::SceneObject& object = world_.CreateObject(name);
    object.GetTransform().SetPosition(centre);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.is_trigger = trigger;
    return box;
}

void PlayerTest::Run(float seconds) { Step(seconds, kFrame); }

// Reverses the offset used in BuildPlayer. It takes the standing height whatever height the
// capsule has at the moment.
engine::Vector3 PlayerTest::Feet() const {
    return player_object_->GetTransform().Position() - engine::Vector3(0.0f, walker_->standingHeight * 0.5f, 0.0f);
}

}  // namespace kestro::testing
