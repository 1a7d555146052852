#pragma once
// Bright parts blurred wide and added back.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class Bloom final : public ScreenFilterComponent {
    KESTRO_COMPONENT(Bloom, ScreenFilterComponent)

public:
    BloomFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
