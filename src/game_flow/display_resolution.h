#pragma once
// The screen size in pixels as the game sees it. The app sets it when it opens its
// window (or picks its headless size); new progress records take it as their resolution.
namespace kestro {

struct DisplayResolution {
    float width = 1280.0f;
    float height = 720.0f;

    static DisplayResolution Current();
    static void Set(float width_pixels, float height_pixels);
};

}  // namespace kestro
