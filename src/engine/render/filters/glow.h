#pragma once
// A soft halo around bright pixels, tinted.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class Glow final : public ScreenFilterComponent {
    KESTRO_COMPONENT(Glow, ScreenFilterComponent)

public:
    float threshold = 0.7f;
    float intensity = 1.0f;
    Color color{1.0f};

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
