/*
 * Keeps the shaders, GL objects and working lists that are reused from camera to camera. The
 * caller fills a CameraPass with the view, its matrices and the pixel viewport, binds the target
 * and calls Draw once per camera, which runs the private steps in order.
 */
#pragma once
// Internal: draws one camera's view (clear, sky, items, particles, video) into
// the bound target.
#include <memory>
#include <vector>

#include "engine/render/meshes/shader.h"
#include "engine/render/renderer.h"

namespace engine {

struct CameraPass {
    // Must be set and outlive the Draw call; it is dereferenced without a check.
    const CameraView* camera = nullptr;
    PixelRect viewport;  // in target pixels
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
};

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    // A copy would delete the same GL objects a second time.
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    void Draw(const CameraPass& pass, const FrameDescription& frame, const QualitySettings& quality,
              FrameStats& stats);

private:
    // Points into the frame's items, so an entry is valid only while that frame description lives
    // unchanged.
    struct Sorted {
        const DrawItem* item;
        float distance;
    };
    void Clear(const CameraPass& pass, const FrameDescription& frame, const QualitySettings& quality);
    void CollectVisible(const CameraPass& pass, const FrameDescription& frame, FrameStats& stats);
    void SetCameraUniforms(const ShaderProgram& program, const CameraPass& pass, const FrameDescription& frame);
    void DrawList(const std::vector<Sorted>& list, const CameraPass& pass, const FrameDescription& frame);
    void DrawParticles(const CameraPass& pass, const FrameDescription& frame, const QualitySettings& quality,
                       FrameStats& stats);
    void DrawVideo(const CameraPass& pass);

    ShaderProgram lit_, unlit_, sky_, particle_, picture_;
    std::shared_ptr<Texture> white_;
    // Members rather than locals, so their memory is reused between cameras.
    std::vector<Sorted> opaque_, transparent_;
    std::vector<float> particle_vertices_;
    std::vector<const Light*> lights_;
    std::uint32_t particle_array_ = 0, particle_buffer_ = 0, empty_array_ = 0;
    // Remembers the creating context, so the destructor can tell whether it still exists.
    std::uint64_t context_id_ = 0;
};

}  // namespace engine
