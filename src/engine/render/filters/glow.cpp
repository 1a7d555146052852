#include "engine/render/filters/glow.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(Glow)

void Glow::Describe(Describer<Glow>& d) {
    d.Field("threshold", &Glow::threshold)
        .Field("intensity", &Glow::intensity)
        .Field("color", &Glow::color);
}

ScreenFilter Glow::ToFilter() const {
    GlowFilter filter;
    filter.threshold = threshold;
    filter.intensity = intensity;
    filter.tint = color;
    return filter;
}

}  // namespace engine
