/*
 * Builds the error page as a UiLayer and decides which SDL events leave it. Positions and sizes
 * are given in canvas pixels around the screen's centre; Place and Label turn them into screen
 * sizes with one scale factor, so the page keeps its proportions on other screens. The reason is
 * wrapped by WrapText before it becomes a label. Nothing is kept between calls, so the layer can
 * be built again whenever the screen's area changes.
 */
#include "app/error_page.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/screen_space.h"

namespace app {
namespace {

constexpr size_t kLineBytes = 64;
constexpr size_t kMaxLines = 8;
constexpr float kTextWidth = 1000.0f;  // canvas pixels, centred
const engine::Color kBackground{0.07f, 0.07f, 0.09f, 1.0f};
const engine::Color kAccent{0.75f, 0.16f, 0.12f, 1.0f};
const engine::Color kText{0.92f, 0.92f, 0.9f, 1.0f};
const engine::Color kHint{0.62f, 0.62f, 0.6f, 1.0f};

// In UTF-8 the second and later bytes of a letter have the form 10xxxxxx.
bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where a line of at most `width` bytes starting at `from` ends.
size_t LineEnd(const std::string& text, size_t from, size_t width) {
    if (text.size() - from <= width) return text.size();
    // The search includes the byte just past the width, so a word that fills the line exactly
    // still fits: "aaaa bbbb" at width 4 breaks at index 4. A space at `from` itself is not
    // accepted, as the line would be empty and the caller would not advance.
    const size_t space = text.rfind(' ', from + width);
    if (space != std::string::npos && space > from) return space;
    // A word too long for the line is cut, stepping back to the start of a letter: with width 4
    // and a two-byte letter at bytes 3 and 4, the cut moves from 4 to 3. The line keeps at least
    // one byte even for width 0, so wrapping always ends.
    size_t end = from + std::max<size_t>(width, 1);
    while (end > from + 1 && ContinuationByte(text[end])) --end;
    return end;
}

// Laid out as on a canvas of the default reference resolution: the pivot `y`
// canvas pixels above the screen's centre.
engine::ScreenRect Place(float y, engine::Vector2 size, engine::Vector2 pivot, const engine::ScreenRect& screen) {
    engine::RectLayout layout;
    layout.pivot = pivot;
    layout.anchored_position = {0.0f, y};
    layout.size_delta = size;
    return engine::PlaceRect(screen, layout, engine::CanvasScaleFactor(engine::kDefaultReferenceResolution, screen.Size()));
}

engine::UiText Label(std::string text, float y, float size, engine::Color color, const engine::ScreenRect& screen) {
    engine::UiText label;
    label.text = std::move(text);
    // Scaled by the same factor Place applies to the rectangle, so that text and box grow
    // together.
    label.font_size = size * engine::CanvasScaleFactor(engine::kDefaultReferenceResolution, screen.Size());
    label.color = color;
    // The box has room for kMaxLines lines at 1.3 times the font size: for the reason's size of 26
    // that is 26 * 1.3 * 8 = 270.4 canvas pixels.
    label.rect = Place(y, {kTextWidth, size * 1.3f * static_cast<float>(kMaxLines)}, {0.5f, 1.0f}, screen);
    return label;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, size_t width, size_t max_lines) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size() && lines.size() < max_lines) {
        const size_t end = LineEnd(text, from, width);
        lines.push_back(text.substr(from, end - from));
        from = end;
        while (from < text.size() && text[from] == ' ') ++from;
    }
    // Text is left over only when max_lines was reached; trailing spaces were skipped and do not
    // count. The dots come on top of the width, so a last line of 64 bytes becomes 67. With
    // max_lines 0 there is no line to add them to.
    if (from < text.size() && !lines.empty()) lines.back() += "...";
    return lines;
}

engine::UiLayer ErrorPageLayer(const std::string& reason, const engine::ScreenRect& screen) {
    engine::UiLayer layer;
    engine::UiImage background;
    background.rect = screen;
    background.color = kBackground;
    layer.items.emplace_back(background);

    layer.items.emplace_back(Label("The game cannot go on", 250.0f, 44.0f, kText, screen));
    engine::UiImage rule;
    rule.rect = Place(170.0f, {kTextWidth, 6.0f}, {0.5f, 0.5f}, screen);
    rule.color = kAccent;
    layer.items.emplace_back(rule);

    std::string body;
    for (const std::string& line : WrapText(reason, kLineBytes, kMaxLines)) body += line + "\n";
    layer.items.emplace_back(Label(body, 130.0f, 26.0f, kText, screen));
    layer.items.emplace_back(Label("Press any key or tap the screen to quit.", -230.0f, 28.0f, kHint, screen));
    return layer;
}

bool LeavesErrorPage(const SDL_Event& event) {
    // A key still held from the game repeats; only a new press counts.
    return (event.type == SDL_KEYDOWN && event.key.repeat == 0) || event.type == SDL_MOUSEBUTTONUP ||
           event.type == SDL_FINGERUP || event.type == SDL_CONTROLLERBUTTONDOWN;
}

}  // namespace app
