#pragma once
// Water drops on the lens. The larger of the two sizes sets how many drops show and how big
// they are, so shrinking both (and the speed) to 0 clears the lens.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class LensWaterDrops final : public ScreenFilterComponent {
    KESTRO_COMPONENT(LensWaterDrops, ScreenFilterComponent)

public:
    float time_x = 1.0f;
    float distortion = 8.0f;
    float size_x = 1.0f;
    float size_y = 0.5f;
    float speed = 1.0f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
