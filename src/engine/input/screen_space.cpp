/*
 * Turns anchored canvas layouts into screen rectangles, and back again for the pivot. PlaceRect
 * and AnchoredPositionFor both measure from AnchorReference, so a position from the second puts
 * the pivot where it was asked for.
 */
#include "engine/input/screen_space.h"

namespace engine {
namespace {

// Where the anchored position is measured from: the pivot's point of the anchor span.
Vector2 AnchorReference(const ScreenRect& parent, const RectLayout& layout) {
    const Vector2 span_min = parent.min + parent.Size() * layout.anchor_min;
    const Vector2 span_max = parent.min + parent.Size() * layout.anchor_max;
    return span_min + (span_max - span_min) * layout.pivot;
}

}  // namespace

float CanvasScaleFactor(Vector2 reference_resolution, Vector2 screen_size) {
    if (reference_resolution.y <= 0.0f) return 1.0f;
    return screen_size.y / reference_resolution.y;
}

// With a 1920x1080 parent, scale 1.5 and the default layout, size is 150x150, the pivot lands on
// (960, 540) and the rectangle runs from (885, 465) to (1035, 615).
ScreenRect PlaceRect(const ScreenRect& parent, const RectLayout& layout, float scale) {
    const Vector2 span = parent.Size() * (layout.anchor_max - layout.anchor_min);
    const Vector2 size = span + layout.size_delta * scale;
    const Vector2 pivot_point = AnchorReference(parent, layout) + layout.anchored_position * scale;
    const Vector2 min = pivot_point - size * layout.pivot;
    return {min, min + size};
}

Vector2 AnchoredPositionFor(const ScreenRect& parent, const RectLayout& layout, float scale, Vector2 pivot_point) {
    // There is no inverse without a positive scale, so the present position is kept.
    if (scale <= 0.0f) return layout.anchored_position;
    return (pivot_point - AnchorReference(parent, layout)) / scale;
}

}  // namespace engine
