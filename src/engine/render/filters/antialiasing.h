/*
 * Declares a filter component without settings, so being present is all it expresses.
 */
#pragma once
// Smooths jagged edges.
#include "engine/render/filters/screen_filter_component.h"

namespace engine {

class Antialiasing final : public ScreenFilterComponent {
    KESTRO_COMPONENT(Antialiasing, ScreenFilterComponent)

public:
    ScreenFilter ToFilter() const override;
};

}  // namespace engine
