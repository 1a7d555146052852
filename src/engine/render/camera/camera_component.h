#pragma once
// The camera component: a view of the world from its object's pose, drawn by the
// render service in depth order with the screen filters on the same object.
// Conversions use the current screen size (engine/render/window/screen.h).
#include <array>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/camera/camera.h"

namespace engine {

// Stored values of `clear_flags`; anything else (an unset default) reads as skybox.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, DepthOnly = 3, Nothing = 4 };

class Camera final : public Component {
    KESTRO_COMPONENT(Camera, Component)

public:
    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half height; negative mirrors both axes
    CameraClearFlags clear_flags = CameraClearFlags::Skybox;
    Color background_color{0.19f, 0.30f, 0.47f, 1.0f};
    std::array<float, kLayerCount> layer_cull_distances{};  // 0: the far clip
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};                  // x, y, width, height as screen fractions
    float depth = 0.0f;                                     // lower draws first
    int culling_mask = -1;                                  // bit per layer

    // The first enabled camera on an active object tagged "MainCamera"; empty when
    // none. Looked up once a frame, and again after a camera is enabled or disabled.
    static Ref<Camera> Main();

    ClearMode ClearModeToUse() const;
    void SetClearMode(ClearMode mode);
    // The view as the renderer takes it, without filters or video.
    CameraView View() const;
    float Aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen_point) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport_point) const;
    Ray ScreenPointToRay(const Vector3& screen_point) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
