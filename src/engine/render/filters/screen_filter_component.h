#pragma once
// Base of the screen filter components. Filters sit on a camera's object, or on a
// child of it that has no camera of its own, and run over that camera's image in
// the order of the components; a disabled one is skipped.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/function_ref.h"
#include "engine/render/filters/screen_filters.h"

namespace engine {

class ScreenFilterComponent : public Component {
    KESTRO_COMPONENT(ScreenFilterComponent, Component)

public:
    // The filter as the renderer takes it, for this frame.
    virtual ScreenFilter ToFilter() const = 0;
};

// The enabled filters a camera runs: its own object's, then its children's in child order.
void ForEachActiveScreenFilter(const SceneObject& camera_object, FunctionRef<void(const ScreenFilterComponent&)> visit);

}  // namespace engine
