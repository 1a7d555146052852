/*
 * Turns a world's live components into one FrameDescription per frame and has the renderer draw
 * it. BuildFrame gathers the cameras first, because videos are then attached to them by index, and
 * the rest follows in registry order. The description holds bare pointers to meshes, materials,
 * video players and particle systems, so it has to be drawn before any of those go away. OnRender
 * brings screen size and quality up to date before building, and presents last.
 */
#include "engine/render/render_service.h"

#include "engine/core/log.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/screen_filter_component.h"
#include "engine/render/lights/light_component.h"
#include "engine/render/lights/render_settings.h"
#include "engine/render/meshes/mesh_filter.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/render/quality/quality_control.h"
#include "engine/render/render_error.h"
#include "engine/render/render_registry.h"
#include "engine/render/video/video_player_component.h"
#include "engine/render/window/screen.h"
#include "engine/render/window/window.h"

namespace engine {
namespace {

// Fills two lists in step: cameras[i] is the component that produced frame.cameras[i]. AddVideos
// relies on that match, so nothing may be added to one list alone.
void AddCameras(const RenderRegistry& live, FrameDescription& frame, std::vector<const Camera*>& cameras) {
    for (const Camera* camera : live.Live<Camera>()) {
        CameraView view = camera->View();
        ForEachActiveScreenFilter(camera->Object(),
                                  [&](const ScreenFilterComponent& filter) { view.filters.push_back(filter.ToFilter()); });
        frame.cameras.push_back(std::move(view));
        cameras.push_back(camera);
    }
}

// A player whose target is null or not among the live cameras matches nothing and is not shown.
// When two players target one camera, the one enabled later replaces the other.
void AddVideos(const RenderRegistry& live, FrameDescription& frame, const std::vector<const Camera*>& cameras) {
    for (const VideoPlayerComponent* video : live.Live<VideoPlayerComponent>()) {
        if (video->Player().Clip() == nullptr) continue;
        const Camera* target = video->TargetCamera();
        for (size_t i = 0; i < cameras.size(); ++i)
            if (cameras[i] == target) frame.cameras[i].video = &video->Player();
    }
}

// Adds one item per material, so a renderer with three materials gives three items with the same
// mesh, matrix and layer. The local shared pointer ends with each loop pass, so the mesh must have
// another owner until the frame is drawn.
void AddItems(const RenderRegistry& live, FrameDescription& frame) {
    for (MeshRenderer* renderer : live.Live<MeshRenderer>()) {
        MeshFilter* filter = internal::RawLookup::First<MeshFilter>(renderer->Object());
        if (filter == nullptr) continue;
        const std::shared_ptr<Mesh> mesh = filter->SharedMesh();
        if (mesh == nullptr) continue;
        const Matrix4 world_matrix = renderer->GetTransform().LocalToWorldMatrix();
        const int layer = renderer->Object().Layer();
        for (const Material* material : renderer->DrawnMaterials())
            frame.items.push_back(DrawItem{mesh.get(), material, world_matrix, layer});
    }
}

// Runs in the constructor's initialiser list, so a world without a registry fails at construction
// and not in the middle of a frame.
RenderRegistry& RegistryOf(World& world) {
    if (auto* registry = world.GetService<RenderRegistry>()) return *registry;
    throw RenderError("the world has no RenderRegistry to draw from");
}

}  // namespace

RenderService::RenderService(World& world, Window& window, Renderer& renderer)
    : world_(world), live_(RegistryOf(world)), window_(&window), renderer_(&renderer) {}

FrameDescription RenderService::BuildFrame() const {
    FrameDescription frame;
    std::vector<const Camera*> cameras;
    AddCameras(live_, frame, cameras);
    AddVideos(live_, frame, cameras);
    AddItems(live_, frame);
    for (const LightComponent* light : live_.Live<LightComponent>())
        frame.lights.push_back(light->ToLight());
    frame.environment = RenderSettings::ToEnvironment();
    for (const ParticleSystemComponent* particles : live_.Live<ParticleSystemComponent>())
        frame.particles.push_back(&particles->System());
    frame.overlay = overlay_;
    frame.time = static_cast<float>(world_.GetTime().time);
    return frame;
}

// The first call sends the settings in any case, as nothing has been applied yet. Later calls
// reach the renderer, and through it the window's vsync, only after a change.
void RenderService::ApplyQuality() {
    const QualitySettings& wanted = Quality::Current();
    if (applied_quality_ && SameQuality(*applied_quality_, wanted)) return;
    renderer_->SetQuality(wanted);
    applied_quality_ = wanted;
}

void RenderService::SaveScreenshot() {
    // The request must be set on entry. Taking it out before saving means a failed save is not
    // tried again on the next frame.
    const std::string path = *std::exchange(screenshot_path_, std::nullopt);
    try {
        window_->SavePng(path);
        screenshot_error_.clear();
        Log::Info("Screenshot saved to " + path);
    } catch (const std::exception& error) {
        screenshot_error_ = "Screenshot " + path + " was not saved: " + error.what();
        Log::Error(screenshot_error_);
    }
}

void RenderService::OnRender() {
    // Detach clears both pointers together, so testing the window also covers the renderer.
    if (window_ == nullptr) return;
    Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
    ApplyQuality();
    // The layer is lent to the frame, so its buffers serve the next frame again.
    FrameDescription frame = BuildFrame();
    frame.ui = std::move(layer_2d_);
    // If DrawFrame throws, stats_ keeps the counts of the frame before.
    World::Guard([&] {
        renderer_->DrawFrame(frame);
        stats_ = renderer_->LastFrameStats();
    });
    layer_2d_ = std::move(frame.ui);
    // This must come before Present, since OpenGL leaves the back buffer undefined after a swap.
    if (screenshot_path_) SaveScreenshot();
    window_->Present();
}

}  // namespace engine
