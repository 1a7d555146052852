#pragma once
// The windowed frame loop: polls the window's events (each raw event goes to the
// event hook, e.g. the input bridge), keeps the screen size current, applies a
// resolution asked by game code, runs one frame through the frame hook with the
// real frame time, and holds the pace to the quality's target frame rate. The
// world's drawing is done by the RenderService the loop adds to the world.
//
// With a screenshot asked for, the frame at which game time reaches `screenshot_at`
// is saved as a PNG and the loop ends after it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/window/frame_pacer.h"
#include "engine/render/window/window.h"

namespace engine {

class RenderService;

struct WindowLoopOptions {
    WindowSettings window;
    bool offscreen = false;  // SDL's offscreen driver: no display needed
    std::optional<std::string> screenshot_path;
    double screenshot_at = 0.0;  // game seconds
};

// Frame times above this are cut to it (a stall must not become one huge step).
inline constexpr float kMaxFrameSeconds = 0.1f;

class WindowLoop {
public:
    // One frame of the game of `delta_seconds` (real time); false ends the run.
    using FrameHook = std::function<bool(float delta_seconds)>;
    // Gets each window-system event before the frame.
    using EventHook = std::function<void(const SDL_Event& event)>;
    // Gets the new drawable size after the window changed size.

    // Opens its own window; throws RenderError naming what failed.
    WindowLoop(World& world, WindowLoopOptions options);
    // Draws into a window and renderer the caller keeps alive for the loop's life.
    WindowLoop(World& world, Window& window, Renderer& renderer, WindowLoopOptions options);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    void SetEventHook(EventHook hook) { event_hook_ = std::move(hook); }

    // Runs until the frame hook says stop, the window is closed or the screenshot is saved.
    // Throws RenderError when the screenshot could not be saved or the run ended before its time.
    void Run(const FrameHook& frame);
    bool ScreenshotSaved() const { return screenshot_saved_; }

    Window& GetWindow() { return *window_; }
    RenderService& Service() { return *service_; }
    uint64_t FramesRun() const { return frames_; }

private:
    void Attach();
    void NoteSize(int width, int height);
    // The screenshot time follows game time, and real time while the game is stopped,
    // so that a paused game cannot keep it from ever coming.
    float ScreenshotClockStep(float delta_seconds) const;

    World& world_;
    WindowLoopOptions options_;
    std::unique_ptr<Window> owned_window_;
    std::unique_ptr<Renderer> owned_renderer_;
    Window* window_ = nullptr;
    Renderer* renderer_ = nullptr;
    RenderService* service_ = nullptr;
    int listener_id_ = 0;
    EventHook event_hook_;
    FramePacer pacer_;
    uint64_t frames_ = 0;
    bool screenshot_saved_ = false;
};

}  // namespace engine
