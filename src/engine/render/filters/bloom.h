#pragma once
// Bright parts blurred wide and added back.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class Bloom final : public ScreenFilterComponent {
    KESTRO_COMPONENT(Bloom, ScreenFilterComponent)

public:
    float threshold = 0.8f;
    float intensity = 1.0f;
    float radius = 1.0f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
