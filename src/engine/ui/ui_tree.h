#pragma once
// Walks what the UI shows, in draw order: layers (root canvases and touch
// panels) by sort order, and within a canvas its objects depth-first in
// sibling order, so later visits draw over earlier ones. Hit testing and the
// draw list share this walk.
#include <functional>

#include "engine/input/screen_space.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class TouchControl;
class UiService;

struct UiNode {
    SceneObject* object = nullptr;
    const Graphic* graphic = nullptr;        // set for a canvas element with an enabled graphic
    const TouchControl* control = nullptr;   // set for a live touch control
    ScreenRect rect;
    float scale = 1.0f;  // canvas pixels to screen pixels
    GroupEffect groups;
};

void WalkUi(const UiService& service, const std::function<void(const UiNode&)>& visit);

}  // namespace engine
