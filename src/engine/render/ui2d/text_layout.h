#pragma once
// Places the glyphs of a UiText inside its screen rectangle, left to right in
// stored order, honouring '\n', kerning and the alignment.
#include <vector>

#include "engine/render/ui2d/font.h"
#include "engine/render/ui2d/ui.h"

namespace engine {

struct GlyphQuad {
    ScreenRect rect;
    Vector2 uv_min{0.0f}, uv_max{0.0f};
};

// Glyphs are baked at the text's pixel size.
std::vector<GlyphQuad> LayoutText(Font& font, const UiText& text);

}  // namespace engine
