#include <algorithm>
#include <functional>

#include "engine/render/filters/screen_filters.h"

namespace engine {
namespace {

// Tile t holds blue = t / 15; inside a tile x is red and y (from the top) is green.
Picture MakeLookup(const std::function<Color(const Color&)>& grade) {
    Picture image(256, 16);
    for (int tile = 0; tile < 16; ++tile) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Color in(x / 15.0f, y / 15.0f, tile / 15.0f, 1.0f);
                image.Set(tile * 16 + x, y, ToRgba8(grade(in)));
            }
        }
    }
    return image;
}

}  // namespace

Picture MakeIdentityLookup() {
    return MakeLookup([](const Color& c) { return c; });
}

Picture MakeNightVisionLookup() {
    return MakeLookup([](const Color& c) {
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        const float lifted = std::min(1.0f, luma * 1.8f + 0.08f);
        return Color(lifted * 0.25f, lifted, lifted * 0.3f, 1.0f);
    });
}

}  // namespace engine
