// UI widgets reach the screen: a canvas with an image, laid out by the UI module,
// drawn by the render service through the bridge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/ui_render_bridge.h"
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
#include "player/input_actions.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// The limits are loose so that small shifts in the rendered colour don't matter. The marker's (1,
// 0, 0) passes, while the camera's blue (0, 0, 1) fails on the red channel alone.
bool IsRed(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

class UiRenderBridgeTest : public RenderTest {};

TEST_F(UiRenderBridgeTest, AnImageAnchoredTopLeftIsDrawnThereOverTheScene) {
    World world;
    world.AddService(std::make_unique<RenderRegistry>());
    auto& input = world.AddService(std::make_unique<InputService>(world, kestro::InputActionTable()));
    world.AddService(std::make_unique<UiService>(input));
    // Input and Screen are given the frame's own size, so layout and picture share the same
    // pixels.
    input.SetScreenSize(Vector2(kFrameWidth, kFrameHeight));
    Screen::SetSize(kFrameWidth, kFrameHeight);
    auto& render = world.AddService(std::make_unique<RenderService>(world, *window_, *renderer_));
    app::ConnectUiToRenderer(world, render);

    SceneObject& camera_object = world.CreateObject("Camera");
    camera_object.SetTag("MainCamera");
    auto& camera = camera_object.AddComponent<Camera>();
    camera.SetClearMode(ClearMode::SolidColor);
    camera.background_color = Color(0, 0, 1, 1);

    SceneObject& canvas_object = world.CreateObject("Canvas");
    // With the reference resolution equal to the frame, one canvas unit is one pixel and the
    // marker's 12 units can be checked as 12 pixels.
    canvas_object.AddComponent<Canvas>().reference_resolution = Vector2(kFrameWidth, kFrameHeight);
    auto& canvas_rect = canvas_object.AddComponent<UiRect>();
    canvas_rect.anchor_min = Vector2(0.0f);
    canvas_rect.anchor_max = Vector2(1.0f);
    canvas_rect.size_delta = Vector2(0.0f);
    SceneObject& marker = world.CreateObject("Marker", &canvas_object.GetTransform());
    auto& rect = marker.AddComponent<UiRect>();
    // Anchor y runs upwards, so (0, 1) is the top left. With the pivot there too, the square hangs
    // inwards from the corner and covers the first 12 pixels each way.
    rect.anchor_min = rect.anchor_max = rect.pivot = Vector2(0.0f, 1.0f);
    rect.size_delta = Vector2(12.0f);
    marker.AddComponent<Image>().color = Color(1, 0, 0, 1);

    const auto shot = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_kestro_ui_bridge.png");
    // The request has to come before the step, because the frame drawn in that step is the one
    // saved and then loaded.
    render.RequestScreenshot(shot.string());
    world.Step(1.0f / 60.0f);
    const Picture picture = LoadPng(shot.string());
    std::filesystem::remove(shot);

    // Picture rows count from the top: (3, 3) lies well inside the 12-pixel square, while the
    // opposite corner and the centre must stay free of red.
    EXPECT_TRUE(IsRed(ColorAt(picture, 3, 3)));
    EXPECT_FALSE(IsRed(ColorAt(picture, kFrameWidth - 3, kFrameHeight - 3)));
    EXPECT_FALSE(IsRed(CenterColor(picture)));
    // The screen size is static and would otherwise carry over into later tests.
    Screen::Reset();
}

}  // namespace
}  // namespace engine::testing
