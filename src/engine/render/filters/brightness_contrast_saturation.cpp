#include "engine/render/filters/brightness_contrast_saturation.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(BrightnessContrastSaturation)

void BrightnessContrastSaturation::Describe(Describer<BrightnessContrastSaturation>& d) {
    d.Field("brightness", &BrightnessContrastSaturation::brightness)
        .Field("contrast", &BrightnessContrastSaturation::contrast)
        .Field("saturation", &BrightnessContrastSaturation::saturation);
}

ScreenFilter BrightnessContrastSaturation::ToFilter() const {
    BrightnessContrastSaturationFilter filter;
    filter.brightness = brightness;
    filter.contrast = contrast;
    filter.saturation = saturation;
    return filter;
}

}  // namespace engine
