#pragma once
// Shakes the image: x and y in fractions of the screen, speed in shakes per second.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class EarthquakeShake final : public ScreenFilterComponent {
    KESTRO_COMPONENT(EarthquakeShake, ScreenFilterComponent)

public:
    float speed = 10.0f;
    float x = 0.01f;
    float y = 0.01f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
