/*
 * Picks a contrasting text colour and waits for animator transitions.
 */
#include "game_flow/helpers.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"

namespace kestro {

const int Helpers::BASE_LAYER = engine::AnimatorHash("Base Layer");

engine::Color Helpers::ContrastColor(const engine::Color& color) {
    const double r = color.r;
    const double g = color.g;
    const double b = color.b;
    // Channels of 255 give d = 0 and so black; channels of 0 give d = 1 and so white.
    const double d = 1.0 + (0.299 * r + 0.587 * g + 0.114 * b) / -255.0;
    if (d < 0.5) return {0.0f, 0.0f, 0.0f, 1.0f};
    return {255.0f, 255.0f, 255.0f, 1.0f};
}

engine::Routine Helpers::WaitForAnimation(engine::Animator& anim) {
    // Tested before each use, since the animator may be destroyed during a wait.
    engine::Ref<engine::Animator> animator(anim);
    co_await engine::NextFrame();
    while (animator && animator->IsInTransition(BASE_LAYER)) co_await engine::NextFrame();
}

}  // namespace kestro
