// The hub's settings services: graphics level and resolution, master volume, difficulty,
// look sensitivity, brightness and contrast, and the places of the movable
// touch buttons. Values read from the save file and the preferences are checked
// here, as they index tables or size the screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/input/touch_control.h"
#include "engine/persistence/preferences.h"
#include "engine/render/quality/quality_control.h"
#include "engine/render/window/screen.h"
#include "engine/ui/ui_rect.h"
#include "game_flow/game_manager.h"

namespace kestro {
namespace {

constexpr int kHighestGraphicSetting = static_cast<int>(Graphic_Setting::VERYHIGH);

void ShowRowButtons(const DifficulityLevel* row, engine::SceneObject* auto_aim, engine::SceneObject* slow_motion) {
    if (row == nullptr) return;
    if (auto_aim != nullptr) auto_aim->SetActive(row->isOnAutoAim);
    if (slow_motion != nullptr) slow_motion->SetActive(row->isMaxPayneMode);
}

}  // namespace

void GameManager::ApplyGraphicSettings() {
    int level = static_cast<int>(current_saved_game.game_settings.graphic_setting);
    if (level < 0 || level > kHighestGraphicSetting) {
        engine::Log::Warning("GameManager: graphic setting " + std::to_string(level) +
                             " is outside 0..4; using " + std::to_string(static_cast<int>(Graphic_Setting::MEDIUM)));
        level = static_cast<int>(Graphic_Setting::MEDIUM);
    }
    engine::Quality::SetLevel(level);
    SetResolutionToTheDevice(level);
    if (level < static_cast<int>(qualitySettings.size()))
        fleshImpactQualty = qualitySettings[static_cast<size_t>(level)].fleshImpact;
    birghtness = current_saved_game.game_settings.brightness;
    contrast = current_saved_game.game_settings.contrast;
    if (engine::Preferences::Instance().GetInt("hasChrom", 0) == 1) hasChromatic = true;
}

void GameManager::ApplyMasterVolume() {
    float& volume = current_saved_game.game_settings.master_vol;
    // The file may hold anything; the mixer takes 0..1.
    if (!std::isfinite(volume)) volume = 1.0f;
    volume = std::clamp(volume, 0.0f, 1.0f);
    engine::AudioService::Of(Object().GetWorld()).Mixer().SetGroupVolume(engine::AudioMixer::kMasterGroup, volume);
}

void GameManager::SetMasterVolume(float volume) {
    current_saved_game.game_settings.master_vol = volume;
    ApplyMasterVolume();
}

void GameManager::SetResolutionToTheDevice(int qaIndex) {
    if (qaIndex < 0 || qaIndex >= static_cast<int>(qualitySettings.size())) {
        engine::Log::Warning("GameManager: no quality row " + std::to_string(qaIndex) + "; resolution left as it is");
        return;
    }
    const float unit = qualitySettings[static_cast<size_t>(qaIndex)].resolutionUnit;
    const float width = current_saved_game.game_settings.widthRes / unit;
    const float height = current_saved_game.game_settings.heightRes / unit;
    // A zero unit or a damaged saved size would make an infinite or empty screen.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1.0f || height < 1.0f || width > 16384.0f ||
        height > 16384.0f) {
        engine::Log::Warning("GameManager: resolution " + std::to_string(width) + " x " + std::to_string(height) +
                             " is not usable; resolution left as it is");
        return;
    }
    engine::Screen::SetResolution(static_cast<int>(width), static_cast<int>(height), true);
}

void GameManager::ApplyDifficulty() {
    diffLevel = engine::Preferences::Instance().GetInt("Diff", 0);
    if (difficulityLevel.empty()) return;
    // The preference may come from an older layout; keep the row index inside the table.
    diffLevel = std::clamp(diffLevel, 0, static_cast<int>(difficulityLevel.size()) - 1);
    ShowRowButtons(CurrentDifficulty(), autoAimButton.Get(), maxPayneMode.Get());
}

void GameManager::SetDifficulty(int diffLvl) {
    if (!difficulityLevel.empty()) diffLvl = std::clamp(diffLvl, 0, static_cast<int>(difficulityLevel.size()) - 1);
    engine::Preferences::Instance().SetInt("Diff", diffLvl);
    diffLevel = diffLvl;
    ShowRowButtons(CurrentDifficulty(), autoAimButton.Get(), maxPayneMode.Get());
}

const DifficulityLevel* GameManager::CurrentDifficulty() const {
    if (diffLevel < 0 || diffLevel >= static_cast<int>(difficulityLevel.size())) return nullptr;
    return &difficulityLevel[static_cast<size_t>(diffLevel)];
}

void GameManager::GetRotateSensitivity() {
    rotateSensitivity = engine::Preferences::Instance().GetFloat("RotateSense", 0.0f);
}

void GameManager::SetRotateSensitivity(float value) {
    if (!(value > 1.1f) || !std::isfinite(value)) return;
    rotateSensitivity = value;
    engine::Preferences::Instance().SetFloat("RotateSense", value);
}

void GameManager::SetBrightnessAndContrast(float brightness, float contrast_value) {
    current_saved_game.game_settings.brightness = brightness;
    current_saved_game.game_settings.contrast = contrast_value;
    birghtness = brightness;
    contrast = contrast_value;
}

void GameManager::GetBrightnessAndContrast() {
    birghtness = current_saved_game.game_settings.brightness;
    contrast = current_saved_game.game_settings.contrast;
}

void GameManager::PlaceHUDButtons() {
    // A restored layout may hold fewer positions than there are buttons.
    const size_t placed = std::min(HUDCustmaizable.size(), controllerData.posButtons.size());
    for (size_t i = 0; i < placed; ++i) {
        engine::UiRect* rect = HUDCustmaizable[i].Get();
        if (rect == nullptr) continue;
        rect->anchored_position = controllerData.posButtons[i];
        // The touch control beside the rectangle is what the finger meets.
        if (auto control = rect->GetComponent<engine::TouchControl>())
            control->SetAnchoredPosition(controllerData.posButtons[i]);
    }
}

}  // namespace kestro
