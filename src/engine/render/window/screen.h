#pragma once
// The game's screen in pixels. The window loop keeps the size current; headless
// runs keep 1280x720. Game code asks for a resolution here and the window loop
// applies it between frames. Screen positions are pixels with the origin at
// the bottom left and +y up (the window loop flips the window system's
// top-left coordinates).
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/camera/camera.h"

namespace engine {

struct ScreenRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    // Edges included, so neighbouring rectangles both take a touch on their shared edge.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool full_screen = false;
};

class Screen {
public:
    static int Width() { return State().size.width; }
    static int Height() { return State().size.height; }
    static ScreenSize Size() { return State().size; }
    // The whole screen as a rectangle from the origin.
    static ScreenRect Area() {
        return {Vector2(0.0f), Vector2(static_cast<float>(Width()), static_cast<float>(Height()))};
    }
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    static bool FullScreen() { return State().full_screen; }

    static void SetResolution(int width, int height, bool full_screen);
    // Keeps the display awake while the game runs (phones dim and lock otherwise).
    static void SetNeverSleep(bool never_sleep) { State().never_sleep = never_sleep; }
    static bool NeverSleep() { return State().never_sleep; }
    // The request not yet applied, which is then forgotten.
    static std::optional<ResolutionRequest> TakeResolutionRequest();
    // "1280 x 720".
    static std::string CurrentResolutionText();

    static void Reset();

private:
    struct Data {
        ScreenSize size{1280, 720};
        bool full_screen = false;
        bool never_sleep = false;
        std::optional<ResolutionRequest> request;
    };
    static Data& State();
};

}  // namespace engine
