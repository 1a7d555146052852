/*
 * Moves values between the page's widgets, the preview filter and the GameManager. A click on a
 * graphics or difficulty button writes to the current saved game at once, while the dropdowns, the
 * toggle and the sensitivity are carried over by CloseSettings before it saves. Until then
 * brightness and contrast live in the filter on cameraBrightness, and sensitivity in
 * sensitivtyValue. The slider scales must agree in both directions: tenths for brightness and
 * contrast, halves for sensitivity. A missing hub or widget skips the step that needs it.
 */
#include "game_flow/ui/settings_menu.h"

#include "engine/animation/animator.h"
#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/filters/brightness_contrast_saturation.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/main_menu_ui.h"

namespace kestro {

KESTRO_REGISTER(SettingsMenu)

engine::Event<> SettingsMenu::OnSaveGame;

void SettingsMenu::Describe(engine::Describer<SettingsMenu>& d) {
    d.Field("low_graphic_btn", &SettingsMenu::low_graphic_btn)
        .Field("med_graphic_btn", &SettingsMenu::med_graphic_btn)
        .Field("high_graphic_btn", &SettingsMenu::high_graphic_btn)
        .Field("very_low_graphic_btn", &SettingsMenu::very_low_graphic_btn)
        .Field("very_high_graphic_btn", &SettingsMenu::very_high_graphic_btn)
        .Field("medDifficultyBtn", &SettingsMenu::medDifficultyBtn)
        .Field("highDifficultyBtn", &SettingsMenu::highDifficultyBtn)
        .Field("close_btn", &SettingsMenu::close_btn)
        .Field("default_setting", &SettingsMenu::default_setting)
        .Field("audio_master_volume", &SettingsMenu::audio_master_volume)
        .Field("green", &SettingsMenu::green)
        .Field("white", &SettingsMenu::white)
        .Field("cameraBrightness", &SettingsMenu::cameraBrightness)
        .Field("animatorMenu", &SettingsMenu::animatorMenu)
        .Field("sensitivtyValue", &SettingsMenu::sensitivtyValue)
        .Field("rotateSensitivitySlider", &SettingsMenu::rotateSensitivitySlider)
        .Field("brightSlider", &SettingsMenu::brightSlider)
        .Field("contrastSlider", &SettingsMenu::contrastSlider)
        .Field("dropdownGraphicSetting", &SettingsMenu::dropdownGraphicSetting)
        .Field("dropdownDifficulity", &SettingsMenu::dropdownDifficulity)
        .Field("togglePost", &SettingsMenu::togglePost)
        .Method("ChangeSensitivity", &SettingsMenu::ChangeSensitivity)
        .Method("ChangeMasterVolume", &SettingsMenu::ChangeMasterVolume)
        .Method("ChangeBrightness", &SettingsMenu::ChangeBrightness)
        .Method("ChangeContrast", &SettingsMenu::ChangeContrast)
        .Method("ResetGraphicSetting", &SettingsMenu::ResetGraphicSetting)
        .Method("CloseSettings", &SettingsMenu::CloseSettings);
}

// Refresh fills the master volume slider alone; the other widgets have their own fill methods,
// which must be called separately.
void SettingsMenu::Initialize() {
    BaseUIPage::Initialize();
    MapKeys();
    Refresh();
}

void SettingsMenu::HideUI() { BaseUIPage::HideUI(); }

// A button left unset gets no listener, so the page can do without some of them.
void SettingsMenu::MapKeys() {
    const std::pair<engine::Button*, Graphic_Setting> graphics[] = {
        {very_low_graphic_btn.Get(), Graphic_Setting::VERYLOW}, {low_graphic_btn.Get(), Graphic_Setting::LOW},
        {med_graphic_btn.Get(), Graphic_Setting::MEDIUM},       {high_graphic_btn.Get(), Graphic_Setting::HIGH},
        {very_high_graphic_btn.Get(), Graphic_Setting::VERYHIGH}};
    // The init-capture gives each lambda its own copy of the level, because the structured binding
    // refers to the local array, which is gone by the time of a click.
    for (const auto& [button, level] : graphics)
        if (button != nullptr) button->on_click.AddListener(*this, [this, level = level] { ChooseGraphics(level); });
    if (engine::Button* button = medDifficultyBtn.Get())
        button->on_click.AddListener(*this, [this] { ChooseDifficulty(Difficulty_Level::NORMAL); });
    if (engine::Button* button = highDifficultyBtn.Get())
        button->on_click.AddListener(*this, [this] { ChooseDifficulty(Difficulty_Level::EXTREME); });
    if (engine::Button* button = close_btn.Get()) button->on_click.AddListener(*this, [this] { CloseSettings(); });
    if (engine::Button* button = default_setting.Get())
        button->on_click.AddListener(*this, [this] { ResetGraphicSetting(); });
}

// The record is written before ApplyGraphicSettings is called. SetQualityButton then reads the
// level back from the record, so the dropdown shows what was stored rather than what was asked
// for.
void SettingsMenu::ChooseGraphics(Graphic_Setting level) {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    hub->current_saved_game.SetGameSettings(level);
    hub->ApplyGraphicSettings();
    SetQualityButton();
}

// Changes the record and repaints the two labels; the difficulty dropdown is left as it stands.
void SettingsMenu::ChooseDifficulty(Difficulty_Level level) {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    hub->current_saved_game.SetGameDifficulty(level);
    SetDifficultyButton();
}

void SettingsMenu::Refresh() {
    const GameManager* hub = GameManager::instance();
    if (engine::Slider* slider = audio_master_volume.Get(); slider != nullptr && hub != nullptr)
        slider->SetValue(hub->current_saved_game.game_settings.master_vol);
}

// The inverse of the slider handlers: a hub sensitivity of 3 puts its slider at 6, and a
// brightness of 1.2 puts its slider at 12. A factor changed here must also change in
// ChangeSensitivity, ChangeBrightness or ChangeContrast, and in the constants of
// ResetGraphicSetting.
void SettingsMenu::DefualtValueOfSlider() {
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    if (engine::Slider* slider = rotateSensitivitySlider.Get()) slider->SetValue(hub->rotateSensitivity * 2.0f);
    if (engine::Slider* slider = brightSlider.Get()) slider->SetValue(hub->birghtness * 10.0f);
    if (engine::Slider* slider = contrastSlider.Get()) slider->SetValue(hub->contrast * 10.0f);
}

// The level serves directly as the dropdown's value, so the options must stand in the order of the
// enum's values. A level outside 0 to 4 leaves the dropdown as it was.
void SettingsMenu::SetQualityButton() {
    const GameManager* hub = GameManager::instance();
    engine::Dropdown* dropdown = dropdownGraphicSetting.Get();
    if (hub == nullptr || dropdown == nullptr) return;
    const int level = static_cast<int>(hub->current_saved_game.game_settings.graphic_setting);
    if (level >= 0 && level <= 4) dropdown->SetValue(level);
}

// Takes the level from hub->diffLevel, not from the saved game's difficulty that
// SetDifficultyButton reads.
void SettingsMenu::SetDifficulty() {
    const GameManager* hub = GameManager::instance();
    if (engine::Dropdown* dropdown = dropdownDifficulity.Get(); dropdown != nullptr && hub != nullptr)
        dropdown->SetValue(hub->diffLevel);
}

// Shows the stored flag; the way back is in CloseSettings, which reads the toggle once.
void SettingsMenu::SetPostProcessing() {
    const GameManager* hub = GameManager::instance();
    if (engine::Toggle* toggle = togglePost.Get(); toggle != nullptr && hub != nullptr)
        toggle->SetIsOn(hub->current_saved_game.game_settings.hasPostProcessing);
}

// The slider's value goes to the hub unscaled and without waiting for CloseSettings, just as
// Refresh fills the slider with master_vol unscaled.
void SettingsMenu::ChangeMasterVolume() {
    GameManager* hub = GameManager::instance();
    if (engine::Slider* slider = audio_master_volume.Get(); slider != nullptr && hub != nullptr)
        hub->SetMasterVolume(slider->Value());
}

// Half the slider's value is parked in sensitivtyValue until SetSensitivity hands it to the hub: a
// slider at 6 gives 3.
void SettingsMenu::ChangeSensitivity() {
    if (engine::Slider* slider = rotateSensitivitySlider.Get()) sensitivtyValue = slider->Value() * 0.5f;
}

// A difficulty other than EXTREME counts as the medium one: that label turns green and the high
// one white.
void SettingsMenu::SetDifficultyButton() {
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    const bool extreme = hub->current_saved_game.game_settings.difficulty == Difficulty_Level::EXTREME;
    const auto paint = [](const engine::Ref<engine::Button>& button, const engine::Color& colour) {
        if (!button) return;
        if (auto label = button->Object().GetComponentInChildren<engine::Text>(true)) label->color = colour;
    };
    paint(medDifficultyBtn, extreme ? white : green);
    paint(highDifficultyBtn, extreme ? green : white);
}

// The range check has to come before the cast, so that a value such as -1 never reaches the record
// as a Graphic_Setting. The closing SetQualityButton sets the dropdown from the stored level.
void SettingsMenu::ApplyGraphicDropDown() {
    GameManager* hub = GameManager::instance();
    engine::Dropdown* dropdown = dropdownGraphicSetting.Get();
    if (hub == nullptr || dropdown == nullptr) return;
    const int level = dropdown->Value();
    if (level < 0 || level > 4) return;
    hub->current_saved_game.game_settings.graphic_setting = static_cast<Graphic_Setting>(level);
    hub->ApplyGraphicSettings();
    SetQualityButton();
}

// Hands the dropdown's value over unchanged, the reverse of SetDifficulty, which sets the dropdown
// from diffLevel.
void SettingsMenu::ApplyDifficulty() {
    GameManager* hub = GameManager::instance();
    if (engine::Dropdown* dropdown = dropdownDifficulity.Get(); dropdown != nullptr && hub != nullptr)
        hub->SetDifficulty(dropdown->Value());
}

// Reads the filter rather than the sliders, so the values are already divided by ten. Without a
// filter the hub keeps what it had.
void SettingsMenu::SetBrightnessAndContrast() {
    GameManager* hub = GameManager::instance();
    if (const auto preview = Preview(); preview && hub != nullptr)
        hub->SetBrightnessAndContrast(preview->settings.brightness, preview->settings.contrast);
}

void SettingsMenu::SetSensitivity() {
    if (GameManager* hub = GameManager::instance()) hub->SetRotateSensitivity(sensitivtyValue);
}

// The sliders are set without notifying, so the value behind each one is written by hand, and the
// pairs must match the handlers' scales: 12 / 10 = 1.2, 10.299999 / 10 = 1.03 and 6 * 0.5 = 3.
// CloseSettings later carries these values to the hub.
void SettingsMenu::ResetGraphicSetting() {
    if (engine::Dropdown* dropdown = dropdownGraphicSetting.Get())
        dropdown->SetValue(static_cast<int>(Graphic_Setting::MEDIUM));
    const auto preview = Preview();
    if (preview) preview->settings.brightness = 1.2f;
    if (engine::Slider* slider = brightSlider.Get()) slider->SetValueWithoutNotify(12.0f);
    if (preview) preview->settings.contrast = 1.03f;
    if (engine::Slider* slider = contrastSlider.Get()) slider->SetValueWithoutNotify(10.299999f);
    if (engine::Slider* slider = rotateSensitivitySlider.Get()) slider->SetValueWithoutNotify(6.0f);
    sensitivtyValue = 3.0f;
}

// The order matters: the widgets are first copied to the hub and its record, then the record is
// saved, and OnSaveGame is raised ahead of SaveNow so that its listeners can still update what the
// auto-save writes. The copy steps check for the hub themselves, so without one the page still
// hides and the auto-save still runs.
void SettingsMenu::CloseSettings() {
    GameManager* hub = GameManager::instance();
    ApplyGraphicDropDown();
    ApplyDifficulty();
    SetBrightnessAndContrast();
    SetSensitivity();
    if (hub != nullptr) {
        if (engine::Toggle* toggle = togglePost.Get())
            hub->current_saved_game.game_settings.hasPostProcessing = toggle->IsOn();
        if (MainMenuUI* menu = hub->mainMenu.Get()) menu->load_locked = false;
        hub->SaveGameProgression(hub->current_saved_game);
    }
    HideUI();
    if (cameraBrightness) cameraBrightness->SetActive(false);
    OnSaveGame.Raise();
    if (auto* scenes = Object().GetWorld().GetService<engine::SceneManager>()) scenes->GetAutoSave().SaveNow();
    if (engine::Animator* menu_animator = animatorMenu.Get()) menu_animator->SetTrigger(startloading_hash);
}

// Changes the filter alone, and the hub gets the value on closing. A slider at 12 gives a
// brightness of 1.2.
void SettingsMenu::ChangeBrightness() {
    const auto preview = Preview();
    if (engine::Slider* slider = brightSlider.Get(); slider != nullptr && preview)
        preview->settings.brightness = slider->Value() / 10.0f;
}

// Takes the same path as ChangeBrightness: a slider at 10.3 gives a contrast of 1.03.
void SettingsMenu::ChangeContrast() {
    const auto preview = Preview();
    if (engine::Slider* slider = contrastSlider.Get(); slider != nullptr && preview)
        preview->settings.contrast = slider->Value() / 10.0f;
}

// Looks the filter up afresh on each call, so a changed cameraBrightness is followed without
// further work. The result is empty when cameraBrightness is unset, so callers must test it before
// use.
engine::Ref<engine::BrightnessContrastSaturation> SettingsMenu::Preview() const {
    return cameraBrightness ? cameraBrightness->GetComponent<engine::BrightnessContrastSaturation>()
                            : engine::Ref<engine::BrightnessContrastSaturation>();
}

}  // namespace kestro
