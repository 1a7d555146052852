#pragma once
// Base of everything a canvas draws (images, text). A graphic has a colour,
// whose alpha is its own, and the renderer alpha of its object's
// CanvasRenderer; the two multiply with the canvas groups' alpha when drawn.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"

namespace engine {

class CanvasRenderer;

class Graphic : public Component {
    KESTRO_COMPONENT(Graphic, Component)

public:
    Color color{1.0f};
    bool raycast_target = true;  // takes pointer hits (and blocks what is beneath)

    void OnFrame() override;

    // Changes the alpha alone, keeping the colour.
    void SetAlpha(float alpha) { color.a = alpha; }

    // The renderer alpha (1 while the object has no CanvasRenderer yet).
    float RendererAlpha() const;
    void SetRendererAlpha(float alpha);
    // Moves the renderer alpha to `alpha` over `duration` seconds of game time,
    // or of real time when `ignore_time_scale` (it then runs on at time scale 0).
    // A new fade replaces a running one; a duration of 0 or less applies at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignore_time_scale);
    bool IsFading() const { return fade_.running; }

private:
    struct Fade {
        bool running = false;
        bool ignore_time_scale = false;
        float from = 1.0f;
        float to = 1.0f;
        float duration = 0.0f;
        double elapsed = 0.0;  // double, so a fade of n frames ends on its n-th frame
    };

    CanvasRenderer& Renderer();

    Fade fade_;
};

}  // namespace engine
