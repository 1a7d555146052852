#pragma once
// The renderer alpha of a UI object: a multiplier beside the graphic's own
// colour alpha. Cross-fades move it; code may add one at run time and set it.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {

class CanvasRenderer : public Component {
    KESTRO_COMPONENT(CanvasRenderer, Component)

public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
