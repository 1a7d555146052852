/*
 * Maps points between world, screen and viewport space for a CameraView, and builds the view and
 * projection matrices the conversions rest on. Each conversion first turns the viewport fractions
 * into a float rectangle for the given screen size. World points then go forward through the view
 * and projection matrices, while screen points go back through the inverse projection and are
 * placed in the world with the camera's rotation and position. Nothing is cached, so a changed
 * camera or screen takes effect on the next call.
 */
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/render/camera/camera.h"

namespace engine {
namespace {

struct FloatRect {
    float x, y, width, height;
};

// Left unrounded so that the conversions keep sub-pixel precision; ViewportPixels does the
// rounding for drawing.
FloatRect ViewportFloat(const CameraView& camera, ScreenSize screen) {
    const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    return {camera.viewport.x * w, camera.viewport.y * h, camera.viewport.width * w, camera.viewport.height * h};
}

Vector2 ScreenToNdc(const CameraView& camera, ScreenSize screen, const Vector2& point) {
    const FloatRect rect = ViewportFloat(camera, screen);
    // Maps the viewport's edges to -1 and 1: with x 0 and width 800, point 600 gives 600 / 800 * 2
    // - 1 = 0.5.
    return {(point.x - rect.x) / rect.width * 2.0f - 1.0f, (point.y - rect.y) / rect.height * 2.0f - 1.0f};
}

// Camera-space points on the near and far planes under a normalised device point.
void UnprojectLine(const CameraView& camera, ScreenSize screen, const Vector2& ndc, Vector3& near_point,
                   Vector3& far_point) {
    const Matrix4 inverse = glm::inverse(ProjectionMatrix(camera, ViewportAspect(camera, screen)));
    // Depth runs from -1 at the near plane to 1 at the far plane, matching the _NO projections
    // below. Both results need dividing by w to undo the perspective.
    const Vector4 a = inverse * Vector4(ndc, -1.0f, 1.0f);
    const Vector4 b = inverse * Vector4(ndc, 1.0f, 1.0f);
    near_point = Vector3(a) / a.w;
    far_point = Vector3(b) / b.w;
}

}  // namespace

Vector3 CameraForward(const CameraView& camera) { return camera.rotation * kVectorForward; }

bool HasValidClipRange(const CameraView& camera) { return camera.far_clip > camera.near_clip; }

PixelRect ViewportPixels(const CameraView& camera, ScreenSize screen) {
    const FloatRect rect = ViewportFloat(camera, screen);
    // Edges are rounded, not sizes, so neighbouring viewports meet without gap or overlap. On a
    // 101 pixel wide screen two halves get 0 to 51 and 51 to 101, widths 51 and 50.
    const int x = static_cast<int>(std::lround(rect.x));
    const int y = static_cast<int>(std::lround(rect.y));
    return {x, y, static_cast<int>(std::lround(rect.x + rect.width)) - x,
            static_cast<int>(std::lround(rect.y + rect.height)) - y};
}

float ViewportAspect(const CameraView& camera, ScreenSize screen) {
    const FloatRect rect = ViewportFloat(camera, screen);
    // A viewport without height gets aspect 1 instead of a division by zero.
    return rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

Matrix4 ViewMatrix(const CameraView& camera) {
    const Matrix4 world = glm::translate(Matrix4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(world);
}

Matrix4 ProjectionMatrix(const CameraView& camera, float aspect) {
    if (camera.orthographic) {
        // The signed size is used as is: a negative one flips both axes.
        const float half_height = camera.orthographic_size;
        const float half_width = half_height * aspect;
        return glm::orthoLH_NO(-half_width, half_width, -half_height, half_height, camera.near_clip,
                               camera.far_clip);
    }
    return glm::perspectiveLH_NO(glm::radians(camera.field_of_view), aspect, camera.near_clip, camera.far_clip);
}

Vector3 WorldToScreenPoint(const CameraView& camera, ScreenSize screen, const Vector3& world) {
    const Vector4 view_point = ViewMatrix(camera) * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix(camera, ViewportAspect(camera, screen)) * view_point;
    // w is zero for a point in the plane of a perspective camera; it lands in the viewport centre.
    // The returned z is the distance along the view axis, negative behind the camera.
    const Vector2 ndc = clip.w != 0.0f ? Vector2(clip) / clip.w : Vector2(0.0f);
    const FloatRect rect = ViewportFloat(camera, screen);
    return {rect.x + (ndc.x * 0.5f + 0.5f) * rect.width, rect.y + (ndc.y * 0.5f + 0.5f) * rect.height, view_point.z};
}

Vector3 ScreenToWorldPoint(const CameraView& camera, ScreenSize screen, const Vector3& screen_point) {
    Vector3 near_point, far_point;
    UnprojectLine(camera, screen, ScreenToNdc(camera, screen, Vector2(screen_point)), near_point, far_point);
    // Slides along the near-to-far line until camera-space z equals the wanted distance, which
    // works for both projections. With planes at 0.3 and 1000, z = 10 gives t = 9.7 / 999.7, about
    // 0.0097.
    const float t = (screen_point.z - near_point.z) / (far_point.z - near_point.z);
    const Vector3 local = near_point + (far_point - near_point) * t;
    return camera.position + camera.rotation * local;
}

Vector3 ViewportToScreenPoint(const CameraView& camera, ScreenSize screen, const Vector3& viewport_point) {
    const FloatRect rect = ViewportFloat(camera, screen);
    return {rect.x + viewport_point.x * rect.width, rect.y + viewport_point.y * rect.height, viewport_point.z};
}

Ray ScreenPointToRay(const CameraView& camera, ScreenSize screen, const Vector2& screen_point) {
    Vector3 near_point, far_point;
    UnprojectLine(camera, screen, ScreenToNdc(camera, screen, screen_point), near_point, far_point);
    Ray ray;
    // The ray starts on the near plane, not at the camera position, so an orthographic camera gets
    // parallel rays with different origins.
    ray.origin = camera.position + camera.rotation * near_point;
    ray.direction = glm::normalize(camera.rotation * (far_point - near_point));
    return ray;
}

float CullDistance(const CameraView& camera, int layer) {
    // A layer outside the array, or one with a distance of zero or less, falls back to the far
    // clip.
    const float distance = layer >= 0 && layer < kLayerCount ? camera.layer_cull_distances[layer] : 0.0f;
    return distance > 0.0f ? distance : camera.far_clip;
}

}  // namespace engine
