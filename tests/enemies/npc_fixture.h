#pragma once
// The player's level with a navmesh on its floor, the "NPC Manager" registry and
// NPCs made as the content makes them: brain, attack and agent on the root, a
// body part on layer 13 below it.
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_service.h"
#include "enemies/ai.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "player_fixture.h"

namespace kestro::testing {

class NpcTest : public PlayerTest {
protected:
    NpcTest();

    // Builds the navmesh from what stands now, and the player at `feet`.
    void BuildLevel(const engine::Vector3& feet = {0.0f, 0.0f, 0.0f});
    // An NPC at `feet` facing `yaw` degrees; `setup` sets fields before it is switched on.
    template <class Setup>
    AI& MakeNpc(const engine::Vector3& feet, float yaw, Setup&& setup) {
        world_.BeginConstruction();
        engine::SceneObject& npc = NpcObject(feet, yaw);
        AI& brain = npc.AddComponent<AI>();
        NPCAttack& attack = npc.AddComponent<NPCAttack>();
        attack.burstShots = 1;
        brain.factionNum = 2;  // a zombie unless the test says otherwise
        setup(brain, attack);
        world_.EndConstruction();
        world_.Step(kFrame);
        return brain;
    }
    AI& MakeNpc(const engine::Vector3& feet, float yaw = 0.0f, int faction = 2) {
        return MakeNpc(feet, yaw, [faction](AI& brain, NPCAttack&) { brain.factionNum = faction; });
    }
    void PlacePlayer(const engine::Vector3& feet);
    float Now() const { return static_cast<float>(world_.GetTime().time); }

    NPCRegistry* registry_ = nullptr;

private:
    engine::SceneObject& NpcObject(const engine::Vector3& feet, float yaw);
};

}  // namespace kestro::testing
