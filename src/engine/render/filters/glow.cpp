/*
 * Registers the glow component and describes its threshold, intensity and tint, each reached
 * through the nested settings struct.
 */
#include "engine/render/filters/glow.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(Glow)

void Glow::Describe(Describer<Glow>& d) {
    d.Field("threshold", &Glow::settings, &GlowFilter::threshold)
        .Field("intensity", &Glow::settings, &GlowFilter::intensity)
        .Field("color", &Glow::settings, &GlowFilter::color);
}

}  // namespace engine
