#pragma once
// Shakes the image: x and y in fractions of the screen, speed in shakes per second.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class EarthquakeShake final : public ScreenFilterComponent {
    KESTRO_COMPONENT(EarthquakeShake, ScreenFilterComponent)

public:
    EarthquakeFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
