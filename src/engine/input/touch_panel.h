#pragma once
// A panel of on-screen touch controls: the controls below it answer only while
// the panel is enabled and active, so pages switch whole panels on and off.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/input/screen_space.h"

namespace engine {

class TouchPanel : public Component {
    KESTRO_COMPONENT(TouchPanel, Component)

public:
    Vector2 reference_resolution = kDefaultReferenceResolution;  // canvas pixels of the controls' layout
    int sort_order = 0;  // drawn and hit over canvases of a lower order

    float ScaleFactor(Vector2 screen_size) const { return CanvasScaleFactor(reference_resolution, screen_size); }
};

}  // namespace engine
