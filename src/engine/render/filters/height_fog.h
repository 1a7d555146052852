#pragma once
// Fog read from depth: start to end colour with distance, thinning out at `height`, broken
// up by moving noise out to the noise end distance.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class HeightFog final : public ScreenFilterComponent {
    KESTRO_COMPONENT(HeightFog, ScreenFilterComponent)

public:
    Color start_color{0.6f, 0.6f, 0.65f, 1.0f};
    Color end_color{0.4f, 0.4f, 0.45f, 1.0f};
    float start_distance = 0.0f;
    float end_distance = 100.0f;
    float height = 5.0f;
    float noise_end_distance = 30.0f;
    float noise_strength = 0.3f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
