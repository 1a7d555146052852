/*
 * Holds images in memory as a flat RGBA byte array and moves them to and from PNG files through
 * stb. FlipRows converts between this top-first order and bottom-up data such as OpenGL readbacks.
 * A failed decode, encode or file write surfaces as RenderError.
 */
#include "engine/render/ui2d/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>

#include "engine/persistence/file_io.h"
#include "engine/render/render_error.h"

namespace engine {

Picture::Picture(int w, int h, Rgba8 fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

// Four bytes per pixel, row by row: with width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
// 92. Coordinates are not checked, so they must lie inside the picture.
Rgba8 Picture::At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Picture::Set(int x, int y, Rgba8 value) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    pixels[i] = value.r;
    pixels[i + 1] = value.g;
    pixels[i + 2] = value.b;
    pixels[i + 3] = value.a;
}

// Swaps rows pairwise from the outside in: with height 5, rows 0 and 4 trade places, then 1 and 3,
// and row 2 stays.
void Picture::FlipRows() {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
    }
}

Rgba8 ToRgba8(const Color& color) {
    // Clamping comes first because converting an out-of-range float to uint8 is undefined; adding
    // 0.5 rounds, so 0.5 becomes 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Picture LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, which the copy size below
    // relies on.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        throw RenderError("Cannot load picture '" + path + "': " + stbi_failure_reason());
    }
    Picture image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

void SavePng(const Picture& image, const std::string& path) {
    if (image.Empty()) throw RenderError("Cannot save an empty picture to '" + path + "'");
    std::vector<unsigned char> encoded;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        auto* bytes = static_cast<unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // Encoding into memory first leaves an existing file untouched if it fails.
    if (stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        throw RenderError("Cannot encode picture for '" + path + "'");
    }
    try {
        WriteTextFileAtomic(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
    } catch (const FileError& error) {
        throw RenderError("Cannot write picture '" + path + "': " + error.Reason());
    }
}

}  // namespace engine
