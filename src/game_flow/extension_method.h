#pragma once
// Helpers added to engine types, used like their own operations.
#include <functional>

#include "engine/core/routine.h"

namespace engine {
class Graphic;
}

namespace kestro {

class ExtensionMethod {
public:
    // Fades the graphic's colour alpha to `alpha` over `duration` seconds of game time,
    // then calls `action`: at once for a duration of 0 or less, else one frame after
    // the colour reached the target. Runs on the graphic's own component.
    static void CrossFadeAlphaWithCallBack(engine::Graphic& img, float alpha, float duration,
                                           std::function<void()> action);
    static engine::Routine CrossFadeAlphaCOR(engine::Graphic& img, float alpha, float duration,
                                             std::function<void()> action);
};

}  // namespace kestro
