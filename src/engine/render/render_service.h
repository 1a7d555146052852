#pragma once
// Draws the world each frame: in the drawing phase it simulates the particle
// systems on game time, builds the renderer's frame from the live components
// (cameras with their filters and video, mesh renderers, lights, RenderSettings,
// particles, the 2D layer and the developer overlay), draws it, saves a
// requested screenshot and presents. Only windowed runs add it; headless runs
// have no window and no GL.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/render/quality/quality.h"
#include "engine/render/renderer.h"

namespace engine {

class RenderRegistry;
class Window;

class RenderService final : public WorldService {
public:
    // The window and renderer must outlive the service, or be let go with Detach.
    // Throws RenderError when the world has no RenderRegistry.
    RenderService(World& world, Window& window, Renderer& renderer);

    void OnRender() override;
    // Stops drawing for good (the window is going away while the world lives on).
    void Detach() { window_ = nullptr; renderer_ = nullptr; }

    // Saves the next drawn frame as a PNG (a temporary file renamed over `path`).
    // A failure is logged with the path; the run goes on.
    void RequestScreenshot(std::string path) { screenshot_path_ = std::move(path); }
    bool ScreenshotPending() const { return screenshot_path_.has_value(); }
    // Why the last screenshot was not saved; empty when it was.
    const std::string& ScreenshotError() const { return screenshot_error_; }

    // The 2D layer drawn over each frame; the UI service fills it in the drawing
    // phase, and it stays as it is while nobody does.
    UiLayer& Layer2D() { return layer_2d_; }
    // Dear ImGui panels drawn over everything; empty draws none.
    void SetOverlay(std::function<void()> build_panels) { overlay_ = std::move(build_panels); }

    // The frame for the live components as they are now, without the 2D layer.
    FrameDescription BuildFrame() const;
    const FrameStats& LastFrameStats() const { return stats_; }

private:
    void ApplyQuality();
    void SaveScreenshot();

    World& world_;
    const RenderRegistry& live_;
    Window* window_;
    Renderer* renderer_;
    std::optional<QualitySettings> applied_quality_;
    std::optional<std::string> screenshot_path_;
    std::string screenshot_error_;
    UiLayer layer_2d_;
    std::function<void()> overlay_;
    FrameStats stats_;
};

}  // namespace engine
