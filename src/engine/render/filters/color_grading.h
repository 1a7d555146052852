#pragma once
// Lift (added to shadows), gain (multiplies), exposure in stops and a tint.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class ColorGrading final : public ScreenFilterComponent {
    KESTRO_COMPONENT(ColorGrading, ScreenFilterComponent)

public:
    Color lift{0.0f, 0.0f, 0.0f, 1.0f};
    Color gain{1.0f};
    float exposure = 0.0f;
    Color tint{1.0f};

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
