/*
 * Checks what UI graphics hand on for drawing: fades and bounds of single graphics first, then the
 * flat list that FillUiLayer builds from the canvas and touch panels. The test world has a canvas
 * scale of 2, so positions and font sizes given in canvas units come out doubled in the list.
 * Items are read by index, which makes their order part of the checks.
 */
#include <gtest/gtest.h>

#include "engine/input/touch_button.h"
#include "engine/input/touch_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_service.h"
#include "ui_test_world.h"

namespace engine {
namespace {

TEST(UiGraphicsTest, RealTimeCrossFadeRunsWhileTheGameIsPaused) {
    UiTestWorld t;
    Image& real = t.ImageElement("Marker", {0.0f, 0.0f}, {10.0f, 10.0f});
    Image& game = t.ImageElement("Flash", {0.0f, 0.0f}, {10.0f, 10.0f});
    t.world.GetTime().time_scale = 0.0f;
    // The last argument picks real time (true) or game time (false).
    real.CrossFadeAlpha(0.0f, 1.0f, true);
    game.CrossFadeAlpha(0.0f, 1.0f, false);
    // 30 frames take a 1 s fade halfway, so a frame counts for 1/60 s.
    t.Frame(30);
    EXPECT_NEAR(real.RendererAlpha(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(game.RendererAlpha(), 1.0f);  // game time stands still
    t.Frame(30);
    EXPECT_NEAR(real.RendererAlpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(real.IsFading());

    // A new fade starts from where the old one is and replaces it; 0 s applies at once.
    t.world.GetTime().time_scale = 1.0f;
    // Replaces the fade that stood still at 1; 15 frames, a quarter of its 1 s, bring it to 0.75.
    game.CrossFadeAlpha(0.0f, 1.0f, false);
    t.Frame(15);
    game.CrossFadeAlpha(1.0f, 0.5f, false);
    t.Frame(15);
    // Half of the 0.5 s fade is over: 0.75 plus half of the remaining 0.25 is 0.875.
    EXPECT_NEAR(game.RendererAlpha(), 0.75f + 0.25f * 0.5f, 1e-4f);
    game.CrossFadeAlpha(0.2f, 0.0f, false);
    EXPECT_FLOAT_EQ(game.RendererAlpha(), 0.2f);
    // Long enough for the replaced 0.5 s fade to reach 1 if it were still running.
    t.Frame(30);
    EXPECT_FLOAT_EQ(game.RendererAlpha(), 0.2f);
}

TEST(UiGraphicsTest, ColourAlphaAndFillStayInTheirBounds) {
    UiTestWorld t;
    Image& image = t.ImageElement("Meter", {0.0f, 0.0f}, {10.0f, 10.0f});
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    image.SetAlpha(0.3f);
    EXPECT_EQ(image.color, Color(0.2f, 0.4f, 0.6f, 0.3f));
    // Values past either end are clamped to 0..1, not refused.
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);

    // A renderer alpha holder added at run time is the one graphics use.
    auto& renderer = t.world.CreateObject("Panel").AddComponent<CanvasRenderer>();
    renderer.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(renderer.Alpha(), 0.25f);
}

TEST(UiGraphicsTest, DrawListIsInDrawOrderWithFinalColours) {
    UiTestWorld t;
    SceneObject& page = t.Element("Page", {0.0f, 0.0f}, {400.0f, 300.0f});
    // The group's alpha applies to the page's own image and also to the button below it.
    page.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& backdrop = page.AddComponent<Image>();
    backdrop.color = {1.0f, 0.0f, 0.0f, 0.8f};
    backdrop.SetRendererAlpha(0.5f);
    backdrop.fill_method = FillMethod::Radial;
    backdrop.SetFillAmount(0.25f);

    SceneObject& button_object = t.Element("Button", {10.0f, 10.0f}, {50.0f, 20.0f}, &page);
    button_object.AddComponent<Image>();
    auto& button = button_object.AddComponent<Button>();
    button.interactable = false;
    auto& label = t.Element("Label", {0.0f, 0.0f}, {50.0f, 20.0f}, &button_object).AddComponent<Text>();
    label.text = "\xd8\xa7\xd8\xa8";  // stored shaped; drawn as is
    label.font_size = 20.0f;
    // Fully transparent, so it gets no item: the list below has four, not five.
    t.ImageElement("Hidden", {0.0f, 0.0f}, {10.0f, 10.0f}).SetAlpha(0.0f);

    SceneObject& panel = t.world.CreateObject("Controls");
    panel.AddComponent<TouchPanel>().sort_order = -1;  // under the canvas
    auto& fire = t.world.CreateObject("Fire", &panel.GetTransform()).AddComponent<TouchButton>();
    fire.neutral_color = {1.0f, 1.0f, 1.0f, 0.1f};

    // World text is kept in a list of its own and does not appear among the layer's items.
    auto& sign = t.world.CreateObject("Sign").AddComponent<Text3D>();
    sign.text = "EXIT";
    sign.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});

    UiLayer layer;
    FillUiLayer(t.ui, layer);
    // Stops here on a wrong count, before the indexing; std::get throws if an item is of another
    // kind.
    ASSERT_EQ(layer.items.size(), 4u);
    const auto& fire_item = std::get<UiImage>(layer.items[0]);  // the touch button first
    EXPECT_EQ(fire_item.color, Color(1.0f, 1.0f, 1.0f, 0.1f));
    // 200 pixels square about (1280, 720), the middle of the 2560 x 1440 screen.
    EXPECT_EQ(fire_item.rect, (ScreenRect{{1180.0f, 620.0f}, {1380.0f, 820.0f}}));

    const auto& back = std::get<UiImage>(layer.items[1]);
    // Colour alpha 0.8, renderer alpha 0.5 and group alpha 0.5 multiply to 0.2.
    EXPECT_EQ(back.color, Color(1.0f, 0.0f, 0.0f, 0.8f * 0.5f * 0.5f));
    EXPECT_EQ(back.fill, FillMethod::Radial);
    EXPECT_FLOAT_EQ(back.fill_amount, 0.25f);
    EXPECT_EQ(back.rect, (ScreenRect{{0.0f, 0.0f}, {800.0f, 600.0f}}));

    // tinted, group alpha
    EXPECT_EQ(std::get<UiImage>(layer.items[2]).color, button.disabled_color * Color(1.0f, 1.0f, 1.0f, 0.5f));
    const auto& text = std::get<UiText>(layer.items[3]);
    EXPECT_EQ(text.text, label.text);
    EXPECT_FLOAT_EQ(text.font_size, 40.0f);  // screen pixels
    EXPECT_EQ(text.rect.min, Vector2(20.0f, 20.0f));

    ASSERT_EQ(t.ui.WorldTexts().size(), 1u);  // listed while enabled, not searched for
    EXPECT_EQ(t.ui.WorldTexts()[0], &sign);
    sign.SetEnabled(false);
    EXPECT_TRUE(t.ui.WorldTexts().empty());

    // The next frame reuses the layer: items change in place and the rest are dropped.
    backdrop.fill_method = FillMethod::None;
    // Takes its label along, so two items go and the touch button and backdrop stay.
    button_object.SetActive(false);
    FillUiLayer(t.ui, layer);
    ASSERT_EQ(layer.items.size(), 2u);
    EXPECT_EQ(std::get<UiImage>(layer.items[1]).fill, FillMethod::None);
}

// Over their graphic, widgets show their state and touch controls their label.
TEST(UiGraphicsTest, WidgetsDrawTheirState) {
    UiTestWorld t;
    Image& track = t.ImageElement("Slider", {0.0f, 0.0f}, {100.0f, 10.0f});  // screen (0, 0)-(200, 20)
    auto& slider = track.Object().AddComponent<Slider>();
    slider.max_value = 4.0f;
    // 1 of 4 is a quarter: 50 of the track's 200 pixels, which sets both the fill's right edge and
    // the handle's centre.
    slider.SetValue(1.0f);
    auto& toggle = t.ImageElement("Toggle", {0.0f, 100.0f}, {50.0f, 50.0f}).Object().AddComponent<Toggle>();
    auto& dropdown = t.ImageElement("Dropdown", {0.0f, 200.0f}, {100.0f, 40.0f}).Object().AddComponent<Dropdown>();
    dropdown.options = {"low", "high"};
    // Options count from 0, so 1 shows "high".
    dropdown.SetValue(1);
    dropdown.caption_font_size = 20.0f;
    SceneObject& panel = t.world.CreateObject("Controls");
    panel.AddComponent<TouchPanel>();
    auto& fire = t.world.CreateObject("Fire", &panel.GetTransform()).AddComponent<TouchButton>();
    fire.label = "FIRE";

    UiLayer layer;
    FillUiLayer(t.ui, layer);
    // The track, fill and handle, the toggle's box (off: no mark), the drop-down, its caption and mark; then the rig.
    ASSERT_EQ(layer.items.size(), 9u);
    EXPECT_EQ(std::get<UiImage>(layer.items[1]).rect, (ScreenRect{{0.0f, 0.0f}, {50.0f, 20.0f}}));  // a quarter filled
    EXPECT_EQ(std::get<UiImage>(layer.items[2]).rect.Center(), Vector2(50.0f, 10.0f));            // the handle at the value
    const auto& caption = std::get<UiText>(layer.items[5]);
    EXPECT_EQ(caption.text, "high");
    EXPECT_FLOAT_EQ(caption.font_size, 40.0f);
    // Index 8 is the last item: the touch button's label comes after its image at 7.
    EXPECT_EQ(std::get<UiText>(layer.items[8]).text, "FIRE");

    toggle.SetIsOn(true);
    FillUiLayer(t.ui, layer);
    ASSERT_EQ(layer.items.size(), 10u);
    // The mark goes in right behind its box at 3, so the items after it move up by one.
    EXPECT_EQ(std::get<UiImage>(layer.items[4]).color, toggle.check_color);
}

}  // namespace
}  // namespace engine
