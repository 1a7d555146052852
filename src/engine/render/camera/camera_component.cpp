/*
 * Turns a camera component's fields into the plain CameraView that the projection functions take,
 * building a new one for each conversion so that changes to fields or transform show at once. It
 * also looks up the main camera and keeps the answer for the frame. Enabling or disabling a camera
 * updates the render registry and raises a counter that makes the kept answer stale.
 */
#include "engine/render/camera/camera_component.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/window/screen.h"

namespace engine {

KESTRO_REGISTER(Camera)

namespace {

// Counts cameras enabled and disabled: either can change which one is the main camera.
uint64_t camera_switches = 0;

struct MainCameraLookup {
    const World* world = nullptr;
    uint64_t frame = 0;
    uint64_t switches = 0;
    Ref<Camera> camera;

    // The world pointer is only compared, never followed, so it may outlive its world. The counter
    // catches cameras switched on or off within a frame.
    bool StillHolds(const World& current) const {
        if (world != &current || frame != current.GetTime().frame_count || switches != camera_switches) return false;
        const Camera* found = camera.Get();
        // An empty result also holds, so a scene without a main camera is searched once per frame
        // and not on each call. The tag is checked again because changing it does not raise the
        // counter.
        return found == nullptr || found->Object().CompareTag("MainCamera");
    }
};

// Takes the first enabled camera in the order the world lists tagged objects. Disabled ones are
// passed over, and none at all gives an empty reference.
Ref<Camera> FindMainCamera(const World& world) {
    for (const auto& object : world.FindAllWithTag("MainCamera"))
        for (const auto& camera : object->GetComponents<Camera>())
            if (camera->Enabled()) return camera;
    return {};
}

}  // namespace

void Camera::Describe(Describer<Camera>& d) {
    d.Field("field_of_view", &Camera::field_of_view)
        .Field("near_clip_plane", &Camera::near_clip_plane)
        .Field("far_clip_plane", &Camera::far_clip_plane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographic_size", &Camera::orthographic_size)
        .Field("clear_flags", &Camera::clear_flags)
        .Field("background_color", &Camera::background_color)
        .Field("layer_cull_distances", &Camera::layer_cull_distances)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("culling_mask", &Camera::culling_mask);
}

Ref<Camera> Camera::Main() {
    if (!World::HasCurrent()) return {};
    static MainCameraLookup last;
    const World& world = World::Current();
    // The kept lookup starts with a null world, so the first call always searches. Ten calls in
    // one frame with no switches then cost one search, provided the camera found keeps its tag.
    if (!last.StillHolds(world)) last = {&world, world.GetTime().frame_count, camera_switches, FindMainCamera(world)};
    return last.camera;
}

ClearMode Camera::ClearModeToUse() const {
    switch (clear_flags) {
        case CameraClearFlags::SolidColor: return ClearMode::SolidColor;
        case CameraClearFlags::DepthOnly: return ClearMode::DepthOnly;
        case CameraClearFlags::Nothing: return ClearMode::Nothing;
        // Skybox and any value without a case of its own end up here.
        default: return ClearMode::Skybox;
    }
}

void Camera::SetClearMode(ClearMode mode) {
    switch (mode) {
        case ClearMode::Skybox: clear_flags = CameraClearFlags::Skybox; break;
        case ClearMode::SolidColor: clear_flags = CameraClearFlags::SolidColor; break;
        case ClearMode::DepthOnly: clear_flags = CameraClearFlags::DepthOnly; break;
        case ClearMode::Nothing: clear_flags = CameraClearFlags::Nothing; break;
    }
}

// The result is a snapshot; later changes to the component do not reach it. The filters and video
// keep their defaults here.
CameraView Camera::View() const {
    CameraView view;
    view.name = Name();
    view.position = GetTransform().Position();
    view.rotation = GetTransform().Rotation();
    view.orthographic = orthographic;
    view.field_of_view = field_of_view;
    view.orthographic_size = orthographic_size;
    view.near_clip = near_clip_plane;
    view.far_clip = far_clip_plane;
    view.clear_mode = ClearModeToUse();
    view.background = background_color;
    // The rectangle is packed as x, y, width, height, so z is the width and w the height.
    view.viewport = ViewportRect{rect.x, rect.y, rect.z, rect.w};
    view.depth = depth;
    // The cast keeps the bit pattern: a mask of -1 becomes 0xFFFFFFFF, which is every layer.
    view.culling_mask = static_cast<std::uint32_t>(culling_mask);
    view.layer_cull_distances = layer_cull_distances;
    return view;
}

float Camera::Aspect() const { return ViewportAspect(View(), Screen::Size()); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    // The engine:: prefix is needed because the member of the same name hides the free function.
    return engine::WorldToScreenPoint(View(), Screen::Size(), world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const ScreenSize size = Screen::Size();
    const Vector3 screen = engine::WorldToScreenPoint(View(), size, world);
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // Pixels become a fraction of the screen, then of the camera's rectangle. On a screen 800 wide
    // with rect.x = 0.5 and rect.z = 0.5, pixel 600 gives (0.75 - 0.5) / 0.5 = 0.5, the middle of
    // the viewport. The distance in z passes through. The rectangle must have nonzero width and
    // height.
    return {(screen.x / w - rect.x) / rect.z, (screen.y / h - rect.y) / rect.w, screen.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen_point) const {
    return engine::ScreenToWorldPoint(View(), Screen::Size(), screen_point);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport_point) const {
    return engine::ViewportToScreenPoint(View(), Screen::Size(), viewport_point);
}

Ray Camera::ScreenPointToRay(const Vector3& screen_point) const {
    // The z of the point is dropped, since a ray has no single distance.
    return engine::ScreenPointToRay(View(), Screen::Size(), Vector2(screen_point));
}

void Camera::OnEnable() {
    RenderRegistry::Join(*this);
    // Lets Main() find this camera even if it already searched during this frame.
    ++camera_switches;
}

void Camera::OnDisable() {
    RenderRegistry::Leave(*this);
    // Makes Main() search again, so it does not go on returning a camera that is now disabled.
    ++camera_switches;
}

}  // namespace engine
