#pragma once
// The 2D pass: images and text in screen pixels (origin at the bottom left),
// drawn in order over the frame at full resolution.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/meshes/texture.h"
#include "engine/render/ui2d/fill_and_alignment.h"
#include "engine/render/window/screen.h"

namespace engine {

class Font;

struct UiImage {
    ScreenRect rect;
    Color color{1.0f};
    std::shared_ptr<Texture> sprite;  // null: a filled rectangle
    FillMethod fill = FillMethod::None;
    float fill_amount = 1.0f;
};

// Text is drawn as stored: no shaping, and right-to-left strings keep their order.
struct UiText {
    ScreenRect rect;
    std::string text;  // UTF-8; '\n' breaks lines
    float font_size = 24.0f;  // screen pixels
    Color color{1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::shared_ptr<Font> font;  // null: the default font
};

using UiItem = std::variant<UiImage, UiText>;

struct UiLayer {
    std::vector<UiItem> items;  // drawn in order
};

}  // namespace engine
