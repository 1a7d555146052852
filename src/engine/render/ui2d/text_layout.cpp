/*
 * Turns a block of text into textured quads: decode UTF-8, split into lines, measure each one,
 * then walk a pen along it. Y grows upwards, so the block hangs from its top edge and the baseline
 * falls line by line. Measuring and placing both fetch glyphs from the font, so either can change
 * its atlas.
 */
#include "engine/render/ui2d/text_layout.h"

#include <cmath>

namespace engine {
namespace {

// The result is never empty: empty text yields one empty line, and a trailing '\n' adds another.
// Dropping '\r' makes Windows line ends count as one break.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Must add the same advances and kerning as the pen loop in LayoutOnce, or centred and
// right-aligned lines shift.
float LineWidth(Font& font, const std::u32string& line, int pixel_size) {
    float width = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        width += font.GetGlyph(line[i], pixel_size).advance;
        if (i + 1 < line.size()) width += font.Kerning(line[i], line[i + 1], pixel_size);
    }
    return width;
}

std::vector<GlyphQuad> LayoutOnce(Font& font, const UiText& text) {
    const ScreenRect& box = text.rect;
    const float box_width = box.max.x - box.min.x, box_height = box.max.y - box.min.y;
    const int pixel_size = std::max(1, static_cast<int>(std::lround(text.font_size)));
    const auto lines = SplitLines(DecodeUtf8(text.text));
    const float line_height = font.LineHeight(pixel_size);
    const float block_height = line_height * static_cast<float>(lines.size());
    const float top = box.max.y;
    float block_top = top;
    const int row = AlignmentRow(text.alignment);
    // With a box from y 0 to 100 and a block 40 high, the middle row starts at 100 - 30 = 70 and
    // the bottom row at 0 + 40 = 40.
    if (row == 1) block_top = top - (box_height - block_height) * 0.5f;
    if (row == 2) block_top = box.min.y + block_height;

    std::vector<GlyphQuad> quads;
    float baseline = block_top - font.Ascent(pixel_size);
    for (const auto& line : lines) {
        const float width = LineWidth(font, line, pixel_size);
        float pen = box.min.x;
        const int column = AlignmentColumn(text.alignment);
        if (column == 1) pen = box.min.x + (box_width - width) * 0.5f;
        if (column == 2) pen = box.min.x + box_width - width;
        // Starts the line on a whole pixel; the advances that follow may still be fractional.
        pen = std::round(pen);
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& glyph = font.GetGlyph(line[i], pixel_size);
            // Glyphs without a picture, such as spaces, make no quad but still move the pen.
            if (glyph.width > 0.0f) {
                const Vector2 corner(pen + glyph.left, std::round(baseline) + glyph.bottom);
                quads.push_back({{corner, corner + Vector2(glyph.width, glyph.height)},
                                 glyph.uv_min,
                                 glyph.uv_max});
            }
            pen += glyph.advance;
            if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1], pixel_size);
        }
        baseline -= line_height;
    }
    return quads;
}

}  // namespace

std::vector<GlyphQuad> LayoutText(Font& font, const UiText& text) {
    // A full atlas is cleared while baking; laying out again gives fresh coordinates.
    const auto generation = font.Generation();
    auto quads = LayoutOnce(font, text);
    if (font.Generation() != generation) quads = LayoutOnce(font, text);
    return quads;
}

}  // namespace engine
