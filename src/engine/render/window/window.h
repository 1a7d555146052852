#pragma once
// The game window and its GL context (desktop GL 3.3 core, else GLES 3.0).
// With SDL_VIDEODRIVER=offscreen it runs without a display (EGL surface).
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ui2d/picture.h"

union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Kestro";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

struct WindowEvents {
    bool quit_requested = false;
    bool resized = false;  // the drawable size below is then the new one
    int drawable_width = 0;
    int drawable_height = 0;
};

class Window {
public:
    // Throws RenderError naming the failing step when no window or context can be made.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending system events; every raw event is also given to the listeners.
    WindowEvents PollEvents();
    using EventListener = std::function<void(const SDL_Event& event)>;
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    void Resize(int width, int height);
    int DrawableWidth() const;
    int DrawableHeight() const;

    // Returns false when the driver refused the setting.
    bool SetVsync(bool enabled);
    // Lets the system dim and lock the screen, or keeps it awake.
    void SetScreenSaverAllowed(bool allowed);
    bool Vsync() const { return vsync_; }

    void Present();
    // Blocks until the GPU has finished every command so far (for timings).
    void WaitForGpu() const;
    // What has been drawn since the last Present (read it before presenting).
    Picture ReadPixels() const;
    void SavePng(const std::string& path) const;

    bool IsEmbeddedGl() const;
    void* NativeWindow() const { return window_; }
    void* NativeContext() const { return context_; }

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    int next_listener_id_ = 1;
    std::vector<std::pair<int, EventListener>> listeners_;
};

}  // namespace engine
