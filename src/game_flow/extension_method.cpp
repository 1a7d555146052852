/*
 * Fades a graphic's alpha frame by frame and then calls back, as a routine started on the graphic
 * itself.
 */
#include "game_flow/extension_method.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"

namespace kestro {

void ExtensionMethod::CrossFadeAlphaWithCallBack(engine::Graphic& img, float alpha, float duration,
                                                 std::function<void()> action) {
    img.StartRoutine(CrossFadeAlphaCOR(img, alpha, duration, std::move(action)));
}

engine::Routine ExtensionMethod::CrossFadeAlphaCOR(engine::Graphic& img, float alpha, float duration,
                                                   std::function<void()> action) {
    // Read once: each step writes the whole colour from it, so colour changes made elsewhere
    // during the fade are overwritten.
    const engine::Color start = img.color;
    engine::Color target = start;
    target.a = alpha;
    if (duration <= 0.0f) {
        img.color = target;
        if (action) action();
        co_return;
    }
    engine::Ref<engine::Graphic> image(img);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::GameTime().delta_time;
        // The clamp makes an overshooting last step land on the target: 1.02 s of a 1 s fade gives
        // a factor of 1.
        image->color = start + (target - start) * engine::Clamp01(elapsed / duration);
        co_await engine::NextFrame();
    }
    if (action) action();
}

}  // namespace kestro
