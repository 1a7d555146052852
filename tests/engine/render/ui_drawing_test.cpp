// The UI pass: placement in screen pixels, fills and text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/render/render_error.h"
#include "engine/render/ui2d/font.h"
#include "render_fixture.h"
#include "support/temp_folder.h"

namespace engine::testing {
namespace {

// A square at `corner` of the frame (0..1 on each axis, (0, 0) bottom left).
UiImage Square(const Vector2& corner, const Color& color, float size = 20.0f) {
    UiImage image;
    // The corner scales the room left over, frame size minus square size, so the square stays
    // inside the frame. With size 20, (0, 1) puts its lower left at (0, kFrameHeight - 20), flush
    // with the top.
    const Vector2 min = corner * (Vector2(kFrameWidth, kFrameHeight) - Vector2(size));
    image.rect = {min, min + Vector2(size)};
    image.color = color;
    return image;
}

const ScreenRect kWholeFrame{Vector2(0.0f), Vector2(kFrameWidth, kFrameHeight)};

class UiDrawingTest : public RenderTest {
protected:
    FrameDescription Ui(std::vector<UiItem> items) {
        // The background is opaque black, so any other colour in the picture comes from the UI
        // items.
        FrameDescription frame = SolidFrame(Color(0, 0, 0, 1));
        frame.ui.items = std::move(items);
        return frame;
    }
};

TEST_F(UiDrawingTest, ImageAnchoredTopLeftIsDrawnThere) {
    // UI rectangles count y from the bottom, pictures count rows from the top. The 20-pixel square
    // therefore covers rows and columns 0 to 19: (18, 18) is inside, (22, 22) outside.
    const Picture image = Draw(Ui({Square({0, 1}, Color(0, 1, 0, 1))}));
    EXPECT_EQ(ColorAt(image, 1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(ColorAt(image, 18, 18), Color(0, 1, 0, 1));
    EXPECT_EQ(ColorAt(image, 22, 22), Color(0, 0, 0, 1));
    EXPECT_EQ(ColorAt(image, image.width - 2, image.height - 2), Color(0, 0, 0, 1));
}

TEST_F(UiDrawingTest, ImageAlphaBlendsOverTheScene) {
    const Picture image = Draw(Ui({Square({0.5f, 0.5f}, Color(1, 1, 1, 0.5f))}));
    // White at alpha 0.5 over black gives 0.5; the tolerance leaves room for rounding to stored
    // pixel values.
    EXPECT_NEAR(CenterColor(image).r, 0.5f, 0.02f);
}

TEST_F(UiDrawingTest, FillAmountsCutTheImage) {
    struct Case {
        FillMethod method;
        Vector2 kept, cut;  // points inside the 40x40 square, pixels from its bottom left
    };
    const Case cases[] = {
        {FillMethod::Horizontal, {5, 20}, {35, 20}},
        {FillMethod::Vertical, {20, 5}, {20, 35}},
        // A quarter turn clockwise from the top keeps the top right quarter.
        {FillMethod::Radial, {30, 30}, {10, 30}},
    };
    for (const auto& c : cases) {
        UiImage square = Square({0, 0}, Color(1, 1, 1, 1), 40.0f);
        square.fill = c.method;
        // Half of the 40-pixel square keeps its first 20 pixels, so 5 is kept and 35 is cut. The
        // radial case keeps a quarter turn around the centre (20, 20), and (30, 30) lies up and to
        // the right of it.
        square.fill_amount = c.method == FillMethod::Radial ? 0.25f : 0.5f;
        const Picture image = Draw(Ui({square}));
        // Turns a point measured up from the bottom into a picture row: y = 5 becomes row height -
        // 6.
        auto at = [&](Vector2 p) { return ColorAt(image, static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y)); };
        EXPECT_EQ(at(c.kept), Color(1, 1, 1, 1)) << static_cast<int>(c.method);
        EXPECT_EQ(at(c.cut), Color(0, 0, 0, 1)) << static_cast<int>(c.method);
    }
}

TEST_F(UiDrawingTest, TextDrawsPixelsInItsColour) {
    UiText text;
    text.rect = kWholeFrame;
    text.text = "Hello";
    text.font_size = 20.0f;
    text.color = Color(1, 1, 0, 1);
    text.alignment = TextAlignment::MiddleCenter;
    const Picture image = Draw(Ui({text}));
    const int yellow = CountPixels(image, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b < 0.1f; });
    // Soft glyph edges are dark yellow over black, with red equal to green and no blue, so they
    // count neither as yellow nor as other.
    const int other = CountPixels(image, [](const Color& c) { return c.b > 0.1f || std::abs(c.r - c.g) > 0.1f; });
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(other, 0);
}

TEST_F(UiDrawingTest, TextAlignmentMovesTheInk) {
    // Where the ink sits for each alignment, as the mean x / y (from the top) of lit pixels.
    auto ink_center = [&](TextAlignment alignment) {
        UiText text;
        text.rect = kWholeFrame;
        text.text = "ab";
        text.font_size = 14.0f;
        text.alignment = alignment;
        const Picture image = Draw(Ui({text}));
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y).r > 128) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        }
        // The guard avoids dividing by zero when no pixel is lit.
        return n > 0 ? Vector2(sx / n, sy / n) : Vector2(-1);
    };
    const Vector2 top_left = ink_center(TextAlignment::UpperLeft);
    const Vector2 centered = ink_center(TextAlignment::MiddleCenter);
    const Vector2 bottom_right = ink_center(TextAlignment::LowerRight);
    EXPECT_LT(top_left.x, 15);
    EXPECT_LT(top_left.y, 15);
    EXPECT_NEAR(centered.x, kFrameWidth / 2.0f, 4);
    EXPECT_NEAR(centered.y, kFrameHeight / 2.0f, 5);
    EXPECT_GT(bottom_right.x, kFrameWidth - 15);
    EXPECT_GT(bottom_right.y, kFrameHeight - 15);
}

TEST_F(UiDrawingTest, ADrawStoppedByAnUnusableFontLeavesNothingForTheNext) {
    ::setenv("KESTRO_FONT", "/nowhere/font.ttf", 1);
    Renderer fresh(*window_);  // its default font is not loaded yet
    UiText text;
    text.text = "x";
    // The green square comes before the text in the list, so it is the item that could leak into
    // the next frame when the font fails.
    EXPECT_THROW(fresh.DrawFrame(Ui({Square({0, 1}, Color(0, 1, 0, 1)), text})), RenderError);
    ::unsetenv("KESTRO_FONT");
    fresh.DrawFrame(Ui({Square({0, 0}, Color(0, 0, 1, 1))}));
    const Picture image = window_->ReadPixels();
    window_->Present();
    // Lower left holds the new blue square; the upper left corner, where the green one would show,
    // must be background.
    EXPECT_EQ(ColorAt(image, 1, image.height - 2), Color(0, 0, 1, 1));
    EXPECT_EQ(ColorAt(image, 1, 1), Color(0, 0, 0, 1));
}

TEST(FontTest, DefaultFontCoversLatinArabicFormsAndPersianDigits) {
    std::shared_ptr<Font> font;
    try {
        font = Font::LoadDefault();
    } catch (const RenderError& error) {
        // FAIL returns from the test, so the null font is not used below.
        FAIL() << error.what();
    }
    // A sample from each group: basic and accented Latin, Arabic presentation forms including the
    // lam-alef ligature, and the first and last Persian digits.
    for (char32_t c : {U'A', U'z', U'\u00E9', U'\uFB56', U'\uFE8D', U'\uFEFB', U'\u06F0', U'\u06F9'}) {
        EXPECT_TRUE(font->HasGlyph(c)) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(FontTest, MissingOverrideFontIsAClearError) {
    ::setenv("KESTRO_FONT", "/nowhere/font.ttf", 1);
    try {
        Font::LocateDefault();
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        // The whole text is compared, so the message must name both the variable and the path.
        EXPECT_STREQ(error.what(), "KESTRO_FONT names '/nowhere/font.ttf', which is not a file");
    }
    ::unsetenv("KESTRO_FONT");
    EXPECT_THROW(Font(__FILE__), RenderError);  // not a font
}

TEST(FontTest, EmptyOrCutOffFontFilesAreRefused) {
    const std::string good = Font::LocateDefault();
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::testing::TempFolder folder;
    // The sizes run from an empty file to nine tenths of a good one. The longer cuts keep the
    // front of the file intact, so the loss shows only further in.
    for (size_t size : {size_t{0}, size_t{4}, size_t{12}, size_t{200}, bytes.size() / 2, bytes.size() * 9 / 10}) {
        const auto path = folder / ("cut" + std::to_string(size) + ".ttf");
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Font opens it.
        std::ofstream(path, std::ios::binary) << bytes.substr(0, size);
        EXPECT_THROW(Font(path.string()), RenderError) << size;
    }
}

TEST(FontTest, DecodesUtf8AndReplacesBadBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xDB\xB0"), std::u32string(U"a\u00E9\u06F0"));
    // These bytes differ from the UTF-8 byte order mark, EF BB BF, only in the last one, and must
    // decode as a character.
    EXPECT_EQ(DecodeUtf8("\xEF\xBB\xBB"), std::u32string(U"\uFEFB"));
    // FF can never occur in UTF-8 and becomes one replacement mark. The sequence cut off after E2
    // 82 gives two, one for each byte.
    EXPECT_EQ(DecodeUtf8("x\xFFy\xE2\x82"), std::u32string(U"x\uFFFDy\uFFFD\uFFFD"));
}

}  // namespace
}  // namespace engine::testing
