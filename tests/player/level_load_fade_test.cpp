/*
 * Drives LevelLoadFade in a small world and checks two results: the picture filter it fills from
 * the hub's settings, and the alpha of the overlay image while a fade runs. A rig is built and the
 * hub's values are set where needed. One frame is stepped before FadeAndLoadLevel is called, and
 * more time is then stepped to reach the middle or the end of the fade.
 */
#include <gtest/gtest.h>

#include "engine/render/filters/brightness_contrast_saturation.h"
#include "engine/ui/image.h"
#include "look_rig.h"
#include "player/level_load_fade.h"

namespace kestro {
namespace {

using testing::LookRig;

struct FadeRig : LookRig {
    FadeRig() {
        overlay = &world.CreateObject("Level load fade");
        image = &overlay->AddComponent<engine::Image>();
        fade = &overlay->AddComponent<LevelLoadFade>();
        fade->LevelLoadFadeobj = overlay;
    }
    engine::SceneObject* overlay = nullptr;
    engine::Image* image = nullptr;
    LevelLoadFade* fade = nullptr;
};

TEST(LevelLoadFadeTest, TheSettingsReachThePictureOnlyFromHalfBrightnessUp) {
    struct Case {
        float brightness;
        float expectedBrightness, expectedContrast, expectedSaturation;
    };
    // The limit of 0.5 is inclusive. At 0.4 all three values stay at the neutral 1, so the
    // contrast of 1.2 is held back too. The saturation of 1.3 is not set here and rests on a
    // default.
    for (const Case& c : {Case{0.4f, 1.0f, 1.0f, 1.0f}, Case{0.5f, 0.5f, 1.2f, 1.3f}, Case{1.1f, 1.1f, 1.2f, 1.3f}}) {
        FadeRig rig;
        rig.hub->birghtness = c.brightness;
        rig.hub->contrast = 1.2f;
        rig.Step(LookRig::kFrame);
        auto filter = rig.overlay->GetComponent<engine::BrightnessContrastSaturation>();
        ASSERT_TRUE(filter);
        EXPECT_FLOAT_EQ(filter->settings.brightness, c.expectedBrightness) << c.brightness;
        EXPECT_FLOAT_EQ(filter->settings.contrast, c.expectedContrast);
        EXPECT_FLOAT_EQ(filter->settings.saturation, c.expectedSaturation);
    }
}

TEST(LevelLoadFadeTest, FadingInClearsTheOverlayAndRemovesItFadingOutLeavesItOpaque) {
    FadeRig in;
    // This reference turns false once the object is destroyed, which the raw pointer in the rig
    // cannot show.
    const engine::Ref<engine::SceneObject> overlay = in.overlay;
    in.Step(LookRig::kFrame);
    in.fade->FadeAndLoadLevel({0.0f, 0.0f, 0.0f, 1.0f}, 2.0f, true);
    EXPECT_GT(in.image->color.a, 0.95f);
    EXPECT_EQ(in.overlay->Layer(), 14);
    // Half of a two-second fade: 1 - 1/2 = 0.5. One frame moves the alpha by about 0.008, well
    // inside the tolerance.
    in.Step(1.0f);
    EXPECT_NEAR(in.image->color.a, 0.5f, 0.02f);
    in.Step(1.1f);
    EXPECT_FALSE(overlay);

    // A length of 0 must end opaque as well, and the alpha of 0 in the given colour does not
    // change that.
    for (const float length : {1.0f, 0.0f}) {
        FadeRig out;
        out.Step(LookRig::kFrame);
        out.fade->FadeAndLoadLevel({0.0f, 0.0f, 0.0f, 0.0f}, length, false);
        out.Step(1.1f);
        EXPECT_FLOAT_EQ(out.image->color.a, 1.0f) << length;
    }
}

TEST(LevelLoadFadeTest, FadingInTakesOnlyTheOverlayAwayThePictureFiltersStayWithTheLevel) {
    LookRig rig;
    engine::SceneObject& root = rig.world.CreateObject("Level load fade");
    auto& fade = root.AddComponent<LevelLoadFade>();
    engine::SceneObject& child = rig.world.CreateObject("Overlay", &root.GetTransform());
    child.AddComponent<engine::Image>();
    fade.LevelLoadFadeobj = child;
    const engine::Ref<engine::SceneObject> overlay = child;
    const engine::Ref<engine::SceneObject> filters = root;
    rig.Step(LookRig::kFrame);
    fade.FadeAndLoadLevel({0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, true);
    // The overlay starts as a child of the object with the filter and is detached as soon as the
    // fade begins, so its removal leaves the root standing.
    EXPECT_EQ(overlay->GetTransform().Parent(), nullptr);
    rig.Step(1.1f);
    EXPECT_FALSE(overlay);
    ASSERT_TRUE(filters);
    EXPECT_TRUE(filters->GetComponent<engine::BrightnessContrastSaturation>());
}

}  // namespace
}  // namespace kestro
