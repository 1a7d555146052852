#pragma once
// Base of the screen filter components. Filters sit on a camera's object and run
// over that camera's image in the order of the object's components; a disabled
// one is skipped.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/filters/screen_filters.h"

namespace engine {

class ScreenFilterComponent : public Component {
    KESTRO_COMPONENT(ScreenFilterComponent, Component)

public:
    // The filter as the renderer takes it, for this frame.
    virtual ScreenFilter ToFilter() const = 0;
};

}  // namespace engine
