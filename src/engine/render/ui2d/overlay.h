#pragma once
// The developer overlay: Dear ImGui panels drawn last, on top of everything.
// The callback runs once per frame between ImGui's NewFrame and Render, so it
// may call any ImGui:: function.
#include <functional>

namespace engine {

class Window;

class Overlay {
public:
    // Hooks into the window's events; throws RenderError when the backends fail.
    explicit Overlay(Window& window);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Builds and draws one frame of panels into the window.
    void Draw(const std::function<void()>& build_panels);
    // True when the panels want the mouse or keyboard (the game should ignore them then).
    bool WantsInput() const;

private:
    Window& window_;
    int listener_id_ = 0;
};

}  // namespace engine
