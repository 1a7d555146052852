#pragma once
// TrueType fonts through stb_truetype, with glyphs baked on demand into one
// coverage atlas per font. The default font is DejaVu Sans, found at run time:
// $KESTRO_FONT (a file) first, then the usual system font folders.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/meshes/texture.h"

namespace engine {

// Invalid bytes decode to U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

struct Glyph {
    float advance = 0.0f;  // pixels
    // Bitmap box relative to the pen on the baseline, +Y up.
    float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
    Vector2 uv_min{0.0f}, uv_max{0.0f};
};

class Font {
public:
    // Throws RenderError naming the file when it is missing or not a font.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Throws RenderError listing the places searched when no font is found.
    static std::string LocateDefault();
    static std::shared_ptr<Font> LoadDefault();

    const std::string& Path() const { return path_; }
    bool HasGlyph(char32_t codepoint) const;
    // Bakes the glyph when new; may clear the atlas when it is full (see Generation).
    const Glyph& GetGlyph(char32_t codepoint, int pixel_size);
    float Kerning(char32_t left, char32_t right, int pixel_size) const;
    float Ascent(int pixel_size) const;
    float LineHeight(int pixel_size) const;

    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
    // Bumped whenever the atlas is cleared; glyphs fetched before are then stale.
    std::uint64_t Generation() const { return generation_; }

private:
    float Scale(int pixel_size) const;
    bool Pack(int width, int height, int& x, int& y);
    void ClearAtlas();

    std::string path_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::shared_ptr<Texture> atlas_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
