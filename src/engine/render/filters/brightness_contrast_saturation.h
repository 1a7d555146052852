#pragma once
// Brightness (a multiplier), contrast and saturation.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class BrightnessContrastSaturation final : public ScreenFilterComponent {
    KESTRO_COMPONENT(BrightnessContrastSaturation, ScreenFilterComponent)

public:
    BrightnessContrastSaturationFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
