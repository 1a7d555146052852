#pragma once
// Walks what the UI shows, in draw order: layers (root canvases and touch
// panels) by sort order, and within a canvas its objects depth-first in
// sibling order, so later visits draw over earlier ones. Hit testing and the
// draw list share this walk; it allocates nothing once its layer list has grown.
#include <vector>

#include "engine/core/function_ref.h"
#include "engine/input/screen_space.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class TouchControl;
class TouchPanel;
class UiService;

struct UiNode {
    SceneObject* object = nullptr;
    const Graphic* graphic = nullptr;        // set for a canvas element with an enabled graphic
    const TouchControl* control = nullptr;   // set for a live touch control
    ScreenRect rect;
    float scale = 1.0f;  // canvas pixels to screen pixels
    GroupEffect groups;
};

// One layer of the walk; the caller keeps the list between walks.
struct UiWalkLayer {
    int sort_order = 0;
    size_t order = 0;  // equal sort orders keep canvases first, each in the order it was enabled
    Canvas* canvas = nullptr;
    const TouchPanel* panel = nullptr;
};

void WalkUi(const UiService& service, std::vector<UiWalkLayer>& layers, FunctionRef<void(const UiNode&)> visit);

}  // namespace engine
