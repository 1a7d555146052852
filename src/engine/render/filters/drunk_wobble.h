/*
 * A component wrapping a DrunkFilter; ToFilter hands out a copy, so later edits show in the next
 * one.
 */
#pragma once
// A swaying, wobbling image.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class DrunkWobble final : public ScreenFilterComponent {
    KESTRO_COMPONENT(DrunkWobble, ScreenFilterComponent)

public:
    DrunkFilter settings;

    ScreenFilter ToFilter() const override { return settings; }
};

}  // namespace engine
