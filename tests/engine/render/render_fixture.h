#pragma once
// One offscreen window and renderer shared by the drawing tests (a GL context
// per test would be slow); each test describes a whole frame, so none leaks state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/window/window.h"

namespace engine::testing {

inline constexpr int kFrameWidth = 96;
inline constexpr int kFrameHeight = 64;

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Draws the frame and reads it back (rows from the top).
    Picture Draw(const FrameDescription& frame);
    static FrameDescription SolidFrame(const Color& background);
    static CameraView LookingForward(const Color& background = Color(0, 0, 0, 1));

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    static std::string skip_reason_;
};

// Pixel test helpers; y counts from the top like the picture.
Color ColorAt(const Picture& image, int x, int y);
Color CenterColor(const Picture& image);
int CountPixels(const Picture& image, bool (*predicate)(const Color&));

}  // namespace engine::testing
