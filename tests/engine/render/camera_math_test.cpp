/*
 * Checks the functions that turn screen, viewport and world points into each other, using plain
 * CameraView values with no world, window or drawing. Screen size is passed in as a value, here
 * 800 x 600 with its centre at (400, 300). Points on screen carry their depth along the camera's
 * forward axis in z, and y grows upwards. Most cases start from one turned and shifted pose, go
 * from world to screen and back, and compare the result within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/render/camera/camera.h"

namespace engine {
namespace {

constexpr ScreenSize kScreen{800, 600};

// Compares component by component, so a failure shows which axis is off, and the label tells which
// loop case it came from.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* label) {
    EXPECT_NEAR(a.x, b.x, tolerance) << label;
    EXPECT_NEAR(a.y, b.y, tolerance) << label;
    EXPECT_NEAR(a.z, b.z, tolerance) << label;
}

// Moved off the origin and turned about two axes, so a wrong order of rotation and translation
// cannot cancel out as it could with a default camera.
CameraView Turned() {
    CameraView camera;
    camera.position = {1, 2, 3};
    camera.rotation = Euler(20, 40, 0);
    return camera;
}

TEST(CameraMathTest, RayThroughTheCentrePointsAlongForward) {
    for (bool orthographic : {false, true}) {
        CameraView camera = Turned();
        camera.orthographic = orthographic;
        const Ray ray = ScreenPointToRay(camera, kScreen, {400, 300});
        ExpectNear(ray.direction, CameraForward(camera), 1e-4f, orthographic ? "ortho" : "perspective");
        // In both projections the centre ray starts on the near plane, near_clip in front of the
        // camera position.
        ExpectNear(ray.origin, camera.position + CameraForward(camera) * camera.near_clip, 1e-3f, "origin");
    }
}

TEST(CameraMathTest, LeftHandedAxesOnScreen) {
    CameraView camera;  // at the origin looking along +Z
    const Vector3 right = WorldToScreenPoint(camera, kScreen, {1, 0, 5});
    const Vector3 up = WorldToScreenPoint(camera, kScreen, {0, 1, 5});
    // The screen centre is (400, 300), so +X must land to the right of 400 and +Y above 300.
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 300, 1e-3f);
    EXPECT_GT(up.y, 300);
    EXPECT_NEAR(up.z, 5.0f, 1e-4f);
}

TEST(CameraMathTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        float size;
        ViewportRect viewport;
    };
    // The last case covers x from 200 to 600 and y from 300 to 600, so the round trip has to undo
    // the viewport offset as well as its scale.
    const Case cases[] = {
        {"perspective", false, 5, {}},
        {"orthographic", true, 5, {}},
        {"mirrored orthographic", true, -5, {}},
        {"viewport", false, 5, {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        CameraView camera = Turned();
        camera.orthographic = c.orthographic;
        camera.orthographic_size = c.size;
        camera.viewport = c.viewport;
        // The point is given in the camera's own axes and then turned into the world, so its depth
        // is 6 whatever the pose.
        const Vector3 world = camera.position + camera.rotation * Vector3(0.7f, -0.4f, 6.0f);
        const Vector3 screen = WorldToScreenPoint(camera, kScreen, world);
        EXPECT_NEAR(screen.z, 6.0f, 1e-3f) << c.name;
        ExpectNear(ScreenToWorldPoint(camera, kScreen, screen), world, 1e-3f, c.name);
    }
}

TEST(CameraMathTest, NegativeOrthographicSizeMirrorsScreenPoints) {
    CameraView camera;
    camera.orthographic = true;
    camera.orthographic_size = 5;
    const Vector3 normal = WorldToScreenPoint(camera, kScreen, {-2, 1, 5});
    camera.orthographic_size = -5;
    const Vector3 mirrored = WorldToScreenPoint(camera, kScreen, {-2, 1, 5});
    // A half height of 5 over 300 pixels gives 60 pixels per unit, so the point lands at (280,
    // 360). Mirrored about the centre it is (520, 240), which is 800 - 280 and 600 - 360.
    EXPECT_NEAR(mirrored.x, 800 - normal.x, 1e-3f);
    EXPECT_NEAR(mirrored.y, 600 - normal.y, 1e-3f);
}

TEST(CameraMathTest, ViewportPointsMapIntoTheViewportRect) {
    CameraView camera;
    camera.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
    // The rect starts at 0.5 * 800 = 400 and ends at 800 across, and runs from 0 to 0.5 * 600 =
    // 300 upwards. The depth in z passes through unchanged.
    ExpectNear(ViewportToScreenPoint(camera, kScreen, {0, 0, 3}), {400, 0, 3}, 1e-4f, "corner");
    ExpectNear(ViewportToScreenPoint(camera, kScreen, {1, 1, 0}), {800, 300, 0}, 1e-4f, "far corner");
    const PixelRect pixels = ViewportPixels(camera, kScreen);
    EXPECT_EQ(pixels.x, 400);
    EXPECT_EQ(pixels.width, 400);
    EXPECT_EQ(pixels.height, 300);
}

TEST(CameraMathTest, CullDistanceFallsBackToFarClip) {
    CameraView camera;
    camera.far_clip = 500;
    camera.layer_cull_distances[4] = 40;
    EXPECT_EQ(CullDistance(camera, 4), 40);
    // Layer 5 has no distance of its own, so the far clip applies. The same answer must come back
    // for a layer number as large as 99.
    EXPECT_EQ(CullDistance(camera, 5), 500);
    EXPECT_EQ(CullDistance(camera, 99), 500);
}

}  // namespace
}  // namespace engine
