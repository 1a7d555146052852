#pragma once
// The settings page of the main menu: graphics level, difficulty, brightness and
// contrast previewed on the menu's camera, look sensitivity and post-processing.
// Nothing is kept until the page closes: then everything is applied, the record
// is saved and the component auto-save stores the touch layout.
#include "engine/core/describer_fwd.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "game_flow/setting_data.h"
#include "game_flow/ui/base_ui_page.h"

namespace engine {
class Animator;
class BrightnessContrastSaturation;
class Button;
class Dropdown;
class Slider;
class Toggle;
}  // namespace engine

namespace kestro {

class SettingsMenu : public BaseUIPage {
    KESTRO_COMPONENT(SettingsMenu, BaseUIPage)

public:
    // Raised when the page closes, just before the component auto-save writes.
    static engine::Event<> OnSaveGame;

    engine::Ref<engine::Button> low_graphic_btn;
    engine::Ref<engine::Button> med_graphic_btn;
    engine::Ref<engine::Button> high_graphic_btn;
    engine::Ref<engine::Button> very_low_graphic_btn;
    engine::Ref<engine::Button> very_high_graphic_btn;
    engine::Ref<engine::Button> medDifficultyBtn;
    engine::Ref<engine::Button> highDifficultyBtn;
    engine::Ref<engine::Button> close_btn;
    engine::Ref<engine::Button> default_setting;
    engine::Ref<engine::Slider> audio_master_volume;
    engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color white{1.0f};
    engine::Ref<engine::SceneObject> cameraBrightness;
    engine::Ref<engine::Animator> animatorMenu;
    float sensitivtyValue = 0.0f;
    engine::Ref<engine::Slider> rotateSensitivitySlider;
    engine::Ref<engine::Slider> brightSlider;
    engine::Ref<engine::Slider> contrastSlider;
    engine::Ref<engine::Dropdown> dropdownGraphicSetting;
    engine::Ref<engine::Dropdown> dropdownDifficulity;
    engine::Ref<engine::Toggle> togglePost;

    void Initialize() override;
    void HideUI() override;

    void MapKeys();
    void Refresh();
    void DefualtValueOfSlider();
    void SetQualityButton();
    void SetDifficulty();
    void SetPostProcessing();
    void ChangeSensitivity();
    void ChangeMasterVolume();
    void SetDifficultyButton();
    void ApplyGraphicDropDown();
    void ApplyDifficulty();
    void SetBrightnessAndContrast();
    void SetSensitivity();
    void ResetGraphicSetting();
    void CloseSettings();

    // The preview filter's two slider handlers: a tenth of the slider.
    void ChangeBrightness();
    void ChangeContrast();

private:
    void ChooseGraphics(Graphic_Setting level);
    void ChooseDifficulty(Difficulty_Level level);
    engine::Ref<engine::BrightnessContrastSaturation> Preview() const;
};

}  // namespace kestro
