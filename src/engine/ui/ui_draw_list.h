#pragma once
// What the UI shows this frame as plain items for the renderer, in draw order
// (later items over earlier ones), in screen pixels with a bottom-left origin.
// Colours are final: graphic colour x widget tint x renderer alpha x canvas
// group alpha. Fully transparent items are left out.
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/input/screen_space.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

class World;

enum class UiDrawKind { Image, Text };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    ScreenRect rect;
    Color color{1.0f};
    // Images (touch controls are drawn as images too).
    AssetRef<Asset> sprite;  // null: a filled rectangle
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1.0f;
    // Text, as stored.
    std::string text;
    std::string font;        // empty: the default font
    float font_size = 0.0f;  // screen pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
};

// World-space text, drawn by the 3D pass at its pose.
struct UiWorldText {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::string text;
    std::string font;
    float character_size = 0.1f;
    Color color{1.0f};
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    std::vector<UiWorldText> world_texts;
};

// Empty when the world has no UiService.
UiDrawList CollectUiDrawList(World& world);

}  // namespace engine
