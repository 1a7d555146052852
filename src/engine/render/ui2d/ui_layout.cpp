/*
 * Maps a canvas designed at a reference size onto the real screen: one scale is derived from both
 * sizes, and placements are solved in canvas units, then multiplied into pixels.
 */
#include <cmath>

#include "engine/render/ui2d/ui.h"

namespace engine {

float CanvasScale(const UiCanvas& canvas, ScreenSize screen) {
    if (canvas.reference_size.x <= 0.0f || canvas.reference_size.y <= 0.0f || screen.width <= 0 ||
        screen.height <= 0) {
        return 1.0f;
    }
    // Blending logarithms treats doubling and halving alike: a width ratio of 2 and a height ratio
    // of 0.5 at match 0.5 give 2^0 = 1, not 1.25.
    const float by_width = std::log2(static_cast<float>(screen.width) / canvas.reference_size.x);
    const float by_height = std::log2(static_cast<float>(screen.height) / canvas.reference_size.y);
    return std::exp2(Lerp(by_width, by_height, canvas.match_width_or_height));
}

Vector2 CanvasSize(const UiCanvas& canvas, ScreenSize screen) {
    return Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / CanvasScale(canvas, screen);
}

UiScreenRect PlaceOnScreen(const UiCanvas& canvas, ScreenSize screen, const UiPlacement& placement) {
    const float scale = CanvasScale(canvas, screen);
    const Vector2 canvas_size = CanvasSize(canvas, screen);
    // Puts the rectangle's pivot point at the anchor plus the offset.
    const Vector2 corner = placement.anchor * canvas_size + placement.position - placement.pivot * placement.size;
    return {corner.x * scale, corner.y * scale, placement.size.x * scale, placement.size.y * scale};
}

}  // namespace engine
