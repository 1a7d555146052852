// Small fixture frames drawn offscreen and checked by pixel properties.
#include <gtest/gtest.h>
#include <unistd.h>
#include <imgui.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/video/video.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

Light SunAlongForward() {
    Light sun;
    sun.type = LightKind::Directional;
    sun.rotation = kIdentityRotation;  // shines along +Z, onto faces turned to the camera
    sun.intensity = 1.0f;
    return sun;
}

// The matrix scales first and moves second, so a scaled box keeps its centre at the given
// position.
Matrix4 At(const Vector3& position, float scale = 1.0f) {
    return glm::scale(glm::translate(Matrix4(1.0f), position), Vector3(scale));
}

// Holds the mesh and materials that the tests share. Frame items take them as raw pointers, so
// they are members that outlive the Draw calls in a test.
class FrameDrawingTest : public RenderTest {
protected:
    std::shared_ptr<Mesh> box_ = MakeBox();
    Material red_lit_{ShaderKind::Lit};
    Material white_unlit_{ShaderKind::Unlit};

    void SetUp() override {
        // An override replaces the base version, so the base fixture's own setup has to be called
        // here.
        RenderTest::SetUp();
        red_lit_.SetMainColor(Color(1, 0, 0, 1));
    }
};

TEST_F(FrameDrawingTest, LitRedBoxIsRedAtTheCentreAndClearColourAtTheCorner) {
    FrameDescription frame = SolidFrame(Color(0, 0, 1, 1));
    // With black ambient, the red at the centre can come from the sun alone.
    frame.environment.ambient = Color(0, 0, 0, 1);
    frame.lights.push_back(SunAlongForward());
    // An item is a mesh, a material, a world matrix and a layer. Five units away, the box covers
    // the centre and leaves the corners to the clear colour.
    frame.items.push_back({box_.get(), &red_lit_, At({0, 0, 5}), 0});
    const Picture image = Draw(frame);

    const Color center = CenterColor(image);
    EXPECT_GT(center.r, 0.9f);
    EXPECT_LT(center.g, 0.05f);
    EXPECT_LT(center.b, 0.05f);
    EXPECT_EQ(ColorAt(image, 0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(ColorAt(image, image.width - 1, image.height - 1), Color(0, 0, 1, 1));
}

TEST_F(FrameDrawingTest, FaceTurnedAwayFromTheLightGetsOnlyAmbient) {
    FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
    frame.environment.ambient = Color(0.2f, 0.2f, 0.2f, 1);
    Light backlight = SunAlongForward();
    // The face seen by the camera points along -Z, the same way this light travels, so it gets no
    // direct light. What is left is red 1 times ambient 0.2.
    backlight.rotation = Euler(0, 180, 0);  // shines towards the camera
    frame.lights.push_back(backlight);
    frame.items.push_back({box_.get(), &red_lit_, At({0, 0, 5}), 0});
    EXPECT_NEAR(CenterColor(Draw(frame)).r, 0.2f, 0.02f);
}

TEST_F(FrameDrawingTest, PointLightReachesOnlyWithinItsRange) {
    for (const auto& [range, lit] : {std::pair{10.0f, true}, std::pair{1.0f, false}}) {
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        frame.environment.ambient = Color(0, 0, 0, 1);
        Light bulb;
        bulb.type = LightKind::Point;
        // The box centre is 3 units from the bulb, and the near face of a unit box is 2.5 away. A
        // range of 10 reaches it and a range of 1 does not.
        bulb.position = {0, 0, 2};
        bulb.range = range;
        frame.lights.push_back(bulb);
        frame.items.push_back({box_.get(), &red_lit_, At({0, 0, 5}), 0});
        const float red = CenterColor(Draw(frame)).r;
        if (lit) {
            EXPECT_GT(red, 0.3f) << "range " << range;
        } else {
            EXPECT_LT(red, 0.01f) << "range " << range;
        }
    }
}

TEST_F(FrameDrawingTest, LinearFogGivesFarObjectsTheFogColour) {
    const Color fog_color(0, 0, 1, 1);
    for (const auto& [distance, expect_fog] : {std::pair{3.0f, false}, std::pair{80.0f, true}}) {
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        // The fields are the switch, the colour, and the start and end distance. The box at 3 has
        // its near face at 2.55, about 5% fog, so it stays mostly white. The one at 80 is scaled
        // by 24, so its near face is at 68, past the end at 50, and shows pure fog colour.
        frame.environment.fog = {true, fog_color, 0.0f, 50.0f};
        // Far boxes are scaled so they still cover the centre pixel.
        frame.items.push_back({box_.get(), &white_unlit_, At({0, 0, distance}, distance * 0.3f), 0});
        const Color center = CenterColor(Draw(frame));
        if (expect_fog) {
            EXPECT_LT(center.r, 0.02f) << "at " << distance;
            EXPECT_GT(center.b, 0.98f) << "at " << distance;
        } else {
            EXPECT_GT(center.r, 0.85f) << "at " << distance;
        }
    }
}

TEST_F(FrameDrawingTest, EmissionIsAddedOnlyWithTheKeyword) {
    Material glowing(ShaderKind::Unlit);
    glowing.SetMainColor(Color(0, 0, 0, 1));
    glowing.SetEmissionColor(Color(0, 1, 0, 1));
    // The order matters: the keyword is switched on for the shared material and stays on, so the
    // case without it has to run first.
    for (bool keyword : {false, true}) {
        if (keyword) glowing.EnableKeyword(kEmissionKeyword);
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        frame.items.push_back({box_.get(), &glowing, At({0, 0, 5}), 0});
        EXPECT_NEAR(CenterColor(Draw(frame)).g, keyword ? 1.0f : 0.0f, 0.01f) << "keyword " << keyword;
    }
}

TEST_F(FrameDrawingTest, NegativeOrthographicSizeMirrorsBothAxes) {
    for (const float size : {5.0f, -5.0f}) {
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        // With a half height of 5 and an aspect of 1.5 the view is 7.5 units wide to each side, so
        // the marker at (-4, 3) fits inside it.
        frame.cameras[0].orthographic = true;
        frame.cameras[0].orthographic_size = size;
        // A marker to the left and above the centre.
        frame.items.push_back({box_.get(), &white_unlit_, At({-4, 3, 5}), 0});
        const Picture image = Draw(frame);
        const int left = image.width / 4, right = image.width * 3 / 4;
        const int top = image.height / 4, bottom = image.height * 3 / 4;
        // Screen x = w/2 + (-4 / (5 * aspect)) * w/2; marker spans about one unit.
        const int marker_x = static_cast<int>(image.width / 2.0f * (1.0f - 4.0f / (5.0f * 1.5f)));
        // Picture rows count down from the top, so y = 3 of 5 lands at 0.4 of half the height. The
        // same step across gives about 0.47 of half the width.
        const int marker_y = static_cast<int>(image.height / 2.0f * (1.0f - 3.0f / 5.0f));
        const bool mirrored = size < 0.0f;
        // Mirroring both axes is the same as counting the pixel from the opposite edge.
        const int x = mirrored ? image.width - 1 - marker_x : marker_x;
        const int y = mirrored ? image.height - 1 - marker_y : marker_y;
        EXPECT_GT(ColorAt(image, x, y).r, 0.9f) << "size " << size;
        // Samples the quadrant opposite the marker, which must stay black. This catches a marker
        // drawn in both places or a picture that is white all over.
        EXPECT_LT(ColorAt(image, mirrored ? left : right, mirrored ? top : bottom).r, 0.1f) << "size " << size;
    }
}

TEST_F(FrameDrawingTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    FrameDescription frame;
    CameraView overlay = LookingForward(Color(0, 0, 1, 1));
    overlay.depth = 1.0f;
    // Right half of the picture, at full height.
    overlay.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    CameraView base = LookingForward(Color(0, 1, 0, 1));
    base.depth = 0.0f;
    // If the cameras drew in list order, the full-screen green base would come last and cover the
    // blue half.
    frame.cameras = {overlay, base};  // listed out of order on purpose
    const Picture image = Draw(frame);
    EXPECT_EQ(ColorAt(image, 2, image.height / 2), Color(0, 1, 0, 1));
    EXPECT_EQ(ColorAt(image, image.width - 3, image.height / 2), Color(0, 0, 1, 1));
}

TEST_F(FrameDrawingTest, DepthOnlyCameraDrawsItsItemsOverTheCameraBelow) {
    FrameDescription frame = SolidFrame(Color(0, 1, 0, 1));
    CameraView top = LookingForward();
    // Clears depth and keeps the colours below, so the corner stays green while the box is drawn
    // at the centre.
    top.clear_mode = ClearMode::DepthOnly;
    top.depth = 1.0f;
    // The two masks share no layer: this camera draws layer 5 and the base camera draws layer 0.
    // The box is on layer 5, so it can come from this camera alone.
    top.culling_mask = 1u << 5;
    top.position = {0, 0, -100};  // would be too far to see the box if it did not draw its own
    frame.cameras.push_back(top);
    frame.cameras[0].culling_mask = 1u;
    // The box is 5 units in front of the upper camera and behind the base camera, which looks
    // along +Z from the origin.
    frame.items.push_back({box_.get(), &white_unlit_, At({0, 0, -95}), 5});
    const Picture image = Draw(frame);
    EXPECT_EQ(ColorAt(image, 0, 0), Color(0, 1, 0, 1));
    EXPECT_GT(CenterColor(image).r, 0.9f);
}

TEST_F(FrameDrawingTest, LayerCullDistanceHidesFarItemsOnThatLayerOnly) {
    for (const int layer : {0, 3}) {
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        frame.cameras[0].layer_cull_distances[3] = 10.0f;
        // The near face is at 18, still beyond the limit of 10 for layer 3. On layer 0 the same
        // box is held to the camera's far clip and is drawn.
        frame.items.push_back({box_.get(), &white_unlit_, At({0, 0, 20}, 4.0f), layer});
        const float red = CenterColor(Draw(frame)).r;
        EXPECT_NEAR(red, layer == 3 ? 0.0f : 1.0f, 0.01f) << "layer " << layer;
        EXPECT_EQ(renderer_->LastFrameStats().items_culled, layer == 3 ? 1 : 0);
    }
}

TEST_F(FrameDrawingTest, FarClipNotBeyondNearWarnsOnceAndDrawsNothing) {
    FrameDescription frame = SolidFrame(Color(1, 1, 1, 1));
    frame.cameras[0].name = "Broken";
    frame.cameras[0].near_clip = 5.0f;
    // Near and far are equal, so there is no depth range left to project into.
    frame.cameras[0].far_clip = 5.0f;
    // The capture has to exist before the first Draw, which is the one that logs the warning.
    LogCapture log;
    const Picture first = Draw(frame);
    Draw(frame);
    // Two frames were drawn with the same bad camera, and the warning must come once and not with
    // every frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Camera 'Broken': far clip 5"));
    // The clear colour was white, so opaque black shows that the refused camera did not even clear
    // its viewport.
    EXPECT_EQ(CenterColor(first), Color(0, 0, 0, 1));
    EXPECT_EQ(renderer_->LastFrameStats().cameras_drawn, 0);
}

TEST_F(FrameDrawingTest, SkyboxClearDrawsTheGradient) {
    FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
    frame.cameras[0].clear_mode = ClearMode::Skybox;
    frame.cameras[0].rotation = Euler(-80, 0, 0);  // looking almost straight up
    // Clouds are switched off so that they cannot tint the colour that is measured.
    frame.environment.sky.cloud_quality = 0;
    frame.environment.sky.top_color = Color(1, 0, 0, 1);
    frame.environment.sky.horizon_color = Color(0, 1, 0, 1);
    const Color overhead = CenterColor(Draw(frame));
    // Near the zenith the gradient is mostly top colour, with a small share of the green horizon
    // still allowed.
    EXPECT_GT(overhead.r, 0.8f);
    EXPECT_LT(overhead.g, 0.3f);
}

TEST_F(FrameDrawingTest, CloudQualityChangesTheSky) {
    // The two pictures differ in cloud quality alone, so a difference in pixels has to come from
    // the clouds. High cover makes sure that there is something to see.
    auto sky_with = [&](int quality) {
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        frame.cameras[0].clear_mode = ClearMode::Skybox;
        frame.cameras[0].rotation = Euler(-60, 0, 0);
        frame.environment.sky.cloud_quality = quality;
        frame.environment.sky.cloud_cover = 0.8f;
        return Draw(frame).pixels;
    };
    EXPECT_NE(sky_with(0), sky_with(2));
}

TEST_F(FrameDrawingTest, NightSkyDrawsTheMoonWhereItIsAndStarsOnlyWhenAsked) {
    auto night = [&](float stars, float moon_size) {
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        frame.cameras[0].clear_mode = ClearMode::Skybox;
        frame.cameras[0].rotation = Euler(-60, 0, 0);
        frame.environment.sky.cloud_quality = 0;
        // With both ends of the gradient black and no clouds, a lit pixel can come from nothing
        // but the stars or the moon.
        frame.environment.sky.top_color = frame.environment.sky.horizon_color = Color(0, 0, 0, 1);
        frame.environment.sky.star_density = stars;
        frame.environment.sky.moon_size = moon_size;
        // Turns the forward axis with the camera, which puts the moon in the middle of the
        // picture.
        frame.environment.sky.moon_direction = frame.cameras[0].rotation * Vector3(0, 0, 1);
        return Draw(frame);
    };
    const auto lit = [](const Picture& picture) {
        int count = 0;
        // Pixels are four bytes each, and offset 2 is blue. Values of 40 or less out of 255 count
        // as dark.
        for (size_t i = 0; i < picture.pixels.size(); i += 4) count += picture.pixels[i + 2] > 40;  // blue
        return count;
    };
    // The bare black sky comes first: without it, the star count below would prove nothing.
    EXPECT_EQ(lit(night(0, 0)), 0);
    EXPECT_GT(lit(night(1, 0)), 0);
    EXPECT_GT(CenterColor(night(0, 5)).b, 0.9f);
}

TEST_F(FrameDrawingTest, RenderScaleStillFillsTheWindow) {
    // Works on a copy of the current settings, so the scale changes and the other values are
    // handed back as they were.
    QualitySettings quality = renderer_->Quality();
    quality.render_scale = 0.5f;
    renderer_->SetQuality(quality);
    FrameDescription frame = SolidFrame(Color(0, 0, 1, 1));
    frame.items.push_back({box_.get(), &white_unlit_, At({0, 0, 5}), 0});
    const Picture image = Draw(frame);
    EXPECT_GT(CenterColor(image).r, 0.9f);
    // The scene is drawn at half size and has to be stretched. A picture that filled just part of
    // the window would miss this far corner.
    EXPECT_EQ(ColorAt(image, image.width - 1, 0), Color(0, 0, 1, 1));
}

TEST_F(FrameDrawingTest, ParticlesDrawAsCameraFacingQuads) {
    ParticleSettings settings;
    // With no speed the particles stay at the emitter, which puts them on the centre pixel.
    settings.start_speed = 0.0f;
    settings.emission_rate = 100.0f;
    settings.start_size = 2.0f;
    // Equal start and end colours make the result independent of how old the particles are.
    settings.start_color = settings.end_color = Color(1, 1, 0, 1);
    ParticleSystem system(settings);
    system.position = {0, 0, 5};
    system.Play();
    // At 100 per second, 0.1 s gives about ten particles before the frame is drawn. The frame
    // keeps a pointer to the system, so it must live until Draw is done.
    system.Simulate(0.1f);
    FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
    frame.particles.push_back(&system);
    const Color center = CenterColor(Draw(frame));
    EXPECT_GT(center.r, 0.9f);
    EXPECT_GT(center.g, 0.9f);
    EXPECT_GT(renderer_->LastFrameStats().particles_drawn, 0);
}

TEST_F(FrameDrawingTest, VideoPlaysOntoItsCameraAndEnds) {
    auto clip = std::make_shared<VideoClip>();
    clip->length = 2.0f;
    // Two frames over 2 s show for 1 s each, red and then blue.
    clip->frames = {Texture::Solid(Color(1, 0, 0, 1)), Texture::Solid(Color(0, 0, 1, 1))};
    VideoPlayer player;
    int ended = 0;
    player.SetEndCallback([&] { ++ended; });
    // The second argument is the clock time at which the clip starts. Clip time is the later
    // Update time minus this 10.0, so 10.5 is 0.5 s in and shows the first frame.
    player.Play(clip, 10.0);
    FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
    frame.cameras[0].video = &player;

    player.Update(10.5);
    EXPECT_EQ(CenterColor(Draw(frame)), Color(1, 0, 0, 1));
    // 1.5 s into the clip is past the change at 1 s, so the second frame shows and the end has not
    // been reached.
    player.Update(11.5);
    EXPECT_EQ(CenterColor(Draw(frame)), Color(0, 0, 1, 1));
    EXPECT_EQ(ended, 0);
    player.Update(12.0);
    // The first update reaches the end at 2 s. This one goes further past it and must not run the
    // callback again.
    player.Update(12.5);
    EXPECT_EQ(ended, 1);
}

TEST_F(FrameDrawingTest, OverlayPanelsDrawOnTop) {
    FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
    const Picture plain = Draw(frame);
    // ImGui windows have to be built inside an ImGui frame, so the panel is given as a callback
    // for the renderer to run while it draws. The fixed position and size keep it inside the
    // picture.
    frame.overlay = [] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(60, 40));
        ImGui::Begin("Stats");
        ImGui::Text("fps");
        ImGui::End();
    };
    const Picture with_panel = Draw(frame);
    EXPECT_NE(plain.pixels, with_panel.pixels);
}

TEST_F(FrameDrawingTest, ScreenshotSavesTheDrawnFrame) {
    // The process id in the name keeps test processes running side by side from writing over each
    // other's file.
    const std::string path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_kestro_render_screenshot.png")).string();
    renderer_->DrawFrame(SolidFrame(Color(0, 1, 0, 1)));
    // Saved before Present, because a back buffer need not keep its contents once it has been
    // swapped.
    window_->SavePng(path);
    window_->Present();
    const Picture saved = LoadPng(path);
    EXPECT_EQ(saved.width, kFrameWidth);
    EXPECT_EQ(CenterColor(saved), Color(0, 1, 0, 1));
    std::filesystem::remove(path);
}

TEST_F(FrameDrawingTest, ResizeReportsTheNewDrawableSizeAndFramesFollow) {
    window_->Resize(120, 80);
    // The resize reaches the caller through the polled events, so the new drawable size is read
    // from there before the next frame is drawn.
    const WindowEvents events = window_->PollEvents();
    EXPECT_EQ(events.drawable_width, 120);
    EXPECT_EQ(events.drawable_height, 80);
    const Picture image = Draw(SolidFrame(Color(1, 0, 0, 1)));
    EXPECT_EQ(image.width, 120);
    // The offscreen driver keeps its first surface size, so look inside both sizes.
    EXPECT_EQ(ColorAt(image, kFrameWidth - 1, image.height - 1), Color(1, 0, 0, 1));
    // Puts the window back to the fixture's size and polls once more, so the resize is taken in
    // before the width is checked.
    window_->Resize(kFrameWidth, kFrameHeight);
    window_->PollEvents();
    EXPECT_EQ(window_->DrawableWidth(), kFrameWidth);
}

}  // namespace
}  // namespace engine::testing
