#pragma once
// Places the glyphs of a UiText inside its screen rectangle, left to right in
// stored order, honouring '\n', kerning and the alignment.
#include <vector>

#include "engine/render/ui2d/font.h"
#include "engine/render/ui2d/ui.h"

namespace engine {

struct GlyphQuad {
    UiScreenRect rect;  // screen pixels
    Vector2 uv_min{0.0f}, uv_max{0.0f};
};

// `scale` is the canvas scale; glyphs are baked at the on-screen pixel size.
std::vector<GlyphQuad> LayoutText(Font& font, const UiText& text, const UiScreenRect& box, float scale);

}  // namespace engine
