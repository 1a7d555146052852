#pragma once
// Draws one frame from a plain description: cameras in depth order, each with its
// items, particles, video and then its screen filters; then the UI; then the
// developer overlay. The caller presents the window afterwards.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/camera/camera.h"
#include "engine/render/lights/light.h"
#include "engine/render/meshes/material.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/particles/particles.h"
#include "engine/render/quality/quality.h"
#include "engine/render/ui2d/ui.h"

namespace engine {

class Window;

// The mesh and material must outlive the DrawFrame call.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 world{1.0f};
    int layer = 0;  // 0..31, for camera culling masks and cull distances
};

struct FrameDescription {
    std::vector<CameraView> cameras;
    std::vector<DrawItem> items;
    std::vector<Light> lights;
    Environment environment;
    std::vector<const ParticleSystem*> particles;
    UiLayer ui;
    std::function<void()> overlay;  // Dear ImGui panels; empty draws no overlay
    float time = 0.0f;              // seconds; moves clouds and animated filters
};

struct FrameStats {
    int cameras_drawn = 0;
    int items_drawn = 0;
    int items_culled = 0;
    int particles_drawn = 0;
};

class Renderer {
public:
    // Throws RenderError when a built-in shader does not build on this driver.
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Applies vsync to the window at once; the rest takes effect on the next frame.
    void SetQuality(const QualitySettings& quality);
    const QualitySettings& Quality() const;

    void DrawFrame(const FrameDescription& frame);
    const FrameStats& LastFrameStats() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
