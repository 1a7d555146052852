/*
 * Prepares what NPCs rely on: a navigation service and a registry at construction, then a navmesh
 * and the player once the test's level stands. NpcObject makes the agent and body, and the
 * header's MakeNpc adds brain and attack before switching it all on. Tests call BuildLevel first,
 * so agents start on a finished mesh.
 */
#include "npc_fixture.h"

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace kestro::testing {

NpcTest::NpcTest() {
    world_.AddService(std::make_unique<engine::NavigationService>());
    registry_ = &world_.CreateObject("NPC Manager").AddComponent<NPCRegistry>();
}

void NpcTest::BuildLevel(const engine::Vector3& feet) {
    // A failed ASSERT returns from this function only, so the test goes on without a player.
    ASSERT_TRUE(engine::NavigationService::Find()->Rebuild());
    BuildPlayer(feet);
    world_.Step(kFrame);
}

void NpcTest::PlacePlayer(const engine::Vector3& feet) {
    // The player's transform sits at mid-body: a standing height of 2 puts it 1 above the feet.
    player_object_->GetTransform().SetPosition(feet + engine::Vector3(0.0f, walker_->standingHeight * 0.5f, 0.0f));
    // Lets physics queries see the new place before the next step.
    engine::Physics::SyncTransforms();
}

engine::SceneObject& NpcTest::NpcObject(const engine::Vector3& feet, float yaw) {
    engine::SceneObject& npc = world_.CreateObject("Npc");
    npc.SetLayer(13);
    npc.GetTransform().SetPosition(feet);
    npc.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    npc.AddComponent<engine::NavMeshAgent>();
    engine::SceneObject& body = world_.CreateObject("Body", &npc.GetTransform());
    body.SetLayer(13);
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    // Centre 0.9 and height 1.8 make the capsule reach from the feet to 1.8.
    capsule.center = {0.0f, 0.9f, 0.0f};
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    body.AddComponent<engine::Rigidbody>().is_kinematic = true;
    return npc;
}

}  // namespace kestro::testing
