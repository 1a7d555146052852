#pragma once
// What an NPC's health asks of its brain. The brain (`AI`) is to implement it; the
// health and the body parts hold the brain as their `AIComponent` and ask through
// this, so that a brain that does not answer it yet leaves the NPC a brainless body.
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/asset.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace kestro {

class NPCDamageBrain {
public:
    virtual ~NPCDamageBrain() = default;

    // ---- read by a hit ----
    virtual bool IsBoss() const = 0;
    virtual bool HasDieAnim() const = 0;
    // The brain plays clips on a clip player rather than through an animator.
    virtual bool UsesClipPlayer() const = 0;
    virtual int FactionNum() const = 0;
    virtual float EyeHeight() const = 0;
    // The last sight test found the player behind it.
    virtual bool PlayerIsBehind() const = 0;
    virtual bool IgnoreFriendlyFire() const = 0;
    // `damaged` or `huntPlayer`: it already has someone to go for.
    virtual bool HasGrudge() const = 0;
    // Its attack component is a screamer's.
    virtual bool IsScreamer() const = 0;
    // Every collider of its body, for the ragdoll.
    virtual std::vector<engine::Ref<engine::Collider>> BodyColliders() const = 0;

    // ---- the reaction and the grudge ----
    virtual void BossDamageEvent() = 0;
    virtual bool BossAllowHitReaction() = 0;
    virtual void BossDeadEvent() = 0;
    // Adds the clip, set to play once, to the clip player as "hitReaction".
    virtual void AddHitReaction(const engine::AssetRef<engine::AnimationClip>& clip) = 0;
    virtual void HitReact() = 0;
    // target = the player, TargetAIComponent none, playerAttacked and damaged set.
    virtual void TargetPlayer(float targetEyeHeight) = 0;
    // target = the attacker, TargetAIComponent = its brain, targetEyeHeight = its eyes, damaged set.
    virtual void TargetAttacker(engine::Transform& attacker, NPCDamageBrain& attackerBrain) = 0;
    // `attackedTime`: the widened search and sight after a hit.
    virtual void SetAttackedTime(float now) = 0;

    // ---- death ----
    virtual void StopVoice() = 0;
    // On the animator or the clip player, whichever the brain uses.
    virtual void CrossFade(const std::string& state, float seconds) = 0;
    virtual void UnregisterNPC() = 0;
    // A clip death: the agent stops, the brain's timed sequences end, its attack stops.
    virtual void StopForClipDeath() = 0;
    // A ragdoll death: animation off, the attack's muzzle flash and the attack off, timed
    // sequences ended, the agent and the brain disabled.
    virtual void StopForRagdoll() = 0;
    // The ragdoll switch: on plays "idle" in clip mode; off stops a clip player too.
    virtual void SetAnimationEnabled(bool enabled) = 0;
};

}  // namespace kestro
