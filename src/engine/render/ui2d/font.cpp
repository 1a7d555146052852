/*
 * Reads a TrueType file and turns its characters into coverage bitmaps in one square atlas, each
 * baked the first time its codepoint and pixel size are asked for. GetGlyph looks in the map, then
 * finds room with Pack, rasterises and uploads. When no room is left, the whole atlas is forgotten
 * and the generation goes up, so callers holding glyphs must compare Generation and fetch them
 * again.
 */
#include "engine/render/ui2d/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/render_error.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
// Gap to the right of and below each glyph, so filtered sampling at an edge does not pick up a
// neighbour.
constexpr int kPadding = 1;

// Tried in this order, without looking into subfolders; the first one holding the default font
// wins.
const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
    "/system/fonts",  // Android
};

// TrueType stores numbers high byte first: bytes 00 0C give 12. The caller must make sure the
// range lies inside the data.
uint32_t BigEndian(const std::vector<unsigned char>& data, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | data[at + static_cast<size_t>(i)];
    return value;
}

// The font reader trusts the file's table directory; an empty or cut-off file
// would make it read past the end.
bool TablesInsideFile(const std::vector<unsigned char>& data) {
    // The table count sits at byte 4 of the header, and each record holds its offset at byte 8 and
    // length at byte 12. Ten tables therefore need at least 12 + 160 = 172 bytes.
    constexpr size_t kHeader = 12, kRecord = 16;
    if (data.size() < kHeader) return false;
    const size_t tables = BigEndian(data, 4, 2);
    if (tables == 0 || kHeader + tables * kRecord > data.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = kHeader + i * kRecord;
        // Held in 64 bits so the sum cannot wrap: 0xFFFFFFFF + 2 would be 1 in 32 bits and pass
        // the check.
        const uint64_t offset = BigEndian(data, record + 8, 4), length = BigEndian(data, record + 12, 4);
        if (offset + length > data.size()) return false;
    }
    return true;
}

}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the sequence length. 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask
        // 0x0F, leaving 2; the next bytes make it 0x82, then 0x20AC, the euro sign.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        out.push_back(valid ? value : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so C3 41 gives U+FFFD and then 'A'
        // instead of losing the letter.
        i += valid ? length : 1;
    }
    return out;
}

Font::Font(const std::string& path) : path_(path), info_(std::make_unique<Info>()) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw RenderError("Cannot open font '" + path + "'");
    // stb_truetype keeps a pointer into these bytes and does not copy them, so data_ must stay
    // unchanged as long as the font is used.
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Only single fonts are read, so the directory is at the start.
    if (!TablesInsideFile(data_) || stbtt_GetFontOffsetForIndex(data_.data(), 0) != 0 ||
        stbtt_InitFont(&info_->font, data_.data(), 0) == 0) {
        throw RenderError("'" + path + "' is not a TrueType font");
    }
    atlas_ = Texture::Coverage(kAtlasSize, kAtlasSize, "font atlas " + path);
}

// Defined here because unique_ptr needs the full Info type to delete it, and the header only
// declares it.
Font::~Font() = default;

std::string Font::LocateDefault() {
    // An empty variable counts as unset. A wrong path throws and does not fall back to the
    // folders, so the mistake is noticed.
    if (const char* chosen = std::getenv("KESTRO_FONT"); chosen != nullptr && *chosen != '\0') {
        if (std::filesystem::is_regular_file(chosen)) return chosen;
        throw RenderError(std::string("KESTRO_FONT names '") + chosen + "', which is not a file");
    }
    std::string searched;
    for (const char* folder : kFontFolders) {
        const auto candidate = std::filesystem::path(folder) / "DejaVuSans.ttf";
        if (std::filesystem::is_regular_file(candidate)) return candidate.string();
        searched += std::string(searched.empty() ? "" : ", ") + folder;
    }
    throw RenderError("No font found: DejaVuSans.ttf is not in " + searched +
                      " (install fonts-dejavu-core or set KESTRO_FONT to a .ttf file)");
}

std::shared_ptr<Font> Font::LoadDefault() { return std::make_shared<Font>(LocateDefault()); }

bool Font::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-character glyph. GetGlyph does not refuse it, so unknown
    // characters still get that shape.
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) != 0;
}

float Font::Scale(int pixel_size) const {
    // The pixel size is the em size, not the line height: 16 pixels in a font of 2048 units per em
    // gives 16 / 2048.
    return stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixel_size));
}

float Font::Ascent(int pixel_size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * Scale(pixel_size);
}

float Font::LineHeight(int pixel_size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    // Descent is normally negative, so subtracting it adds height: 1900 + 500 + 0 units at 16 /
    // 2048 make 18.75 pixels.
    return static_cast<float>(ascent - descent + gap) * Scale(pixel_size);
}

float Font::Kerning(char32_t left, char32_t right, int pixel_size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left),
                                                           static_cast<int>(right))) *
           Scale(pixel_size);
}

// Destroys every stored Glyph, so references from earlier GetGlyph calls dangle. The texture is
// not wiped; new glyphs overwrite it, and old coordinates may then show other characters.
void Font::ClearAtlas() {
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    ++generation_;
    Log::Info("Font atlas for '" + path_ + "' was full and has been cleared");
}

// Fills rows from left to right. A glyph 20 wide at x = 1010 would end at 1031 with its gap,
// beyond 1024, so it opens a new row below the tallest glyph of the current one. Space left in
// finished rows is not used again.
bool Font::Pack(int width, int height, int& x, int& y) {
    if (width + kPadding > kAtlasSize || height + kPadding > kAtlasSize) return false;
    if (shelf_x_ + width + kPadding > kAtlasSize) {
        shelf_y_ += shelf_height_ + kPadding;
        shelf_x_ = 0;
        shelf_height_ = 0;
    }
    if (shelf_y_ + height + kPadding > kAtlasSize) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += width + kPadding;
    shelf_height_ = std::max(shelf_height_, height);
    return true;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixel_size) {
    // Sizes above 512 share the entry for 512, and sizes below 1 become 1.
    pixel_size = std::clamp(pixel_size, 1, kAtlasSize / 2);
    const auto key = std::make_pair(codepoint, pixel_size);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    const float scale = Scale(pixel_size);
    const int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: it takes no atlas room and is stored with its advance alone.
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!Pack(w, h, x, y)) {
            ClearAtlas();
            // Failing on an empty atlas means the glyph can never fit. Storing it without a
            // picture keeps its advance and spares the atlas another clearing on the next request.
            if (!Pack(w, h, x, y)) return glyphs_.emplace(key, glyph).first->second;
        }
        std::vector<std::uint8_t> bitmap(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&info_->font, bitmap.data(), w, h, w, scale, scale, index);
        atlas_->UpdateCoverage(x, y, w, h, bitmap.data());
        glyph.left = static_cast<float>(x0);
        glyph.bottom = static_cast<float>(-y1);  // stb boxes run +Y down from the baseline
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
        // The atlas is uploaded bottom row first, so a row y from the top sits at v = 1 - y / size.
        const float size = kAtlasSize;
        // With y = 100 and h = 24, v runs from 1 - 124 / 1024 = 0.879 at the bottom to 1 - 100 /
        // 1024 = 0.902 at the top.
        glyph.uv_min = Vector2(x / size, 1.0f - (y + h) / size);
        glyph.uv_max = Vector2((x + w) / size, 1.0f - y / size);
    }
    // Map entries do not move on insertion, so the reference holds until the atlas is cleared.
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
