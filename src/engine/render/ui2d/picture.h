#pragma once
// CPU pictures: 8-bit RGBA, rows stored top to bottom (the order of PNG files).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Picture() = default;
    Picture(int w, int h, Rgba8 fill = {});

    bool Empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 value);
    void FlipRows();
};

Rgba8 ToRgba8(const Color& color);

// Throws RenderError naming the file when it cannot be read or decoded.
Picture LoadPng(const std::string& path);
// Writes to a temporary file next to `path`, then renames it over `path`.
void SavePng(const Picture& image, const std::string& path);

}  // namespace engine
