#pragma once
// Fog read from depth: start to end colour with distance, thinning out at `height`, broken
// up by moving noise out to the noise end distance.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class HeightFog final : public ScreenFilterComponent {
    KESTRO_COMPONENT(HeightFog, ScreenFilterComponent)

public:
    HeightFogFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
