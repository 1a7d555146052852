// Scenes built from components, drawn by the render service into the shared
// offscreen window, checked through the screenshot it saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/blood_on_screen.h"
#include "engine/render/lights/light_component.h"
#include "engine/render/lights/render_settings.h"
#include "engine/render/meshes/mesh_filter.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/particles/particle_service.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/render/quality/quality_control.h"
#include "engine/render/render_error.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_service.h"
#include "engine/render/window/window_loop.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// The limits leave room for shading, which darkens a lit red surface, but reject grey, white and
// the fog and background colours used here.
bool IsRed(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

// Builds a world with the services a drawn scene needs, on top of the shared window and renderer.
// Tests add objects, step the world and look at the saved picture.
class SceneRenderingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp returns from that function only. Without this check the lines
        // below would dereference a null window and renderer.
        if (IsSkipped()) return;
        // Render settings and quality are static and outlive the test's world, so they are reset
        // here and again in TearDown.
        RenderSettings::Reset();
        Quality::Reset();
        // Comes after the reset, which would otherwise put the default back. Waiting for the
        // display would only slow the tests.
        Quality::SetVsyncCount(0);
        // The registry goes in first because the render service refuses a world without one.
        world_.AddService(std::make_unique<RenderRegistry>());
        world_.AddService(std::make_unique<ParticleService>(world_));
        // The world owns the service; the pointer is valid as long as world_ is.
        service_ = &world_.AddService(std::make_unique<RenderService>(world_, *window_, *renderer_));
    }
    void TearDown() override {
        RenderSettings::Reset();
        Quality::Reset();
        // Removing a file that does not exist is no error, so tests that save no picture can share
        // this.
        std::filesystem::remove(shot_);
    }

    // Leaves the camera at the origin looking along +Z, so a box at a positive z is in front of
    // it. The world owns the camera behind the returned reference.
    Camera& AddCamera(const Color& background = Color(0, 0, 0, 1)) {
        SceneObject& object = world_.CreateObject("Camera");
        object.SetTag("MainCamera");
        auto& camera = object.AddComponent<Camera>();
        camera.SetClearMode(ClearMode::SolidColor);
        camera.background_color = background;
        camera.near_clip_plane = 0.1f;
        camera.far_clip_plane = 100.0f;
        return camera;
    }

    MeshRenderer& AddBox(const Vector3& position, const Color& color, float size = 1.0f) {
        SceneObject& object = world_.CreateObject("Box");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(Vector3(size));
        object.AddComponent<MeshFilter>().mesh = "Box";
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.color = color;
        return renderer;
    }

    void AddSun() {
        // Shines along +Z, onto the faces turned to a camera at the origin.
        auto& sun = world_.CreateObject("Sun").AddComponent<LightComponent>();
        sun.settings.type = LightKind::Directional;
    }

    // One frame through the service, read back from its screenshot.
    Picture StepAndCapture() {
        // The request must come before the step, since the frame drawn during that step is the one
        // saved.
        service_->RequestScreenshot(shot_.string());
        world_.Step(1.0f / 60.0f);
        return LoadPng(shot_.string());
    }

    // Destroyed after TearDown and before the static window and renderer, so the service never
    // outlives what it draws with.
    World world_;
    RenderService* service_ = nullptr;
    std::filesystem::path shot_ = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_kestro_scene_rendering_test.png");
};

TEST_F(SceneRenderingTest, LitRedBoxInFrontOfTheCameraIsRedAtTheCentre) {
    AddCamera();
    AddBox({0, 0, 5}, Color(1, 0, 0, 1));
    AddSun();
    const Picture image = StepAndCapture();
    EXPECT_TRUE(IsRed(CenterColor(image)));
    // The corner lies outside the box and keeps the exact background: the sun lights surfaces, not
    // the cleared area.
    EXPECT_EQ(ColorAt(image, 0, 0), Color(0, 0, 0, 1));
    EXPECT_EQ(service_->LastFrameStats().items_drawn, 1);
}

TEST_F(SceneRenderingTest, DisabledRendererOrInactiveObjectDrawsNothing) {
    AddCamera();
    MeshRenderer& renderer = AddBox({0, 0, 5}, Color(1, 0, 0, 1));
    AddSun();
    // The component and its object are switched off in turn, each alone enough to hide the box.
    // The last picture shows that both can be undone.
    renderer.SetEnabled(false);
    EXPECT_FALSE(IsRed(CenterColor(StepAndCapture())));
    renderer.SetEnabled(true);
    renderer.Object().SetActive(false);
    EXPECT_FALSE(IsRed(CenterColor(StepAndCapture())));
    renderer.Object().SetActive(true);
    EXPECT_TRUE(IsRed(CenterColor(StepAndCapture())));
}

TEST_F(SceneRenderingTest, BoxBeyondTheFogEndTakesTheFogColour) {
    AddCamera();
    // At distance 20 the box is well past the fog end of 10, so fog should replace its red
    // completely. The scale of 4 keeps it large enough to cover the centre.
    AddBox({0, 0, 20}, Color(1, 0, 0, 1), 4.0f);
    AddSun();
    RenderSettings::fog = true;
    RenderSettings::fog_color = Color(0, 1, 0, 1);
    RenderSettings::fog_start_distance = 1.0f;
    RenderSettings::fog_end_distance = 10.0f;
    const Color centre = CenterColor(StepAndCapture());
    EXPECT_LT(centre.r, 0.05f);
    EXPECT_GT(centre.g, 0.95f);
}

TEST_F(SceneRenderingTest, BloodFilterOnTheCameraReddensTheEdgesOnlyWhileEnabled) {
    // On a grey background red and green start equal, so a gap between them can come only from the
    // filter.
    Camera& camera = AddCamera(Color(0.5f, 0.5f, 0.5f, 1));
    auto& blood = camera.Object().AddComponent<BloodOnScreen>();
    blood.settings.amount = 1.5f;
    // Sampled one pixel in from the left, half way down, because the effect is strongest at the
    // edges.
    const Color edge = ColorAt(StepAndCapture(), 1, kFrameHeight / 2);
    EXPECT_GT(edge.r, edge.g + 0.2f);
    blood.SetEnabled(false);
    const Color plain = ColorAt(StepAndCapture(), 1, kFrameHeight / 2);
    EXPECT_NEAR(plain.r, plain.g, 0.02f);
}

// A marker up and to the right; a negative orthographic size shows it down and to the left.
TEST_F(SceneRenderingTest, NegativeOrthographicSizeMirrorsBothAxes) {
    Camera& camera = AddCamera();
    camera.orthographic = true;
    AddBox({3, 1.5f, 5}, Color(1, 0, 0, 1));
    AddSun();
    struct Case {
        float size;
        bool right, top;
    };
    for (const Case& c : {Case{5.0f, true, true}, Case{-5.0f, false, false}}) {
        camera.orthographic_size = c.size;
        const Picture image = StepAndCapture();
        // Sums the positions of the red pixels; divided by their number they give the marker's
        // centre, which is enough to tell the half of the picture it is in.
        int red_x = 0, red_y = 0, red = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (IsRed(ColorAt(image, x, y))) red_x += x, red_y += y, ++red;
        // Also keeps the divisions below from dividing by zero when the marker is out of view.
        ASSERT_GT(red, 0) << "size " << c.size;
        EXPECT_EQ(red_x / red > image.width / 2, c.right) << "size " << c.size;
        EXPECT_EQ(red_y / red < image.height / 2, c.top) << "size " << c.size;  // image rows run from the top
    }
}

// Without a UI service the 2D layer keeps what was written into it.
TEST_F(SceneRenderingTest, LayerImageAtTheTopRightCorner) {
    AddCamera();
    UiImage marker;
    // Layer coordinates have y going up from the bottom, while picture rows go down from the top.
    // The rectangle from (86, 54) to (96, 64) therefore covers the picture's first ten rows at the
    // right.
    marker.rect = {Vector2(kFrameWidth - 10, kFrameHeight - 10), Vector2(kFrameWidth, kFrameHeight)};
    marker.color = Color(1, 0, 0, 1);
    service_->Layer2D().items.push_back(marker);
    const Picture image = StepAndCapture();
    EXPECT_TRUE(IsRed(ColorAt(image, kFrameWidth - 2, 1)));
    // The opposite corner would be red if either axis pair were turned round.
    EXPECT_FALSE(IsRed(ColorAt(image, 1, kFrameHeight - 2)));
    EXPECT_FALSE(IsRed(CenterColor(image)));
}

TEST_F(SceneRenderingTest, ParticlesAdvanceOnGameTimeOnly) {
    AddCamera();
    SceneObject& object = world_.CreateObject("Sparks");
    object.GetTransform().SetPosition({0, 0, 5});
    auto& sparks = object.AddComponent<ParticleSystemComponent>();
    sparks.emission_rate = 120.0f;
    // The world still takes real steps of 1/60 s, but at scale 0 game time stands still and
    // nothing may be emitted.
    world_.GetTime().time_scale = 0.0f;
    for (int i = 0; i < 5; ++i) world_.Step(1.0f / 60.0f);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    world_.GetTime().time_scale = 1.0f;
    // At 120 per second each step of 1/60 s is worth two particles, so five steps leave no doubt
    // that some exist.
    for (int i = 0; i < 5; ++i) world_.Step(1.0f / 60.0f);
    EXPECT_GT(sparks.ParticleCount(), 0);
    EXPECT_GT(service_->LastFrameStats().particles_drawn, 0);
}

TEST_F(SceneRenderingTest, QualityChangesReachTheRendererOnTheNextFrame) {
    AddCamera();
    Quality::SetLevel(1);
    Quality::SetRenderScale(0.6f);
    // Quality is held in statics that the renderer does not see until the service passes them on
    // during a frame. Both values must arrive, so setting the scale must not disturb the level.
    world_.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer_->Quality().level, 1);
    EXPECT_FLOAT_EQ(renderer_->Quality().render_scale, 0.6f);
}

TEST_F(SceneRenderingTest, ScreenshotThatCannotBeWrittenIsLoggedWithItsPath) {
    AddCamera();
    // Must exist before the step, because the error is logged while the frame is being finished.
    LogCapture log;
    const std::string path = "/nonexistent-folder/shot.png";
    service_->RequestScreenshot(path);
    world_.Step(1.0f / 60.0f);
    // The text after the prefix is the reason for the failure, which may differ between systems.
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Error, "Screenshot " + path + " was not saved: "));
    EXPECT_EQ(service_->ScreenshotError(), log.Entries().back().text);
    // A failed request is dropped rather than tried again on each later frame.
    EXPECT_FALSE(service_->ScreenshotPending());
}

TEST_F(SceneRenderingTest, AWorldWithoutARenderRegistryIsRefused) {
    World bare;
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_THROW((RenderService{bare, *window_, *renderer_}), RenderError);
}

TEST_F(SceneRenderingTest, WindowLoopSavesTheFrameAtTheAskedGameTimeAndStops) {
    AddCamera(Color(0, 0, 1, 1));
    WindowLoopOptions options;
    options.screenshot_path = shot_.string();
    options.screenshot_at = 0.05;
    WindowLoop loop(world_, *window_, *renderer_, options);
    int frames = 0;
    loop.Run([&](float dt) {
        world_.Step(dt);
        // Returning true asks for another frame. The limit of 1000 ends the test even if the loop
        // never stops by itself, and the check below then fails.
        return ++frames < 1000;
    });
    EXPECT_LT(frames, 1000);
    EXPECT_GE(world_.GetTime().time, 0.05);
    // The picture is taken at the first frame at or past 0.05 s, so game time can overshoot by at
    // most one frame, whose length is capped.
    EXPECT_LT(world_.GetTime().time, 0.05 + kMaxFrameSeconds + 1e-6);
    EXPECT_GT(CenterColor(LoadPng(shot_.string())).b, 0.9f);
}

}  // namespace
}  // namespace engine::testing
