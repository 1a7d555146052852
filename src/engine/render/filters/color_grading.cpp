#include "engine/render/filters/color_grading.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(ColorGrading)

void ColorGrading::Describe(Describer<ColorGrading>& d) {
    d.Field("lift", &ColorGrading::lift)
        .Field("gain", &ColorGrading::gain)
        .Field("exposure", &ColorGrading::exposure)
        .Field("tint", &ColorGrading::tint);
}

ScreenFilter ColorGrading::ToFilter() const {
    ColorGradingFilter filter;
    filter.lift = lift;
    filter.gain = gain;
    filter.exposure = exposure;
    filter.tint = tint;
    return filter;
}

}  // namespace engine
