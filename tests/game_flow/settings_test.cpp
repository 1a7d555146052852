// The hub's settings services, the settings page and the touch-layout editor.
#include <gtest/gtest.h>

#include "engine/input/touch_button.h"
#include "engine/persistence/preferences.h"
#include "engine/render/filters/brightness_contrast_saturation.h"
#include "engine/render/quality/quality_control.h"
#include "engine/render/window/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game_flow/save_data_menu.h"
#include "game_flow/ui/custom_controller.h"
#include "game_flow/ui/set_controller.h"
#include "game_flow/ui/settings_menu.h"
#include "hub_fixture.h"
#include "headless_screen.h"

namespace kestro {
namespace {

using testing::HubTest;

class SettingsTest : public HubTest {
protected:
    SettingsTest() {
        hub_ = &MakeHub();
        // Five rows, one per graphics level, whose resolutionUnit runs from 1 to 5; the resolution
        // test divides by these.
        hub_->qualitySettings.resize(5);
        for (size_t i = 0; i < 5; ++i) hub_->qualitySettings[i].resolutionUnit = 1.0f + static_cast<float>(i);
        // By row: easy has both helper buttons, normal has slow motion alone, and hard has
        // neither.
        hub_->difficulityLevel = {{.isMaxPayneMode = true, .isOnAutoAim = true}, {.isMaxPayneMode = true}, {}};
        hub_->autoAimButton = world_.CreateObject("AutoAim");
        hub_->maxPayneMode = world_.CreateObject("SlowMotion");
        // The page is built and its fields are wired between BeginConstruction and
        // EndConstruction, so SettingsMenu is complete before the world is stepped.
        world_.BeginConstruction();
        engine::SceneObject& page = world_.CreateObject("Settings", &hub_->Main_UI->GetTransform());
        const auto child = [&](const char* name) -> engine::SceneObject& {
            return world_.CreateObject(name, &page.GetTransform());
        };
        settings_ = &page.AddComponent<SettingsMenu>();
        settings_->close_btn = child("Close").AddComponent<engine::Button>();
        settings_->default_setting = child("Reset").AddComponent<engine::Button>();
        settings_->dropdownGraphicSetting = child("Graphics").AddComponent<engine::Dropdown>();
        settings_->dropdownGraphicSetting->options = {"0", "1", "2", "3", "4"};
        settings_->dropdownDifficulity = child("Difficulty").AddComponent<engine::Dropdown>();
        settings_->dropdownDifficulity->options = {"easy", "normal", "hard"};
        // The wide range leaves room for the values used here, such as a sensitivity of 3.0.
        for (auto* slider :
             {&settings_->rotateSensitivitySlider, &settings_->brightSlider, &settings_->contrastSlider}) {
            *slider = child("Slider").AddComponent<engine::Slider>();
            (*slider)->max_value = 20.0f;
        }
        settings_->togglePost = child("Post").AddComponent<engine::Toggle>();
        engine::SceneObject& camera = world_.CreateObject("PreviewCamera");
        preview_ = &camera.AddComponent<engine::BrightnessContrastSaturation>();
        settings_->cameraBrightness = camera;
        world_.EndConstruction();
        world_.Step(0.05f);
    }

    // Presses the close button, the way the page stores its values; the tests then read the saved
    // text or the preferences.
    void Close() { settings_->close_btn->Invoke(); }

    SettingsMenu* settings_ = nullptr;
    engine::BrightnessContrastSaturation* preview_ = nullptr;
};

// 1.1 itself is still refused and 1.2 is the first value accepted. A refused value changes neither
// the hub nor the preferences.
TEST_F(SettingsTest, LookSensitivityAtOrBelowOnePointOneIsNotKept) {
    const struct {
        float value;
        float kept;
        bool written;
    } cases[] = {{1.0f, 3.0f, false}, {1.1f, 3.0f, false}, {1.2f, 1.2f, true}, {4.5f, 4.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Without removing the key, one written in an earlier round would make HasKey true for a
        // refused value.
        engine::Preferences::Instance().DeleteKey("RotateSense");
        hub_->rotateSensitivity = 3.0f;
        hub_->SetRotateSensitivity(c.value);
        EXPECT_FLOAT_EQ(hub_->rotateSensitivity, c.kept);
        EXPECT_EQ(engine::Preferences::Instance().HasKey("RotateSense"), c.written);
    }
}

TEST_F(SettingsTest, ResetThenCloseStoresTheDefaultsAsTheFilterHoldsThem) {
    settings_->ResetGraphicSetting();
    settings_->togglePost->SetIsOn(true);
    Close();
    // FromJson returns a temporary, and binding a reference to its member keeps the whole record
    // alive until the end of the test.
    const SettingData& saved = GameProgressionRecord::FromJson(SavedText(), testing::kHeadlessScreen).game_settings;
    EXPECT_EQ(saved.graphic_setting, Graphic_Setting::MEDIUM);
    EXPECT_FLOAT_EQ(saved.brightness, 1.2f);
    EXPECT_FLOAT_EQ(saved.contrast, 1.03f);
    EXPECT_TRUE(saved.hasPostProcessing);
    // The look sensitivity is stored in the preferences, not in the progress record like the
    // values above.
    EXPECT_FLOAT_EQ(engine::Preferences::Instance().GetFloat("RotateSense"), 3.0f);
    EXPECT_FLOAT_EQ(hub_->birghtness, 1.2f);
    // Level 2 is the number of MEDIUM, so the choice has been applied and not just stored.
    EXPECT_EQ(engine::Quality::Level(), 2);
    EXPECT_FALSE(settings_->cameraBrightness->ActiveSelf());
}

TEST_F(SettingsTest, AGraphicsChoiceOutsideTheFiveLevelsChangesNothingAtClose) {
    hub_->current_saved_game.game_settings.graphic_setting = Graphic_Setting::HIGH;
    hub_->ApplyGraphicSettings();
    // Takes away the request made by applying HIGH, so that the last check can see just one made
    // by closing.
    engine::Screen::TakeResolutionRequest();
    settings_->dropdownGraphicSetting->options.push_back("5");  // a layout with one option too many
    // With the sixth option added, 5 is a valid choice for the dropdown, so the settings page
    // itself has to refuse it.
    settings_->dropdownGraphicSetting->SetValue(5);
    Close();
    EXPECT_EQ(GameProgressionRecord::FromJson(SavedText(), testing::kHeadlessScreen).game_settings.graphic_setting,
              Graphic_Setting::HIGH);
    EXPECT_EQ(engine::Quality::Level(), 3);
    EXPECT_FALSE(engine::Screen::TakeResolutionRequest().has_value());
}

TEST_F(SettingsTest, GraphicsLevelSetsQualityAndResolutionFromItsRow) {
    hub_->current_saved_game.game_settings.widthRes = 1280.0f;
    hub_->current_saved_game.game_settings.heightRes = 720.0f;
    // The width is 1280 divided by the row's resolutionUnit: level 1 gives 1280 / 2 = 640 and
    // level 4 gives 1280 / 5 = 256. Levels -3 and 9 use row 2, where 1280 / 3 = 426.67 is cut to
    // 426.
    const struct {
        int level;
        int quality;
        int width;
    } cases[] = {{1, 1, 640}, {4, 4, 256}, {-3, 2, 426}, {9, 2, 426}};  // out of range: medium
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        hub_->current_saved_game.game_settings.graphic_setting = static_cast<Graphic_Setting>(c.level);
        hub_->ApplyGraphicSettings();
        EXPECT_EQ(engine::Quality::Level(), c.quality);
        EXPECT_EQ(engine::Screen::TakeResolutionRequest().value().width, c.width);
    }
    hub_->qualitySettings[2].resolutionUnit = 0.0f;  // a broken row leaves the screen alone
    // The loop has already taken its last request, so one found now would have come from the zero
    // row, where the division has no usable result.
    hub_->ApplyGraphicSettings();
    EXPECT_FALSE(engine::Screen::TakeResolutionRequest().has_value());
}

TEST_F(SettingsTest, DifficultyIsKeptInThePreferenceAndShowsItsRowsButtons) {
    // The chosen number is held within the rows before it is stored: 7 becomes 2, which shows the
    // buttons of the hard row.
    const struct {
        int chosen;
        int stored;
        bool auto_aim, slow_motion;
    } cases[] = {{0, 0, true, true}, {1, 1, false, true}, {2, 2, false, false}, {7, 2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        hub_->SetDifficulty(c.chosen);
        EXPECT_EQ(engine::Preferences::Instance().GetInt("Diff", -1), c.stored);
        EXPECT_EQ(hub_->autoAimButton->ActiveSelf(), c.auto_aim);
        EXPECT_EQ(hub_->maxPayneMode->ActiveSelf(), c.slow_motion);
    }
    engine::Preferences::Instance().SetInt("Diff", -5);
    // A stored number is checked when it is applied as well, since the preference can hold
    // anything: -5 becomes 0.
    hub_->ApplyDifficulty();
    EXPECT_EQ(hub_->diffLevel, 0);
}

TEST_F(SettingsTest, AMovedButtonIsStoredInTheLayoutAndPlacedAgainFromTheSave) {
    engine::SceneObject& rig = world_.CreateObject("Rig");
    std::vector<engine::Ref<engine::TouchButton>> buttons;
    // Drops the entries the hub already has, so that index 0 is Fire and index 1 is Jump here, in
    // buttons and in the stored positions alike.
    hub_->HUDCustmaizable.clear();
    for (const char* name : {"Fire", "Jump"}) {
        engine::SceneObject& object = world_.CreateObject(name, &rig.GetTransform());
        hub_->HUDCustmaizable.emplace_back(object.AddComponent<engine::UiRect>());
        buttons.emplace_back(object.AddComponent<engine::TouchButton>());
        object.AddComponent<CustomController>();
    }
    SetController& editor = rig.AddComponent<SetController>();
    editor.touchButtons = buttons;
    SaveDataMenu& snapshot = hub_->Object().AddComponent<SaveDataMenu>();

    editor.OpenCustomContoller();
    // dynamic_region is on while the editor is open and off again after closing.
    EXPECT_TRUE(buttons[0]->dynamic_region);
    engine::PointerEventData drag;
    drag.delta = {30.0f, -12.0f};
    // The drag is added to the button's position: from (0, 0), a delta of (30, -12) ends at (30,
    // -12).
    buttons[1]->GetComponent<CustomController>()->OnDrag(drag);
    editor.CloseCustomContoller();
    EXPECT_FALSE(buttons[0]->dynamic_region);
    // Closing the editor writes the positions into the hub's layout; the size is asserted first
    // because the next line indexes it.
    ASSERT_EQ(hub_->controllerData.posButtons.size(), 2u);
    EXPECT_EQ(hub_->controllerData.posButtons[1], engine::Vector2(30.0f, -12.0f));

    Close();  // the page's save event fills the snapshot
    EXPECT_EQ(snapshot.currentData, hub_->controllerData.posButtons);

    // A later start: the restored snapshot puts the buttons back.
    buttons[1]->SetAnchoredPosition({0.0f, 0.0f});
    hub_->HUDCustmaizable[1]->anchored_position = {0.0f, 0.0f};
    // Button, HUD rect and hub layout are all back at zero, so the snapshot is the one place the
    // moved position can still come from.
    hub_->controllerData.posButtons = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    // Called directly to play the start of a later session on the same object.
    snapshot.OnCreate();
    EXPECT_EQ(buttons[1]->AnchoredPosition(), engine::Vector2(30.0f, -12.0f));
    // Both the touch button and the HUD rect have to be placed again, or the picture and the area
    // that reacts to touch could drift apart.
    EXPECT_EQ(hub_->HUDCustmaizable[1]->anchored_position, engine::Vector2(30.0f, -12.0f));
}

}  // namespace
}  // namespace kestro
