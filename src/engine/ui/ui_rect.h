#pragma once
// A UI element's rectangle, laid out in its parent element's rectangle (the
// canvas's for a top element) in canvas pixels. Sibling order is draw order:
// later siblings draw over earlier ones, children over their parent.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/input/screen_space.h"

namespace engine {

class Canvas;

class UiRect : public Component {
    KESTRO_COMPONENT(UiRect, Component)

public:
    Vector2 anchor_min{0.5f};
    Vector2 anchor_max{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchored_position{0.0f};
    Vector2 size_delta{100.0f};

    RectLayout Layout() const { return {anchor_min, anchor_max, pivot, anchored_position, size_delta}; }
    // The canvas above; null outside any canvas.
    Ref<Canvas> GetCanvas() const;
    // Screen pixels; an element outside a canvas is laid out on the default screen at scale 1.
    ScreenRect WorldRect() const;
    // The screen point of the pivot, and moving the element so its pivot lands on a point
    // (copying another element's position).
    Vector2 PivotPosition() const;
    void SetPivotPosition(Vector2 screen_point);

    int SiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    ScreenRect ParentRect() const;
    float Scale() const;
};

}  // namespace engine
