/*
 * Keeps the list of NPCs and serves requests over it, such as choosing a target for one NPC or
 * sending allies to a spot. FindClosestTarget compares the player with the NPCs its faction
 * attacks and writes the winner straight into the asking AI instead of returning it. The distance
 * fields are scratch values that each search overwrites, so afterwards they describe the last NPC
 * that asked. List entries are references that can resolve to null, and the loops skip those.
 */
#include "enemies/npc_registry.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "enemies/ai.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_lookup.h"

namespace kestro {

KESTRO_REGISTER(NPCRegistry)

void NPCRegistry::Describe(engine::Describer<NPCRegistry>& d) {
    d.Field("FPSWalker", &NPCRegistry::FPSWalker)
        .Field("Npcs", &NPCRegistry::Npcs)
        .Field("playerObj", &NPCRegistry::playerObj)
        .Field("playerTransform", &NPCRegistry::playerTransform)
        .Field("nearestNpcDist", &NPCRegistry::nearestNpcDist)
        .Field("NpcDist", &NPCRegistry::NpcDist)
        .Field("playerDist", &NPCRegistry::playerDist)
        .Field("playerDistMod", &NPCRegistry::playerDistMod)
        .Method("UnregisterAllNpc", &NPCRegistry::UnregisterAllNpc)
        .Method("MoveFolowingNpcs", &NPCRegistry::MoveFolowingNpcs);
}

// The relation need not be mutual: faction 3 attacks everything but its own number, so (3, 4) is
// true, while a searcher of 4 falls to the default and (4, 3) is false.
bool FactionAttacks(int searcher, int other) {
    switch (searcher) {
        case 1: return other == 2 || other == 3;
        case 2: return other == 1 || other == 3;
        case 3: return other != 3;
        default: return false;
    }
}

void NPCRegistry::OnStart() {
    playerObj = PlayerFromMainCamera();
    if (!playerObj) return;
    FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
    playerTransform = playerObj->GetTransform();
}

void NPCRegistry::FindClosestTarget(engine::SceneObject& NPC, AI& NpcAIcomponent, const engine::Vector3& myPos,
                                    float distance, int myFaction) {
    // The player may not have been there when the register started.
    if (!playerTransform) OnStart();
    // The search range is the starting best, so with no hostile NPC inside it the player only has
    // to beat the range itself.
    nearestNpcDist = distance;
    // Without a player the distance is put just past the range, so he cannot count as near.
    playerDist = playerTransform ? glm::distance(myPos, playerTransform->Position()) : distance + 1.0f;
    playerDistMod = distance;
    // The walker comes from the main camera at start, which a cutscene camera may have held.
    if (const FPSRigidBodyWalker* walker = FPSWalker.Get(); walker != nullptr && !NpcAIcomponent.heardPlayer) {
        // A range of 20 and a sneakRangeMod of 0.5 give 10 crouched and 7.5 prone; an NPC with
        // heardPlayer set keeps the full 20.
        if (walker->crouched) playerDistMod = distance * NpcAIcomponent.sneakRangeMod;
        else if (walker->prone) playerDistMod = distance * NpcAIcomponent.sneakRangeMod * 0.75f;
    }

    AI* best = nullptr;
    for (const auto& entry : Npcs) {
        AI* other = entry.Get();
        if (other == nullptr || &other->Object() == &NPC) continue;
        NpcDist = glm::distance(myPos, other->GetTransform().Position());
        if (NpcDist < distance && NpcDist < nearestNpcDist && FactionAttacks(myFaction, other->factionNum)) {
            best = other;
            nearestNpcDist = NpcDist;
        }
    }

    // huntPlayer skips both the faction and the distance tests. Otherwise the player must be
    // nearer than the closest hostile NPC, and an equal distance goes to the NPC. When neither
    // branch applies, the previous target stays as it was.
    if (NpcAIcomponent.huntPlayer ||
        (myFaction != 1 && playerTransform && playerDist < playerDistMod && playerDist < nearestNpcDist)) {
        if (!playerTransform) return;
        NpcAIcomponent.target = playerTransform;
        NpcAIcomponent.TargetAIComponent.Reset();
        NpcAIcomponent.targetEyeHeight = NpcAIcomponent.PlayerEyeHeight();
    } else if (best != nullptr) {
        NpcAIcomponent.TargetAIComponent = *best;
        NpcAIcomponent.targetEyeHeight = best->eyeHeight;
        NpcAIcomponent.target = best->GetTransform();
        NpcAIcomponent.lastVisibleTargetPosition = best->EyePosition();
    }
}

void NPCRegistry::UnregisterNPC(AI* npc) {
    std::erase_if(Npcs, [&](const engine::Ref<AI>& entry) { return entry.Get() == npc; });
}

void NPCRegistry::UnregisterAllNpc() {
    for (const auto& entry : Npcs)
        if (AI* npc = entry.Get(); npc != nullptr && npc->Object().CompareTag("Enemy")) engine::Destroy(&npc->Object());
    // NPCs without the tag stay in the world, but later searches and move orders no longer reach
    // them through this list.
    Npcs.clear();
}

void NPCRegistry::MoveFolowingNpcs(const engine::Vector3& position) {
    bool answered = false;
    for (const auto& entry : Npcs) {
        AI* npc = entry.Get();
        if (npc == nullptr || npc->leadPlayer || npc->factionNum != 1 || !(npc->followPlayer || npc->orderedMove))
            continue;
        npc->GoToPosition(position, true);
        npc->followPlayer = false;
        // At most one ally speaks per order, however many set off.
        if (answered || !(npc->moveToFx1 || npc->moveToFx2)) continue;
        answered = true;
        const AI::Clip& answer = engine::Random::Value() > 0.5f ? npc->moveToFx1 : npc->moveToFx2;
        if (engine::AudioSource* voice = npc->vocalFx.Get(); voice != nullptr && answer) {
            voice->settings.pitch = engine::Random::Range(0.94f, 1.0f);
            voice->settings.spatial_blend = 0.0f;
            voice->PlayOneShot(answer);
        }
    }
}

}  // namespace kestro
