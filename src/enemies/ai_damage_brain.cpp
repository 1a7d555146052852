// The brain's side of a hit and of death, as the NPC's health asks for it.
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "enemies/ai.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"

namespace kestro {

// An NPC without an attack component counts as no screamer.
bool AI::IsScreamer() const {
    const NPCAttack* attack = NPCAttackComponent.Get();
    return attack != nullptr && attack->isScreamer;
}

// Stores the clip under the name HitReaction plays. An empty clip or a missing clip player changes
// nothing.
void AI::AddHitReaction(const engine::AssetRef<engine::AnimationClip>& clip) {
    engine::Animation* clips = AnimationComponent.Get();
    if (clips == nullptr || !clip) return;
    clips->AddClip(clip, "hitReaction");
}

void AI::TargetPlayer(float targetEyeHeightNow) {
    target = playerTransform;
    // Without this, the brain of an earlier NPC target could be switched off and make AttackTarget
    // drop the player.
    TargetAIComponent = {};
    targetEyeHeight = targetEyeHeightNow;
    playerAttacked = true;
    damaged = true;
}

void AI::TargetAttacker(engine::Transform& attacker, NPCDamageBrain& attackerBrain) {
    target = engine::Ref<engine::Transform>(attacker);
    AI* other = dynamic_cast<AI*>(&attackerBrain);
    // An attacker with another kind of brain clears the ref, so no earlier target's brain is
    // tested in its place.
    TargetAIComponent = other != nullptr ? engine::Ref<AI>(*other) : engine::Ref<AI>();
    targetEyeHeight = attackerBrain.EyeHeight();
    damaged = true;
}

void AI::StopVoice() {
    if (engine::AudioSource* voice = vocalFx.Get()) voice->Stop();
}

void AI::CrossFade(const std::string& state, float seconds) {
    if (useMecanim) {
        // The Animator starts the state directly; the fade time is not used here.
        if (engine::Animator* animator = AnimatorComponent.Get()) animator->Play(state);
        return;
    }
    // The c_str() call selects the other overload. Passing the string itself would make this
    // method call itself without end.
    CrossFade(state.c_str(), seconds);
}

void AI::UnregisterNPC() {
    if (NPCRegistry* registry = NPCRegistryComponent.Get()) registry->UnregisterNPC(this);
}

// Leaves the animation and the brain enabled, so a death clip can still play while nothing moves
// or strikes.
void AI::StopForClipDeath() {
    if (AgentReady()) agent->SetStopped(true);
    StopAllRoutines();
    if (NPCAttack* attack = NPCAttackComponent.Get()) attack->SetEnabled(false);
}

// The animation goes off first, so it no longer poses the bones the ragdoll is to move. The brain
// is disabled last, which also tells NPCs fighting this one to drop it.
void AI::StopForRagdoll() {
    SetAnimationEnabled(false);
    if (NPCAttack* attack = NPCAttackComponent.Get()) {
        if (engine::MeshRenderer* flash = attack->muzzleFlash.Get()) flash->SetEnabled(false);
        attack->SetEnabled(false);
    }
    StopAllRoutines();
    if (engine::NavMeshAgent* navigation = agent.Get()) navigation->SetEnabled(false);
    SetEnabled(false);
}

void AI::SetAnimationEnabled(bool enabled) {
    if (useMecanim) {
        if (engine::Animator* animator = AnimatorComponent.Get()) animator->SetEnabled(enabled);
        return;
    }
    engine::Animation* clips = AnimationComponent.Get();
    if (clips == nullptr) return;
    if (!enabled) clips->Stop();
    clips->SetEnabled(enabled);
    // Stopping left no clip running, so switching on has to start one.
    if (enabled) clips->Play("idle");
}

}  // namespace kestro
