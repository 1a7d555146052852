/*
 * Holds the filter's values in a public member and returns them by value as a ScreenFilter.
 */
#pragma once
// Sharpens edges.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class Sharpen final : public ScreenFilterComponent {
    KESTRO_COMPONENT(Sharpen, ScreenFilterComponent)

public:
    SharpenFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
