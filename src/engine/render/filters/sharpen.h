#pragma once
// Sharpens edges.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class Sharpen final : public ScreenFilterComponent {
    KESTRO_COMPONENT(Sharpen, ScreenFilterComponent)

public:
    float strength = 0.5f;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
