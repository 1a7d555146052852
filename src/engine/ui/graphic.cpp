/*
 * Keeps a graphic's renderer alpha on the CanvasRenderer beside it and fades it over time. Reading
 * without a renderer gives 1, while the first write adds one. CrossFadeAlpha records the start,
 * target and length, and OnFrame moves the alpha along until the fade ends.
 */
#include "engine/ui/graphic.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

KESTRO_REGISTER(CanvasRenderer)
void CanvasRenderer::Describe(Describer<CanvasRenderer>& d) {
    d.Property("alpha", &CanvasRenderer::Alpha, &CanvasRenderer::SetAlpha);
}

KESTRO_REGISTER(Graphic)
void Graphic::Describe(Describer<Graphic>& d) {
    d.Field("color", &Graphic::color).Field("raycast_target", &Graphic::raycast_target);
}

CanvasRenderer& Graphic::Renderer() {
    if (auto renderer = GetComponent<CanvasRenderer>()) return *renderer;
    return Object().AddComponent<CanvasRenderer>();
}

float Graphic::RendererAlpha() const {
    const auto renderer = GetComponent<CanvasRenderer>();
    return renderer ? renderer->Alpha() : 1.0f;
}

void Graphic::SetRendererAlpha(float alpha) { Renderer().SetAlpha(alpha); }

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignore_time_scale) {
    if (duration <= 0.0f) {
        fade_.running = false;
        SetRendererAlpha(alpha);
        return;
    }
    // Starting from the present alpha lets a new fade take over a half-done one without a jump.
    fade_ = {true, ignore_time_scale, RendererAlpha(), alpha, duration, 0.0};
}

void Graphic::OnFrame() {
    if (!fade_.running) return;
    const Time& time = Object().GetWorld().GetTime();
    fade_.elapsed += fade_.ignore_time_scale ? time.unscaled_delta_time : time.delta_time;
    const float t = static_cast<float>(fade_.elapsed / fade_.duration);
    // Applied before the end is checked, so the last frame's alpha is set too.
    SetRendererAlpha(Lerp(fade_.from, fade_.to, t));
    if (t >= 1.0f) fade_.running = false;
}

}  // namespace engine
