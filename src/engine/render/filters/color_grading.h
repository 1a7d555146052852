#pragma once
// Lift (added to shadows), gain (multiplies), exposure in stops and a tint.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class ColorGrading final : public ScreenFilterComponent {
    KESTRO_COMPONENT(ColorGrading, ScreenFilterComponent)

public:
    ColorGradingFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
