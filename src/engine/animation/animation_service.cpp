/*
 * Finds a world's animation service and, once per animation phase, updates the active members with
 * the delta of the clock each has chosen. Animators all go before the first clip player.
 */
#include "engine/animation/animation_service.h"

#include <stdexcept>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"

namespace engine {
namespace {

template <class T>
void Advance(T& item, const Time& time) {
    // Checked at each member's turn, since an event sent earlier in the walk may have disabled it.
    if (!item.IsActiveAndEnabled()) return;
    const bool unscaled = item.update_mode == AnimationUpdateMode::Unscaled;
    World::Guard([&] { item.Update(unscaled ? time.unscaled_delta_time : time.delta_time); });
}

}  // namespace

AnimationService& AnimationService::Of(World& world) {
    if (AnimationService* service = world.GetService<AnimationService>()) return *service;
    throw std::logic_error("the world has no AnimationService");
}

void AnimationService::OnAnimate() {
    const Time& time = world_.GetTime();
    animators_.Walk([&](Animator& animator) { Advance(animator, time); });
    animations_.Walk([&](Animation& animation) { Advance(animation, time); });
}

}  // namespace engine
