#pragma once
// A swaying, wobbling image.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class DrunkWobble final : public ScreenFilterComponent {
    KESTRO_COMPONENT(DrunkWobble, ScreenFilterComponent)

public:
    float strength = 1.0f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
