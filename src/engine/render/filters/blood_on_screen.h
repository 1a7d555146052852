#pragma once
// Red creeping in from the screen edges (amount 0..1.5).
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class BloodOnScreen final : public ScreenFilterComponent {
    KESTRO_COMPONENT(BloodOnScreen, ScreenFilterComponent)

public:
    BloodFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
