#pragma once
// The 2D pass: items placed on a canvas of a reference size, scaled to the window.
// Canvas units are pixels of the reference size with the origin at the bottom left.
//
// scale = 2 ^ lerp(log2(screen_w / ref_w), log2(screen_h / ref_h), match)
// so match 1 follows the height (scale = screen height / reference height),
// match 0 the width, and 0.5 sits between them.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera/camera.h"
#include "engine/render/meshes/texture.h"

namespace engine {

class Font;

struct UiCanvas {
    Vector2 reference_size{1280.0f, 720.0f};
    float match_width_or_height = 1.0f;
};

float CanvasScale(const UiCanvas& canvas, ScreenSize screen);
// The canvas size in canvas units for this screen.
Vector2 CanvasSize(const UiCanvas& canvas, ScreenSize screen);

// Where an item sits: `anchor` is a point of the canvas (0..1, (0, 0) bottom left),
// `pivot` the matching point of the item, `position` an offset in canvas units.
struct UiPlacement {
    Vector2 anchor{0.5f};
    Vector2 pivot{0.5f};
    Vector2 position{0.0f};
    Vector2 size{100.0f};
};

struct UiScreenRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // screen pixels, bottom left origin
};
UiScreenRect PlaceOnScreen(const UiCanvas& canvas, ScreenSize screen, const UiPlacement& placement);

enum class UiFillMethod {
    None,
    Horizontal,  // fills from the left
    Vertical,    // fills from the bottom
    Radial,      // clockwise from the top
};

struct UiImage {
    UiPlacement placement;
    Color color{1.0f};
    std::shared_ptr<Texture> sprite;  // null: a filled rectangle
    UiFillMethod fill = UiFillMethod::None;
    float fill_amount = 1.0f;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Text is drawn as stored: no shaping, and right-to-left strings keep their order.
struct UiText {
    UiPlacement placement;
    std::string text;  // UTF-8; '\n' breaks lines
    float font_size = 24.0f;  // canvas units
    Color color{1.0f};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    std::shared_ptr<Font> font;  // null: the default font
};

using UiItem = std::variant<UiImage, UiText>;

struct UiLayer {
    UiCanvas canvas;
    std::vector<UiItem> items;  // drawn in order
};

}  // namespace engine
