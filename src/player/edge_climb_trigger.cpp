/*
 * Steers the player's walker from trigger volumes. EdgeClimbTrigger writes the climbing state
 * again on every stay event and takes part of it back on exit, while KeepForwardEdge sets one flag
 * on entry and clears it on exit. Both find the walker through WalkerOf, which ignores anything
 * not tagged Player. EdgeClimbTriggerActivate has no such filter and enables its collider for
 * whatever enters.
 */
#include "player/edge_climb_trigger.h"

#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_lookup.h"

namespace kestro {

KESTRO_REGISTER(EdgeClimbTrigger)
KESTRO_REGISTER(EdgeClimbTriggerActivate)
KESTRO_REGISTER(KeepForwardEdge)

namespace {

// The player found at start, or the one that came in: a trigger the player
// starts inside reports him before any OnStart has run.
engine::Ref<FPSRigidBodyWalker> WalkerOf(const engine::Ref<engine::SceneObject>& player,
                                         const engine::Collider& other) {
    // Callers take a null walker as a sign to ignore the event, which covers both other objects
    // and a player without a walker.
    if (!other.Object().CompareTag("Player")) return nullptr;
    return (player ? *player : other.Object()).GetComponent<FPSRigidBodyWalker>();
}

}  // namespace

void EdgeClimbTrigger::Describe(engine::Describer<EdgeClimbTrigger>& d) {
    d.Field("upwardPullForce", &EdgeClimbTrigger::upwardPullForce)
        .Field("_playerObj", &EdgeClimbTrigger::_playerObj)
        .Field("playClimbingAudio", &EdgeClimbTrigger::playClimbingAudio)
        .Field("_audioSource", &EdgeClimbTrigger::_audioSource)
        .Field("playEdgeAudio", &EdgeClimbTrigger::playEdgeAudio)
        .Field("hasAnotherEdge", &EdgeClimbTrigger::hasAnotherEdge)
        .Field("edge2", &EdgeClimbTrigger::edge2)
        .Method("Action", &EdgeClimbTrigger::Action);
}

void EdgeClimbTrigger::OnStart() {
    _playerObj = PlayerFromMainCamera();
    // Fetched just when the exit sound is wanted, and it replaces a source assigned in the scene.
    if (playEdgeAudio) _audioSource = Object().GetComponent<engine::AudioSource>();
}

void EdgeClimbTrigger::OnTriggerStay(engine::Collider& other) {
    auto walker = WalkerOf(_playerObj, other);
    if (!walker) return;
    // The block below is repeated on each stay event, so changes made to these walker fields in
    // between are overwritten while the player is on the ledge.
    walker->verticalSpeedAmt = 1.0f;
    walker->PullUp(upwardPullForce);
    if (!playClimbingAudio) walker->noClimbingSfx = true;
    walker->climbing = true;
    walker->grounded = true;
    walker->jumpBtn = false;
    if (walker->capsule) walker->capsule->height = 1.0f;
    if (hasAnotherEdge) {
        // Stopping the old routine also cancels its pending re-enable, so the 1.5 s count starts
        // again with each stay event. The second ledge thus stays off for the whole climb and
        // returns 1.5 s after the last event.
        StopRoutine(edge2_routine_);
        edge2_routine_ = StartRoutine(RestEdge2());
    }
}

void EdgeClimbTrigger::OnTriggerExit(engine::Collider& other) {
    auto walker = WalkerOf(_playerObj, other);
    if (!walker) return;
    // Clears both flags whether or not this trigger muted the climbing sound.
    walker->climbing = false;
    walker->noClimbingSfx = false;
    if (playEdgeAudio && _audioSource) _audioSource->Play();
}

// The second ledge rests while the player climbs this one.
engine::Routine EdgeClimbTrigger::RestEdge2() {
    if (edge2) edge2->SetEnabled(false);
    co_await engine::Seconds(1.5f);
    // Tested again because the collider may have gone during the wait.
    if (edge2) edge2->SetEnabled(true);
}

void EdgeClimbTriggerActivate::Describe(engine::Describer<EdgeClimbTriggerActivate>& d) {
    d.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider& /*other*/) {
    // One-way: nothing in this component switches the collider off again.
    if (triggerToActivate) triggerToActivate->SetEnabled(true);
}

void KeepForwardEdge::Describe(engine::Describer<KeepForwardEdge>& d) {
    d.Field("playerObj", &KeepForwardEdge::playerObj);
}

void KeepForwardEdge::OnStart() { playerObj = PlayerFromMainCamera(); }

void KeepForwardEdge::OnTriggerEnter(engine::Collider& other) { SetForcedWalk(other, true); }

void KeepForwardEdge::OnTriggerExit(engine::Collider& other) { SetForcedWalk(other, false); }

// Shared by entry and exit so that both pick the walker by the same rule.
void KeepForwardEdge::SetForcedWalk(const engine::Collider& other, bool active) {
    if (auto walker = WalkerOf(playerObj, other)) walker->isActivekeepGoingForward = active;
}

}  // namespace kestro
