#pragma once
// Cameras as plain view descriptions, and the conversions between world, viewport
// and screen space. Screen points are in pixels with the origin at the bottom left;
// viewport points run 0..1 over the camera's viewport rectangle.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/filters/screen_filters.h"

namespace engine {

class VideoPlayer;

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // fractions of the screen
};

struct CameraView {
    std::string name = "Camera";  // names the camera in warnings
    Vector3 position{0.0f};
    Quaternion rotation = kIdentityRotation;  // looks along its forward (+Z)

    bool orthographic = false;
    float field_of_view = 60.0f;      // vertical, degrees
    float orthographic_size = 5.0f;   // half height; negative mirrors the image on both axes
    float near_clip = 0.3f;
    float far_clip = 1000.0f;

    ClearMode clear_mode = ClearMode::Skybox;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    ViewportRect viewport;
    float depth = 0.0f;  // lower depth draws first

    std::uint32_t culling_mask = 0xFFFFFFFFu;  // bit per layer
    // Per layer; 0 means the far clip.
    std::array<float, kLayerCount> layer_cull_distances{};

    std::vector<ScreenFilter> filters;
    // Drawn over the camera's image (after its items, before its filters) while set.
    const VideoPlayer* video = nullptr;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

Vector3 CameraForward(const CameraView& camera);
bool HasValidClipRange(const CameraView& camera);
PixelRect ViewportPixels(const CameraView& camera, ScreenSize screen);
float ViewportAspect(const CameraView& camera, ScreenSize screen);

// Left-handed: camera space has +X right, +Y up, +Z forward.
Matrix4 ViewMatrix(const CameraView& camera);
// Maps camera space to GL clip space (depth -1..1).
Matrix4 ProjectionMatrix(const CameraView& camera, float aspect);

// x, y in screen pixels; z is the distance in front of the camera in world units.
Vector3 WorldToScreenPoint(const CameraView& camera, ScreenSize screen, const Vector3& world);
// The inverse: z gives the distance in front of the camera.
Vector3 ScreenToWorldPoint(const CameraView& camera, ScreenSize screen, const Vector3& screen_point);
Vector3 ViewportToScreenPoint(const CameraView& camera, ScreenSize screen, const Vector3& viewport_point);
// From the near plane through the screen point.
Ray ScreenPointToRay(const CameraView& camera, ScreenSize screen, const Vector2& screen_point);

// The distance beyond which a draw on `layer` is skipped.
float CullDistance(const CameraView& camera, int layer);

}  // namespace engine
