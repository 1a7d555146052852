#pragma once
// Red and blue split towards the screen edges.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class ChromaticAberration final : public ScreenFilterComponent {
    KESTRO_COMPONENT(ChromaticAberration, ScreenFilterComponent)

public:
    float strength = 1.0f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
