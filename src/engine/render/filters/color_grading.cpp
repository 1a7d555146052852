/*
 * Registers the component and describes four grading fields, all inside the settings struct.
 * ToFilter returns that struct whole, so described values reach the filter without conversion.
 */
#include "engine/render/filters/color_grading.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(ColorGrading)

void ColorGrading::Describe(Describer<ColorGrading>& d) {
    d.Field("lift", &ColorGrading::settings, &ColorGradingFilter::lift)
        .Field("gain", &ColorGrading::settings, &ColorGradingFilter::gain)
        .Field("exposure", &ColorGrading::settings, &ColorGradingFilter::exposure)
        .Field("tint", &ColorGrading::settings, &ColorGradingFilter::tint);
}

}  // namespace engine
