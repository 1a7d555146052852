/*
 * Makes one window and one renderer the first time a drawing suite starts and keeps them in
 * statics for the suites that follow; if that fails, tests are skipped with the reason. SetUp puts
 * the quality back before each test. A test then describes a frame, Draw renders it and reads it
 * back, and the free helpers turn its bytes into colours from 0 to 1.
 */
#include "render_fixture.h"

#include "engine/render/render_error.h"

namespace engine::testing {

std::unique_ptr<Window> RenderTest::window_;
std::unique_ptr<Renderer> RenderTest::renderer_;
std::string RenderTest::skip_reason_;

void RenderTest::SetUpTestSuite() {
    // Runs once per suite. A window or a recorded reason means the matter is settled, so a failed
    // start is not tried again.
    if (window_ || !skip_reason_.empty()) return;
    try {
        WindowSettings settings;
        settings.width = kFrameWidth;
        settings.height = kFrameHeight;
        settings.resizable = false;
        settings.vsync = false;
        window_ = std::make_unique<Window>(settings);
        renderer_ = std::make_unique<Renderer>(*window_);
    } catch (const RenderError& error) {
        skip_reason_ = std::string("no GL context could be made: ") + error.what();
        // The renderer was built on the window, so it goes first.
        renderer_.reset();
        window_.reset();
    }
}

// The window lives for the whole test program: suites share it.
void RenderTest::TearDownTestSuite() {}

void RenderTest::SetUp() {
    // The skip returns from this function alone; a derived SetUp must check IsSkipped() before it
    // uses the window.
    if (!skip_reason_.empty()) GTEST_SKIP() << skip_reason_;
    // The renderer is shared, so a quality level set by an earlier test would otherwise carry
    // over.
    QualitySettings quality = QualityForLevel(3);
    quality.vsync = false;
    renderer_->SetQuality(quality);
}

Picture RenderTest::Draw(const FrameDescription& frame) {
    renderer_->DrawFrame(frame);
    // Read before Present, because the back buffer's content is undefined after a swap.
    Picture image = window_->ReadPixels();
    window_->Present();
    return image;
}

CameraView RenderTest::LookingForward(const Color& background) {
    CameraView camera;
    camera.clear_mode = ClearMode::SolidColor;
    camera.background = background;
    camera.near_clip = 0.1f;
    camera.far_clip = 100.0f;
    return camera;
}

FrameDescription RenderTest::SolidFrame(const Color& background) {
    FrameDescription frame;
    frame.cameras.push_back(LookingForward(background));
    return frame;
}

Color ColorAt(const Picture& image, int x, int y) {
    const Rgba8 p = image.At(x, y);
    return Color(p.r, p.g, p.b, p.a) / 255.0f;
}

Color CenterColor(const Picture& image) { return ColorAt(image, image.width / 2, image.height / 2); }

int CountPixels(const Picture& image, bool (*predicate)(const Color&)) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += predicate(ColorAt(image, x, y)) ? 1 : 0;
    }
    return count;
}

}  // namespace engine::testing
