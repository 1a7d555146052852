#pragma once
// Brightness (a multiplier), contrast and saturation.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class BrightnessContrastSaturation final : public ScreenFilterComponent {
    KESTRO_COMPONENT(BrightnessContrastSaturation, ScreenFilterComponent)

public:
    float brightness = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
