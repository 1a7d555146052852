// UI widgets reach the screen: a canvas with an image, laid out by the UI
// module and written into the render service's 2D layer, drawn over the scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_service.h"
#include "engine/render/window/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "render_fixture.h"
#include "support/test_input_actions.h"

namespace engine::testing {
namespace {

// Wide limits tell the red image from the blue background without asking for exact colour values.
bool IsRed(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

class UiReachesScreenTest : public RenderTest {
protected:
    // The screen size is static state, so it is reset for the tests that follow.
    void TearDown() override { Screen::Reset(); }
};

TEST_F(UiReachesScreenTest, AnImageAnchoredTopLeftIsDrawnThereOverTheScene) {
    World world;
    world.AddService(std::make_unique<RenderRegistry>());
    // Created before the UI service, which takes the input service by reference.
    auto& input = world.AddService(std::make_unique<InputService>(world, testing_input::kTable));
    world.AddService(std::make_unique<UiService>(world, input));
    Screen::SetSize(kFrameWidth, kFrameHeight);
    auto& render = world.AddService(std::make_unique<RenderService>(world, *window_, *renderer_));

    SceneObject& camera_object = world.CreateObject("Camera");
    camera_object.SetTag("MainCamera");
    auto& camera = camera_object.AddComponent<Camera>();
    camera.SetClearMode(ClearMode::SolidColor);
    camera.background_color = Color(0, 0, 1, 1);

    SceneObject& canvas_object = world.CreateObject("Canvas");
    // The reference size equals the frame, so a canvas unit is one pixel and the marker's 12 units
    // are 12 pixels.
    canvas_object.AddComponent<Canvas>().reference_resolution = Vector2(kFrameWidth, kFrameHeight);
    auto& canvas_rect = canvas_object.AddComponent<UiRect>();
    // Anchors at opposite corners with no extra size stretch the rectangle over the whole canvas.
    canvas_rect.anchor_min = Vector2(0.0f);
    canvas_rect.anchor_max = Vector2(1.0f);
    canvas_rect.size_delta = Vector2(0.0f);
    SceneObject& marker = world.CreateObject("Marker", &canvas_object.GetTransform());
    auto& rect = marker.AddComponent<UiRect>();
    // Y points up in the layout, so (0, 1) is the top left. The marker covers the first 12 pixels
    // each way, and the probe at (3, 3) lies inside it.
    rect.anchor_min = rect.anchor_max = rect.pivot = Vector2(0.0f, 1.0f);
    rect.size_delta = Vector2(12.0f);
    Image& image = marker.AddComponent<Image>();
    image.color = Color(1, 0, 0, 1);

    // The process id keeps test processes that run at the same time from sharing a file.
    const auto shot = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_kestro_ui_screen.png");
    // Asked for before the step, which draws the frame and writes the file that is read next.
    render.RequestScreenshot(shot.string());
    world.Step(1.0f / 60.0f);
    Picture picture = LoadPng(shot.string());
    EXPECT_TRUE(IsRed(ColorAt(picture, 3, 3)));
    EXPECT_FALSE(IsRed(ColorAt(picture, kFrameWidth - 3, kFrameHeight - 3)));
    EXPECT_FALSE(IsRed(CenterColor(picture)));

    // The layer follows the UI: a hidden image is gone from the next frame.
    image.SetEnabled(false);
    render.RequestScreenshot(shot.string());
    world.Step(1.0f / 60.0f);
    picture = LoadPng(shot.string());
    std::filesystem::remove(shot);
    EXPECT_FALSE(IsRed(ColorAt(picture, 3, 3)));
}

}  // namespace
}  // namespace engine::testing
