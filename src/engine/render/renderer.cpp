/*
 * Draws a frame in two stages. The cameras render into an off-screen target whose size is the
 * window's times the render scale; that image is then stretched onto the window, and the UI and
 * overlay go on top at full resolution. All cameras share the scene target, so their order decides
 * what covers what. SetQuality only stores most settings, and the next DrawFrame reads them.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/render/camera/scene_pass.h"
#include "engine/render/filters/screen_filter_chain.h"
#include "engine/render/ui2d/overlay.h"
#include "engine/render/ui2d/ui_renderer.h"
#include "engine/render/window/gl_functions.h"
#include "engine/render/window/render_target.h"
#include "engine/render/window/window.h"

namespace engine {

struct Renderer::State {
    explicit State(Window& w) : window(w) {}

    Window& window;
    // In force until the first SetQuality call.
    QualitySettings quality = QualityForLevel(3);
    ScenePass scene_pass;
    ScreenFilterChain filters;
    UiRenderer ui;
    std::unique_ptr<Overlay> overlay;
    RenderTarget scene, spare;
    FrameStats stats;
    // Names of cameras already reported for a bad clip range.
    std::set<std::string> warned_cameras;

    bool CheckClipRange(const CameraView& camera);
    void DrawCameras(const FrameDescription& frame, ScreenSize target);
};

// Warns once per camera name instead of every frame. A valid range removes the name, so a later
// bad one is reported again. Cameras that share a name also share this entry.
bool Renderer::State::CheckClipRange(const CameraView& camera) {
    if (HasValidClipRange(camera)) {
        warned_cameras.erase(camera.name);
        return true;
    }
    if (warned_cameras.insert(camera.name).second) {
        Log::Warning("Camera '" + camera.name + "': far clip " + std::to_string(camera.far_clip) +
                     " is not beyond near clip " + std::to_string(camera.near_clip) + "; it draws nothing");
    }
    return false;
}

void Renderer::State::DrawCameras(const FrameDescription& frame, ScreenSize target) {
    std::vector<const CameraView*> order;
    for (const auto& camera : frame.cameras) order.push_back(&camera);
    // Sorts pointers, leaving the frame's own list untouched. The stable sort keeps cameras of
    // equal depth in frame order: depths 1, 0, 1 draw as the second, the first, then the third.
    std::stable_sort(order.begin(), order.end(),
                     [](const CameraView* a, const CameraView* b) { return a->depth < b->depth; });
    for (const CameraView* camera : order) {
        if (!CheckClipRange(*camera)) continue;
        CameraPass pass;
        pass.camera = camera;
        pass.viewport = ViewportPixels(*camera, target);
        if (pass.viewport.width <= 0 || pass.viewport.height <= 0) continue;
        pass.view = ViewMatrix(*camera);
        pass.projection = ProjectionMatrix(*camera, ViewportAspect(*camera, target));
        // Bound again for every camera, because the filters of the one before may have left
        // another target bound.
        scene.BindForScene();
        scene_pass.Draw(pass, frame, quality, stats);

        FilterPassContext context;
        context.viewport = pass.viewport;
        context.time = frame.time;
        // The two inverses let a filter go from a screen position and depth back to camera space,
        // and from there to world space.
        context.inverse_projection = glm::inverse(pass.projection);
        context.camera_to_world = glm::inverse(pass.view);
        context.max_cost = quality.max_filter_cost;
        context.force_antialias = quality.force_antialias;
        // Running inside the loop applies a camera's filters before the next camera draws, so they
        // do not touch what later cameras add.
        filters.Run(camera->filters, scene, spare, context);
    }
}

Renderer::Renderer(Window& window) : state_(std::make_unique<State>(window)) {
    // Makes the window match the starting quality even if SetQuality is never called.
    state_->window.SetVsync(state_->quality.vsync);
}

Renderer::~Renderer() = default;

// Out-of-range values are pulled in, not refused: a render scale of 5 is stored as 2, and
// Quality() then reports 2.
void Renderer::SetQuality(const QualitySettings& quality) {
    state_->quality = quality;
    state_->quality.level = std::clamp(quality.level, 0, kQualityLevelCount - 1);
    state_->quality.render_scale = std::clamp(quality.render_scale, 0.1f, 2.0f);
    state_->window.SetVsync(quality.vsync);
}

const QualitySettings& Renderer::Quality() const { return state_->quality; }

const FrameStats& Renderer::LastFrameStats() const { return state_->stats; }

void Renderer::DrawFrame(const FrameDescription& frame) {
    State& s = *state_;
    // Reset before the early return, so a window with no area reports zeros and not old counts.
    s.stats = {};
    const ScreenSize screen{s.window.DrawableWidth(), s.window.DrawableHeight()};
    if (screen.width <= 0 || screen.height <= 0) return;
    // A 1280x720 window at scale 0.75 gives a 960x540 target. The floor of 1 matters for tiny
    // windows: 4 pixels at scale 0.1 would round to 0.
    const ScreenSize target{std::max(1, static_cast<int>(std::lround(screen.width * s.quality.render_scale))),
                            std::max(1, static_cast<int>(std::lround(screen.height * s.quality.render_scale)))};
    s.scene.Ensure(target.width, target.height, true);
    s.spare.Ensure(target.width, target.height, false);

    // Areas no camera covers stay black.
    s.scene.BindForScene();
    // glClear obeys the scissor box and the depth mask, so state left by earlier drawing could
    // keep parts of the colour or depth from being cleared.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.DrawCameras(frame, target);

    // Upscale the 3D image to the window, then draw the UI at full resolution.
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, s.scene.ColorFramebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Blits are cut by the scissor box too, which is why it is switched off again after the
    // cameras. At equal size, nearest copies pixel for pixel; linear smooths a scaled image.
    gl::BlitFramebuffer(0, 0, target.width, target.height, 0, 0, screen.width, screen.height, GL_COLOR_BUFFER_BIT,
                        target.width == screen.width ? GL_NEAREST : GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    s.ui.Draw(frame.ui, screen);

    if (frame.overlay) {
        // Built on the first frame that has panels, so runs without any never create it.
        if (!s.overlay) s.overlay = std::make_unique<Overlay>(s.window);
        s.overlay->Draw(frame.overlay);
    }
}

}  // namespace engine
