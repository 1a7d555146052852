/*
 * Registers the component and describes its three fields. Each is named by two member pointers,
 * first to settings and then into the filter struct, so the component keeps no second copy of the
 * values.
 */
#include "engine/render/filters/brightness_contrast_saturation.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(BrightnessContrastSaturation)

void BrightnessContrastSaturation::Describe(Describer<BrightnessContrastSaturation>& d) {
    d.Field("brightness", &BrightnessContrastSaturation::settings, &BrightnessContrastSaturationFilter::brightness)
        .Field("contrast", &BrightnessContrastSaturation::settings, &BrightnessContrastSaturationFilter::contrast)
        .Field("saturation", &BrightnessContrastSaturation::settings, &BrightnessContrastSaturationFilter::saturation);
}

}  // namespace engine
