#pragma once
// Gives each NPC its own pick of clips: one clip of each list, at random,
// replaces the clip of that name.
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class AI;

class AnimationDataAi : public engine::Component {
    KESTRO_COMPONENT(AnimationDataAi, engine::Component)

public:
    using Clips = std::vector<engine::AssetRef<engine::AnimationClip>>;

    engine::Ref<AI> AIComponenet;
    Clips idleAnimations;
    Clips walkAnimations;
    Clips runAnimations;
    Clips shootAnimations;
    Clips hitReactionAnimations;
    Clips dieAnimations;

    void OnCreate() override;

    void Initialize();
    void ReplaceAnimation(const std::string& animationName, const Clips& animationArray);
};

}  // namespace kestro
