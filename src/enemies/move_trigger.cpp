/*
 * Each link works in two phases kept apart by its flags: OnTriggerStay sends the NPC and sets
 * moved, then OnFrame watches the distance and sets rotated on arrival. The NPC's followed flag is
 * the lock shared between links: it is set on departure and cleared on arrival, so another link
 * cannot send the same NPC while it is still under way.
 */
#include "enemies/move_trigger.h"

#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "enemies/ai.h"

namespace kestro {

KESTRO_REGISTER(MoveTrigger)

void MoveTrigger::Describe(engine::Describer<MoveTrigger>& d) {
    d.Field("npcToMove", &MoveTrigger::npcToMove)
        .Field("movePosition", &MoveTrigger::movePosition)
        .Field("runToGoal", &MoveTrigger::runToGoal)
        .Field("moved", &MoveTrigger::moved)
        .Field("rotated", &MoveTrigger::rotated)
        .Field("nextMoveTrigger", &MoveTrigger::nextMoveTrigger)
        .Field("isStartingTrigger", &MoveTrigger::isStartingTrigger)
        .Field("followSnds", &MoveTrigger::followSnds)
        .Field("followVol", &MoveTrigger::followVol);
}

void MoveTrigger::OnStart() {
    // A later link stays inactive until the one before it switches it on.
    if (!isStartingTrigger) Object().SetActive(false);
    if (AI* npc = npcToMove.Get()) {
        npc->followOnUse = false;
        npc->leadPlayer = true;
    }
}

void MoveTrigger::OnTriggerStay(engine::Collider& other) {
    AI* npc = npcToMove.Get();
    if (npc == nullptr || !npc->Enabled() || !other.Object().CompareTag("Player") || moved || npc->followed) return;
    if (!movePosition) return;
    npc->GoToPosition(movePosition->Position(), runToGoal);
    if (!followSnds.empty())
        if (engine::AudioSource* voice = npc->vocalFx.Get()) {
            voice->settings.volume = followVol;
            voice->settings.pitch = engine::Random::Range(0.94f, 1.0f);
            voice->settings.spatial_blend = 1.0f;
            if (const auto& clip = engine::Random::Pick(followSnds)) voice->PlayOneShot(clip);
        }
    // Both flags are cleared, so a chain may lead back to a link already used. The player may
    // stand in the next link at once, but followed holds it back until this walk ends.
    if (MoveTrigger* next = nextMoveTrigger.Get()) {
        next->Object().SetActive(true);
        next->moved = false;
        next->rotated = false;
    }
    npc->followed = true;
    moved = true;
}

void MoveTrigger::OnFrame() {
    if (!moved || rotated || !movePosition) return;
    // The lead NPC may have been killed on the way.
    AI* npc = npcToMove.Get();
    if (npc == nullptr) return;
    if (glm::distance(npc->GetTransform().Position(), movePosition->Position()) >= npc->pickNextDestDist) return;
    npc->cancelRotate = false;
    // The turn runs on the NPC, not on this link, whose object is switched off just below.
    if (npc->playerTransform)
        npc->StartRoutine(npc->RotateTowards(npc->playerTransform->Position(), 10.0f, 2.0f, false));
    npc->followed = false;
    Object().SetActive(false);
    rotated = true;
}

}  // namespace kestro
