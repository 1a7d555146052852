#pragma once
// A soft halo around bright pixels, tinted.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class Glow final : public ScreenFilterComponent {
    KESTRO_COMPONENT(Glow, ScreenFilterComponent)

public:
    GlowFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
