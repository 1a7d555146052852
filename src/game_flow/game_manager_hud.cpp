// The hub's HUD services: hiding and restoring the HUD, the full-screen fade,
// the two subtitle lines, pickup prompts, screen flashes, attack markers, the
// dimmed touch buttons, night vision and the far-clip switch. Services that
// take time run as the hub's routines and return at once.
#include <algorithm>
#include <array>

#include "engine/core/world.h"
#include "engine/input/touch_button.h"
#include "engine/render/filters/color_lookup.h"
#include "engine/render/lights/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game_flow/audio_manager.h"
#include "game_flow/far_clip_cut.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/item_pickup_event.h"
#include "game_flow/ui/subtite_lang.h"
#include "player/fps_player.h"
#include "player/health_circle.h"

namespace kestro {
namespace {

// Faint rather than zero, so a button that cannot be pressed still shows where it is.
constexpr float kDimmedAlpha = 0.1f;

// Empty entries are skipped, so a list may keep slots whose object is unset or gone.
void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool state) {
    for (const auto& object : objects)
        if (object) object->SetActive(state);
}

}  // namespace

// The three remove flags count only while the HUD is being hidden; with showHUD true they change
// nothing. For example, showHUD false and remove_carried_weapons false keep the weapon panel on,
// because false || true is true. The level check comes late so that its list can override what the
// earlier steps switched on.
void GameManager::ToggleHiddenHUDMode(bool showHUD, bool remove_carried_weapons, bool remove_map_button,
                                      bool remove_healthIndicator) {
    ToggleCrosshair(showHUD);
    SetAllActive(disable_these_in_hidden_hud_mode, showHUD);
    if (showHUD) {
        // Showing the HUD also holds look and input off for about half a second before enabling
        // them again.
        CF2CameraBugFix(true);
        if (map_button) map_button->SetActive(true);
    } else if (map_button) {
        map_button->SetActive(!remove_map_button);
    }
    // The ring is hidden only when both conditions hold; every other combination shows it, even if
    // an earlier call had hidden it.
    if (Health_circle* ring = health_circle.Get()) {
        if (!showHUD && remove_healthIndicator)
            ring->HideUI();
        else
            ring->ShowUI();
    }
    if (carried_weapon_panel) carried_weapon_panel->SetActive(showHUD || !remove_carried_weapons);

    const int level = current_saved_game.current_level;
    // In an animation level the method ends here, so the auto-aim and maxPayneMode objects keep
    // the state they had.
    if (std::find(animation_levels.begin(), animation_levels.end(), level) != animation_levels.end()) {
        SetAllActive(disable_these_in_animation_level, false);
        return;
    }
    // An empty difficulty table gives a null row, and then both objects go off even with the HUD
    // shown.
    const DifficulityLevel* row = CurrentDifficulty();
    if (autoAimButton) autoAimButton->SetActive(showHUD && row != nullptr && row->isOnAutoAim);
    if (maxPayneMode) maxPayneMode->SetActive(showHUD && row != nullptr && row->isMaxPayneMode);
}

void GameManager::FadeInImage(float duration) { StartRoutine(FadeImage(true, duration)); }

void GameManager::FadeOutImage(float duration) { StartRoutine(FadeImage(false, duration)); }

// Moves alpha at a constant speed of 1 / duration. With a duration of 2 the speed is 0.5, so a
// frame of 0.02 s changes alpha by 0.01. A zero or negative duration skips the loop and jumps
// straight to the end value.
engine::Routine GameManager::FadeImage(bool fade_in, float duration) {
    engine::Image* image = fadeImage.Get();
    if (image == nullptr) co_return;
    if (fade_in) image->Object().SetActive(true);
    const float target = fade_in ? 1.0f : 0.0f;
    // Starts from the opposite end, whatever alpha the image had before: 0 for a fade-in, 1 for a
    // fade-out.
    image->SetAlpha(1.0f - target);
    if (duration > 0.0f) {
        const float speed = 1.0f / duration;
        // Fetched again each frame, because the image can be destroyed while the routine is
        // suspended.
        while ((image = fadeImage.Get()) != nullptr) {
            const float step = speed * engine::GameTime().delta_time;
            const float alpha = image->color.a + (fade_in ? step : -step);
            // Stops before the step that would reach or pass the end, so alpha never leaves 0 to 1
            // and the line after the loop sets the exact value.
            if (fade_in ? alpha >= target : alpha <= target) break;
            image->SetAlpha(alpha);
            co_await engine::NextFrame();
        }
        if (image == nullptr) co_return;
    }
    image->SetAlpha(target);
    if (!fade_in) image->Object().SetActive(false);
}

void GameManager::ShowSubtitle(const std::string& subtitle, float time) {
    if (engine::Text* line = subText.Get()) line->text = subtitle;
    // A background switched off by the last line's timer comes back with the next line.
    if (subBg) subBg->SetActive(true);
    StartRoutine(ClearSubtitleAfter(time, false, ++subtitle_generation_));
}

// Same scheme with its own counter, so both lines can be on screen with independent times.
void GameManager::ShowSubtitleInteract(const std::string& subtitle, float time) {
    if (engine::Text* line = subTextInteract.Get()) line->text = subtitle;
    StartRoutine(ClearSubtitleAfter(time, true, ++interaction_generation_));
}

// Chosen by the name of the language asset. Without an asset the name is empty and engFont is
// used. The new font is applied to both lines at once.
void GameManager::FontFamilyChange() {
    const std::string language = subtiteLang ? subtiteLang->Name() : "";
    defFont = language == "Arabic" || language == "Persian" ? persianFont : engFont;
    ApplySubtitleFont();
}

void GameManager::ApplySubtitleFont() {
    for (engine::Text* line : {subText.Get(), subTextInteract.Get()})
        if (line != nullptr) line->font = defFont;
}

engine::Routine GameManager::ClearSubtitleAfter(float time, bool interaction_line, unsigned generation) {
    co_await engine::Seconds(time);
    // Only the line this timer showed: a newer line keeps its own time.
    if (generation != (interaction_line ? interaction_generation_ : subtitle_generation_)) co_return;
    // Text is cleared but the text object stays active, so the next line needs only new text.
    if (engine::Text* line = (interaction_line ? subTextInteract : subText).Get()) line->text = "";
    if (!interaction_line && subBg) subBg->SetActive(false);
}

void GameManager::SubtitleDestroy() { engine::Destroy(currentSubtitle); }

void GameManager::ItemIndicator(const engine::AssetRef<engine::Asset>& itemImage) {
    engine::Image* prompt = itemIndicatorButton.Get();
    if (prompt == nullptr) return;
    prompt->sprite = itemImage;
    // The parent is what gets switched on, so anything grouped with the prompt under it appears
    // too.
    if (engine::Transform* parent = prompt->GetTransform().Parent()) parent->Object().SetActive(true);
}

// Returns an empty reference when the prefab is unset, the copy fails or the copy carries no
// ItemPickupEvent, so callers must test the result before using it.
engine::Ref<ItemPickupEvent> GameManager::ItemIndicatorEvent(const engine::AssetRef<engine::Asset>& itemImage) {
    ItemPickupEvent* prefab = itemPickupEventPrefab.Get();
    if (prefab == nullptr) return {};
    engine::Ref<engine::SceneObject> copy =
        Object().GetWorld().Instantiate(prefab->Object(), contentParentItemsView.Get(), false);
    if (!copy) return {};
    // Activated explicitly, so the prompt does not depend on the active state of its prefab.
    copy->SetActive(true);
    auto button = copy->GetComponent<ItemPickupEvent>();
    if (!button) return {};
    if (engine::Image* picture = button->image.Get()) picture->sprite = itemImage;
    itemPickupEventButton.emplace_back(button);
    return button;
}

// True flashes the blood image red, false the other one green; both start at alpha 0.1, which
// matches the first tenth in FlashScreen.
void GameManager::BloodScreenEffects(bool isBlood) {
    if (isBlood)
        StartRoutine(FlashScreen(bloodScreenImage, engine::Color(1.0f, 0.0f, 0.0f, 0.1f)));
    else
        StartRoutine(FlashScreen(poisnScreenImage, engine::Color(0.0f, 1.0f, 0.0f, 0.1f)));
}

// Takes four steps up and five down at 0.05 s each, so a flash lasts about 0.45 s. Whole tenths
// avoid rounding drift, which could keep a float from meeting its turning point.
engine::Routine GameManager::FlashScreen(engine::Ref<engine::Image> flash, engine::Color colour) {
    if (!flash) co_return;
    flash->color = colour;
    // Counted in tenths so the flash runs 0.1, 0.3 ... 0.9 ... 0.1, 0 exactly.
    int tenths = 1;
    bool rising = true;
    while (tenths > 0) {
        co_await engine::Seconds(0.05f);
        if (rising) {
            tenths = std::min(tenths + 2, 10);
            rising = tenths < 9;
        } else {
            tenths = std::max(tenths - 2, 0);
        }
        // The image may have gone during the wait, so it is tested again before each write.
        if (!flash) co_return;
        flash->SetAlpha(static_cast<float>(tenths) / 10.0f);
    }
}

void GameManager::ShowDirectionEnemyAttack(int directionNum) {
    // Numbers without a marker are ignored; with four markers, 0 to 3 are accepted and -1 or 4
    // return here.
    if (directionNum < 0 || directionNum >= static_cast<int>(posDetectorEnemy.size())) return;
    const engine::Ref<engine::Image>& marker = posDetectorEnemy[static_cast<size_t>(directionNum)];
    if (!marker) return;
    marker->Object().SetActive(true);
    StartRoutine(HideDirectionAfter(marker));
}

engine::Routine GameManager::HideDirectionAfter(engine::Ref<engine::Image> marker) {
    co_await engine::Seconds(2.0f);
    if (marker) marker->Object().SetActive(false);
}

// Press and look change together, so a button that ignores touches is also visibly faint.
void GameManager::SetSpellButton(engine::TouchButton* button, bool isActive) {
    if (button == nullptr) return;
    button->directly_pressable = isActive;
    button->neutral_color = engine::Color(1.0f, 1.0f, 1.0f, isActive ? 1.0f : kDimmedAlpha);
}

// The flag is turned round here: true makes the run button faint and unpressable, false restores
// it. The four calls below pass theirs on unchanged.
void GameManager::RnuThirstEffect(bool hasWater) { SetSpellButton(runTouchButton.Get(), !hasWater); }

void GameManager::AutoAimDisabledForWhile(bool isActive) { SetSpellButton(AutoAimTouchButton.Get(), isActive); }

void GameManager::AutoFireSpell(bool isActive) { SetSpellButton(autoFireSpellTouchButton.Get(), isActive); }

void GameManager::ExplosionSpell(bool isActive) { SetSpellButton(explosionSpellTouchButton.Get(), isActive); }

void GameManager::MeleeSpell(bool isActive) { SetSpellButton(meleeSpellTouchButton.Get(), isActive); }

// With true this is a plain switch-off that plays no sound and works without hasNightVision. With
// false it flips the current state, provided hasNightVision is set.
void GameManager::NightVisionToggle(bool isManualDeActive) {
    if (isManualDeActive) {
        engine::RenderSettings::ambient_light = darkThemeNightVision;
        if (nightVisionLut) nightVisionLut->SetEnabled(false);
        return;
    }
    if (!hasNightVision) return;
    _isActiveNightVision = !_isActiveNightVision;
    engine::RenderSettings::ambient_light = _isActiveNightVision ? lightThemeNightVision : darkThemeNightVision;
    if (nightVisionLut) nightVisionLut->SetEnabled(_isActiveNightVision);
    // The sound belongs to switching on; switching off is silent.
    if (_isActiveNightVision)
        if (AudioManager* audio = audioManager.Get()) audio->NightVisionSfx();
}

void GameManager::Death() {
    if (FPSPlayer* player = RFPSPlayer()) player->Die();
}

void GameManager::ActivateObjects(const std::vector<engine::Ref<engine::SceneObject>>& objectsToActivate,
                                  float activationDelay) {
    StartRoutine(SwitchObjects(objectsToActivate, activationDelay, true));
}

void GameManager::DeactivateObjects(const std::vector<engine::Ref<engine::SceneObject>>& objectsToDeactivate,
                                    float deactivationDelay) {
    StartRoutine(SwitchObjects(objectsToDeactivate, deactivationDelay, false));
}

engine::Routine GameManager::SwitchObjects(std::vector<engine::Ref<engine::SceneObject>> objects, float delay,
                                           bool state) {
    for (const auto& object : objects) {
        if (object) object->SetActive(state);
        co_await engine::Seconds(delay);
    }
}

// Both helpers receive the same two members, so the restore works with the state that the cut left
// behind.
void GameManager::CameraSwitchFarZero(bool isOn) {
    if (isOn)
        CutFarClip(currentFarCamera, far_clip_saved_);
    else
        RestoreFarClip(currentFarCamera, far_clip_saved_);
}

void GameManager::AdjustCF2Canvas(engine::Component* touch_cp, engine::Component* touch_cp_addon, bool cf2enabled) {
    if (touch_cp != nullptr) touch_cp->SetEnabled(!cf2enabled);
    if (touch_cp_addon != nullptr) touch_cp_addon->SetEnabled(!cf2enabled);
}

void GameManager::CF2CameraBugFix(bool on_load) {
    SetLookAndInput(false);
    if (on_load) StartRoutine(KeepLookAndInputOff());
}

// Repeats the switch-off every frame, so other code that enables look or input in the meantime is
// overruled by the next pass. With frames of 0.25 s it makes two passes, then enables both.
engine::Routine GameManager::KeepLookAndInputOff() {
    float waited = 0.0f;
    while (waited < 0.5f) {
        SetLookAndInput(false);
        co_await engine::NextFrame();
        waited += engine::GameTime().delta_time;
    }
    SetLookAndInput(true);
}

void GameManager::ToggleCrosshair(bool enabled) { StartRoutine(ToggleCrosshairCr(enabled)); }

// The player may not exist yet when the HUD is toggled, so the request waits for it instead of
// being lost.
engine::Routine GameManager::ToggleCrosshairCr(bool enabled) {
    while (!_rfpsplayer) co_await engine::EndOfFrame();
    if (FPSPlayer* player = RFPSPlayer()) player->crosshairEnabled = enabled;
}

void GameManager::ShowHUDController() {
    for (const auto& button : HUDCustmaizable)
        if (button) button->Object().SetActive(true);
}

void GameManager::MapButtonState(bool) {}

void GameManager::TogglePlayerObject(bool state) {
    if (FPSPlayer* player = RFPSPlayer()) player->Object().SetActive(state);
}

}  // namespace kestro
