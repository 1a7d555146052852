#pragma once
// Red and blue split towards the screen edges.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class ChromaticAberration final : public ScreenFilterComponent {
    KESTRO_COMPONENT(ChromaticAberration, ScreenFilterComponent)

public:
    ChromaticAberrationFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
