/*
 * Drives the game frame by frame and links the window, the Screen record and the world's render
 * service. Both constructors end in Attach, which adds the service and listens for events; Run
 * then repeats poll, size update, pacing and frame hook until something ends it. The window and
 * renderer are either owned or borrowed, and the raw pointers serve both cases.
 */
#include "engine/render/window/window_loop.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/quality/quality_control.h"
#include "engine/render/render_error.h"
#include "engine/render/render_service.h"
#include "engine/render/window/screen.h"

namespace engine {
namespace {

std::unique_ptr<Window> OpenWindow(const WindowLoopOptions& options) {
    WindowSettings settings = options.window;
    if (options.offscreen) {
        // Read by SDL when the video system starts, which the window does.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        settings.hidden = true;
    }
    // The quality setting replaces whatever vsync value the caller put in the options.
    settings.vsync = Quality::Current().vsync;
    return std::make_unique<Window>(settings);
}

}  // namespace

// Members are built in declaration order, so options_ is filled before OpenWindow reads it. They
// are destroyed in reverse, so the renderer goes while its window still exists.
WindowLoop::WindowLoop(World& world, WindowLoopOptions options)
    : world_(world), options_(std::move(options)), owned_window_(OpenWindow(options_)),
      owned_renderer_(std::make_unique<Renderer>(*owned_window_)), window_(owned_window_.get()),
      renderer_(owned_renderer_.get()) {
    Attach();
}

WindowLoop::WindowLoop(World& world, Window& window, Renderer& renderer, WindowLoopOptions options)
    : world_(world), options_(std::move(options)), window_(&window), renderer_(&renderer) {
    Attach();
}

void WindowLoop::Attach() {
    service_ = &world_.AddService(std::make_unique<RenderService>(world_, *window_, *renderer_));
    listener_id_ = window_->AddEventListener([this](const SDL_Event& event) {
        // The hook is looked up for each event, so it can be set or changed after construction.
        if (event_hook_) event_hook_(event);
    });
    NoteSize(window_->DrawableWidth(), window_->DrawableHeight());
}

WindowLoop::~WindowLoop() {
    // The world may outlive the window: its render service must not draw any more.
    service_->Detach();
    // The listener captures this, and a borrowed window outlives the loop.
    window_->RemoveEventListener(listener_id_);
}

void WindowLoop::NoteSize(int width, int height) {
    Screen::SetSize(width, height);
}

float WindowLoop::ScreenshotClockStep(float delta_seconds) const {
    const float scale = world_.GetTime().time_scale;
    // With a step of 0.1 s, a scale of 0.5 adds 0.05 and a scale of 0 adds the full 0.1.
    return scale > 0.0f ? delta_seconds * scale : delta_seconds;
}

void WindowLoop::Run(const FrameHook& frame) {
    NoteSize(window_->DrawableWidth(), window_->DrawableHeight());
    bool screenshot_asked = false;
    double screenshot_clock = 0.0;
    for (;;) {
        const WindowEvents events = window_->PollEvents();
        if (events.quit_requested) return;
        if (events.resized) NoteSize(events.drawable_width, events.drawable_height);
        // Only the window is resized here; Screen gets the new size from the resize event of a
        // later poll.
        if (const auto request = Screen::TakeResolutionRequest()) window_->Resize(request->width, request->height);
        window_->SetScreenSaverAllowed(!Screen::NeverSleep());

        pacer_.SetTargetFrameRate(Quality::TargetFrameRate());
        const float delta = std::min(static_cast<float>(pacer_.WaitForNextFrame()), kMaxFrameSeconds);
        if (options_.screenshot_path && !screenshot_asked) {
            screenshot_clock += ScreenshotClockStep(delta);
            if (screenshot_clock >= options_.screenshot_at) {
                // Asked for before the frame hook, so this frame can already be the one saved.
                // With screenshot_at 0.25 and steps of 0.1 at normal speed, the clock reads 0.1,
                // 0.2, 0.3 and the third frame asks.
                service_->RequestScreenshot(*options_.screenshot_path);
                screenshot_asked = true;
            }
        }
        const bool go_on = frame(delta);
        ++frames_;
        // Checked before go_on, so a frame that completes the screenshot and also ends the game
        // still counts as saved.
        if (screenshot_asked && !service_->ScreenshotPending()) {
            if (!service_->ScreenshotError().empty()) throw RenderError(service_->ScreenshotError());
            screenshot_saved_ = true;
            return;
        }
        if (go_on) continue;
        if (options_.screenshot_path && !screenshot_asked)
            throw RenderError("the run ended before the screenshot time (" + std::to_string(options_.screenshot_at) +
                              " s)");
        return;
    }
}

}  // namespace engine
