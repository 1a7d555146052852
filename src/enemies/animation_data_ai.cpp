/*
 * Turns the clip lists into one named clip each on the animation player that the brain uses.
 * OnCreate finds the brain, so it has to run before Initialize, which calls ReplaceAnimation once
 * per name and then brings the brain's death clip flag up to date. The picks are made once per
 * Initialize call, so an NPC keeps the same clips until it is called again.
 */
#include "enemies/animation_data_ai.h"

#include "engine/animation/animation.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "enemies/ai.h"

namespace kestro {

KESTRO_REGISTER(AnimationDataAi)

void AnimationDataAi::Describe(engine::Describer<AnimationDataAi>& d) {
    d.Field("AIComponenet", &AnimationDataAi::AIComponenet)
        .Field("idleAnimations", &AnimationDataAi::idleAnimations)
        .Field("walkAnimations", &AnimationDataAi::walkAnimations)
        .Field("runAnimations", &AnimationDataAi::runAnimations)
        .Field("shootAnimations", &AnimationDataAi::shootAnimations)
        .Field("hitReactionAnimations", &AnimationDataAi::hitReactionAnimations)
        .Field("dieAnimations", &AnimationDataAi::dieAnimations);
}

void AnimationDataAi::OnCreate() { AIComponenet = GetComponent<AI>(); }

void AnimationDataAi::Initialize() {
    ReplaceAnimation("idle", idleAnimations);
    ReplaceAnimation("walk", walkAnimations);
    ReplaceAnimation("run", runAnimations);
    ReplaceAnimation("shoot", shootAnimations);
    ReplaceAnimation("hitReaction", hitReactionAnimations);
    ReplaceAnimation("die", dieAnimations);
    // The brain looked for a death clip before this one could be added.
    if (AI* brain = AIComponenet.Get())
        if (brain->AnimationComponent) brain->hasDieAnim = brain->AnimationComponent->HasClip("die");
}

// An empty list keeps the clip already there. The brain's player is preferred, and one on this
// object serves when the brain has none.
void AnimationDataAi::ReplaceAnimation(const std::string& animationName, const Clips& animationArray) {
    if (animationArray.empty()) return;
    const AI* brain = AIComponenet.Get();
    engine::Animation* clips = brain != nullptr ? brain->AnimationComponent.Get() : nullptr;
    if (clips == nullptr) clips = GetComponent<engine::Animation>().Get();
    const engine::AssetRef<engine::AnimationClip>& picked = engine::Random::Pick(animationArray);
    // An empty entry can be picked too; leaving here keeps the old clip, as nothing has been
    // removed yet.
    if (clips == nullptr || !picked) return;
    // The old clip goes first, because the new one takes over its name.
    clips->RemoveClip(animationName);
    clips->AddClip(picked, animationName);
    // Idle, walk and run keep looping; the rest play once.
    const bool loops = animationName == "idle" || animationName == "walk" || animationName == "run";
    // The wrap mode is set after AddClip, since it belongs to the state found under the new clip's
    // name.
    if (engine::AnimationState* state = clips->State(animationName))
        state->wrap_mode = loops ? engine::WrapMode::Loop : engine::WrapMode::Once;
}

}  // namespace kestro
