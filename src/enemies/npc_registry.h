#pragma once
// The level's register of NPCs, on the object named "NPC Manager": every brain
// joins it when it starts. It finds each NPC's closest enemy by faction, removes
// the enemies of the level, and sends the following allies to a spot.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace kestro {

class AI;
class FPSRigidBodyWalker;

// Whether an NPC of faction `searcher` takes NPCs of faction `other` as targets.
bool FactionAttacks(int searcher, int other);

class NPCRegistry : public engine::Component {
    KESTRO_COMPONENT(NPCRegistry, engine::Component)

public:
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    std::vector<engine::Ref<AI>> Npcs;
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::Transform> playerTransform;
    float nearestNpcDist = 0.0f;
    float NpcDist = 0.0f;
    float playerDist = 0.0f;
    float playerDistMod = 0.0f;

    void OnStart() override;

    void FindClosestTarget(engine::SceneObject& NPC, AI& NpcAIcomponent, const engine::Vector3& myPos, float distance,
                           int myFaction);
    void UnregisterNPC(AI* npc);
    // Every registered NPC tagged "Enemy" is destroyed; the others leave the register.
    void UnregisterAllNpc();
    void MoveFolowingNpcs(const engine::Vector3& position);
};

}  // namespace kestro
