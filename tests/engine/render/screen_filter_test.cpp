// Screen filters over small fixture frames.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine::testing {
namespace {

// Frames hold plain pointers to the mesh and the material, so both are members that live through
// every Draw of the test.
class ScreenFilterTest : public RenderTest {
protected:
    std::shared_ptr<Mesh> box_ = MakeBox();
    Material white_{ShaderKind::Unlit};

    // A grey backdrop with a white box turned so it has slanted edges.
    FrameDescription Scene(std::vector<ScreenFilter> filters, float box_distance = 5.0f) {
        FrameDescription frame = SolidFrame(Color(0.25f, 0.25f, 0.25f, 1));
        // A fixed time gives animated filters the same phase in each draw, so pictures can be
        // compared byte for byte.
        frame.time = 0.37f;
        frame.items.push_back(
            {box_.get(), &white_,
             glm::translate(Matrix4(1.0f), Vector3(0, 0, box_distance)) * glm::mat4_cast(Euler(0, 0, 30)), 0});
        frame.cameras[0].filters = std::move(filters);
        return frame;
    }
};

TEST_F(ScreenFilterTest, BloodReddensTheFrame) {
    FrameDescription frame = SolidFrame(Color(0.5f, 0.5f, 0.5f, 1));
    frame.cameras[0].filters = {BloodFilter{true, 1.0f}};
    const Picture image = Draw(frame);
    // The centre and a corner are both tested, since the filter is uneven across the frame and
    // must still redden its weakest spot.
    for (const auto& [x, y] : {std::pair{image.width / 2, image.height / 2}, std::pair{0, 0}}) {
        const Color c = ColorAt(image, x, y);
        EXPECT_GT(c.r, 0.5f) << x << "," << y;
        EXPECT_LT(c.g, 0.5f) << x << "," << y;
        EXPECT_LT(c.b, 0.5f) << x << "," << y;
    }
    // Stronger towards the edges.
    EXPECT_GT(ColorAt(image, 0, 0).r - ColorAt(image, 0, 0).g, CenterColor(image).r - CenterColor(image).g);
}

TEST_F(ScreenFilterTest, NightVisionLookupTintsGreen) {
    FrameDescription frame = SolidFrame(Color(0.4f, 0.4f, 0.4f, 1));
    // Given no texture, the filter falls back on its own table, which turns grey strongly green.
    frame.cameras[0].filters = {ColorLookupFilter{}};
    const Color c = CenterColor(Draw(frame));
    EXPECT_GT(c.g, 0.6f);
    EXPECT_LT(c.r, c.g * 0.5f);
    EXPECT_LT(c.b, c.g * 0.5f);
}

TEST_F(ScreenFilterTest, IdentityLookupKeepsColours) {
    FrameDescription frame = SolidFrame(Color(0.8f, 0.4f, 0.2f, 1));
    // A table that maps each colour to itself, so a change beyond the small tolerance would mean
    // the lookup reads the wrong cell.
    auto identity = std::make_shared<Texture>(MakeIdentityLookup());
    // Clamped so that full or zero channels at the border of the table do not blend with the
    // opposite side.
    identity->SetWrap(TextureWrap::Clamp);
    frame.cameras[0].filters = {ColorLookupFilter{true, identity, 1.0f}};
    const Color c = CenterColor(Draw(frame));
    EXPECT_NEAR(c.r, 0.8f, 0.03f);
    EXPECT_NEAR(c.g, 0.4f, 0.03f);
    EXPECT_NEAR(c.b, 0.2f, 0.03f);
}

TEST_F(ScreenFilterTest, ColourFiltersMoveTheCentreAsExpected) {
    struct Case {
        const char* name;
        ScreenFilter filter;
        Color expected;  // centre of a 0.25 grey frame
    };
    // Worked from grey 0.25: brightness 0.25 x 2 = 0.5; contrast (0.25 - 0.5) x 2 + 0.5 = 0; one
    // stop of exposure doubles it to 0.5; a red tint keeps 0.25 in red and removes the rest; a
    // lift of 0.4 gives 0.25 + 0.4 x (1 - 0.25) = 0.55.
    const Case cases[] = {
        {"brightness", BrightnessContrastSaturationFilter{true, 2.0f, 1.0f, 1.0f}, Color(0.5f, 0.5f, 0.5f, 1)},
        {"contrast", BrightnessContrastSaturationFilter{true, 1.0f, 2.0f, 1.0f}, Color(0.0f, 0.0f, 0.0f, 1)},
        {"exposure", ColorGradingFilter{true, Color(0, 0, 0, 1), Color(1), 1.0f, Color(1)}, Color(0.5f, 0.5f, 0.5f, 1)},
        {"tint", ColorGradingFilter{true, Color(0, 0, 0, 1), Color(1), 0.0f, Color(1, 0, 0, 1)},
         Color(0.25f, 0.0f, 0.0f, 1)},
        {"lift", ColorGradingFilter{true, Color(0.4f, 0.4f, 0.4f, 1), Color(1), 0.0f, Color(1)},
         Color(0.55f, 0.55f, 0.55f, 1)},
    };
    for (const auto& c : cases) {
        FrameDescription frame = SolidFrame(Color(0.25f, 0.25f, 0.25f, 1));
        frame.cameras[0].filters = {c.filter};
        const Color got = CenterColor(Draw(frame));
        EXPECT_NEAR(got.r, c.expected.r, 0.02f) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 0.02f) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 0.02f) << c.name;
    }
}

TEST_F(ScreenFilterTest, SaturationZeroTurnsColoursGrey) {
    // Pure red starts with its channels as far apart as they can be. The checks ask for equal
    // channels and leave the grey level open.
    FrameDescription frame = SolidFrame(Color(1, 0, 0, 1));
    frame.cameras[0].filters = {BrightnessContrastSaturationFilter{true, 1.0f, 1.0f, 0.0f}};
    const Color c = CenterColor(Draw(frame));
    EXPECT_NEAR(c.r, c.g, 0.01f);
    EXPECT_NEAR(c.g, c.b, 0.01f);
}

// Every filter builds its shader on this driver and changes a frame with edges.
TEST_F(ScreenFilterTest, EachFilterChangesTheImage) {
    const Picture plain = Draw(Scene({}));
    HeightFogFilter fog;
    // Brings the end of the fog close to the box, which stands at distance 5, so the fog shows
    // clearly on it.
    fog.end_distance = 6.0f;
    const std::pair<const char*, ScreenFilter> cases[] = {
        {"aberration", ChromaticAberrationFilter{true, 3.0f}},
        {"earthquake", EarthquakeFilter{true, 3.0f, 0.05f, 0.05f}},
        {"drunk", DrunkFilter{true, 2.0f}},
        {"drops", WaterDropsFilter{true, 1.0f, 1.0f}},
        {"glow", GlowFilter{true, 0.5f, 1.0f, Color(1)}},
        {"sharpen", SharpenFilter{true, 1.0f}},
        {"bloom", BloomFilter{true, 0.5f, 1.0f, 1.0f}},
        {"antialias", AntialiasFilter{}},
        {"height fog", fog},
    };
    for (const auto& [name, filter] : cases) {
        // One differing byte is enough. This shows that the filter ran, not that its picture looks
        // right; other tests check colours.
        EXPECT_NE(Draw(Scene({filter})).pixels, plain.pixels) << name;
    }
}

TEST_F(ScreenFilterTest, GlowAndBloomBrightenAroundBrightParts) {
    for (const ScreenFilter& filter : {ScreenFilter(GlowFilter{true, 0.5f, 2.0f, Color(1)}),
                                       ScreenFilter(BloomFilter{true, 0.5f, 2.0f, 2.0f})}) {
        const Picture plain = Draw(Scene({}));
        const Picture lit = Draw(Scene({filter}));
        long plain_sum = 0, lit_sum = 0;
        // Pixels are four bytes each, so this adds up the red channel alone. That is enough, as
        // the scene and the glow are grey and white.
        for (size_t i = 0; i < plain.pixels.size(); i += 4) {
            plain_sum += plain.pixels[i];
            lit_sum += lit.pixels[i];
        }
        // The index printed on failure is the filter's place in the variant, which tells the two
        // cases apart.
        EXPECT_GT(lit_sum, plain_sum) << filter.index();
    }
}

TEST_F(ScreenFilterTest, DisabledAndTooCostlyFiltersAreSkipped) {
    const Picture plain = Draw(Scene({}));
    BloodFilter off;
    off.enabled = false;
    // A disabled filter must leave the very same bytes as no filter at all.
    EXPECT_EQ(Draw(Scene({off})).pixels, plain.pixels);

    // The lowest level drops costly filters. The next test is not affected, because SetUp sets the
    // quality again.
    renderer_->SetQuality(QualityForLevel(0, renderer_->Quality()));
    QualitySettings full_scale = renderer_->Quality();
    // The plain picture was drawn before the level changed. A reduced render scale would alter the
    // pixels by itself and spoil the comparison.
    full_scale.render_scale = 1.0f;
    renderer_->SetQuality(full_scale);
    EXPECT_EQ(Draw(Scene({BloomFilter{}})).pixels, plain.pixels);
    // A cheap filter still runs at this level, so the match above comes from the cost of bloom and
    // not from filters being off altogether.
    EXPECT_NE(Draw(Scene({BloodFilter{}})).pixels, plain.pixels);
}

TEST_F(ScreenFilterTest, FiltersStayInsideTheirCameraViewport) {
    FrameDescription frame = SolidFrame(Color(0.5f, 0.5f, 0.5f, 1));
    // The right half of the frame: of 96 columns, 48 to 95. Column 2 below lies outside it and
    // column 93 inside.
    frame.cameras[0].viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    // Two filters make the first one's result the input of the second, so both the step between
    // them and the final write must keep to the viewport.
    frame.cameras[0].filters = {BloodFilter{true, 1.5f}, BrightnessContrastSaturationFilter{}};
    const Picture image = Draw(frame);
    EXPECT_EQ(ColorAt(image, 2, image.height / 2), Color(0, 0, 0, 1));  // no camera there
    EXPECT_GT(ColorAt(image, image.width - 3, image.height / 2).r, 0.5f);
}

}  // namespace
}  // namespace engine::testing
