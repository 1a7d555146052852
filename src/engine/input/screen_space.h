#pragma once
// Canvas layout shared by the touch rig and the UI, on the renderer's screen
// rectangles. Canvas pixels are pixels of a reference resolution; a canvas
// scales them by screen height / reference height, so layouts keep their
// proportions in height and widen or narrow with the screen's aspect.
#include "engine/core/math.h"
#include "engine/render/window/screen.h"

namespace engine {

inline constexpr Vector2 kDefaultReferenceResolution{1280.0f, 720.0f};

// Screen height / reference height; 1 for a degenerate reference.
float CanvasScaleFactor(Vector2 reference_resolution, Vector2 screen_size);

// A rectangle laid out in its parent: the anchors are fractions of the parent
// (equal anchors pin a point, apart they stretch), `anchored_position` is the
// pivot's offset from the anchor point and `size_delta` the size beyond the
// anchors' span, both in canvas pixels multiplied by `scale`.
struct RectLayout {
    Vector2 anchor_min{0.5f};
    Vector2 anchor_max{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchored_position{0.0f};
    Vector2 size_delta{100.0f};
};
ScreenRect PlaceRect(const ScreenRect& parent, const RectLayout& layout, float scale);
// The anchored position that puts the rectangle's pivot on `pivot_point` (screen pixels).
Vector2 AnchoredPositionFor(const ScreenRect& parent, const RectLayout& layout, float scale, Vector2 pivot_point);

}  // namespace engine
