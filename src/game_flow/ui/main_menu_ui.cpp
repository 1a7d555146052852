/*
 * Turns button presses into timed hand-offs to the game hub. Initialize wires the buttons;
 * Continue and New game hide the page, wait 2.5 s and call the hub, and UnlockSequence frees the
 * menu 5 s later. New game first opens the difficulty chooser, whose answer arrives in SetDiff and
 * may need confirming. The shared state is load_locked: while it is set, button presses are
 * ignored.
 */
#include "game_flow/ui/main_menu_ui.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game_flow/audio_manager.h"
#include "game_flow/game_manager.h"
#include "game_flow/helpers.h"
#include "game_flow/ui/generic_modal.h"
#include "game_flow/ui/settings_menu.h"

namespace kestro {

KESTRO_REGISTER(MainMenuUI)

void MainMenuUI::Describe(engine::Describer<MainMenuUI>& d) {
    d.Field("enable_continue_anim_hash", &MainMenuUI::enable_continue_anim_hash)
        .Field("_continue_story_btn", &MainMenuUI::_continue_story_btn)
        .Field("_settingBtn", &MainMenuUI::_settingBtn)
        .Field("_new_game_btn", &MainMenuUI::_new_game_btn)
        .Field("_exit_btn", &MainMenuUI::_exit_btn)
        .Field("asource", &MainMenuUI::asource)
        .Field("click_sound", &MainMenuUI::click_sound)
        .Field("not_allowed_sound", &MainMenuUI::not_allowed_sound)
        .Field("load_locked", &MainMenuUI::load_locked)
        .Field("animator_diff", &MainMenuUI::animator_diff)
        .Field("cameraForBrightness", &MainMenuUI::cameraForBrightness)
        .Field("settingsMenu", &MainMenuUI::settingsMenu)
        .Method("SetDiff", &MainMenuUI::SetDiff)
        .Method("SetLoadLock", &MainMenuUI::SetLoadLock)
        .Method("EnableContinueBtn", &MainMenuUI::EnableContinueBtn)
        .Method("DisableContinueBtn", &MainMenuUI::DisableContinueBtn);
}

MainMenuUI::MainMenuUI() : enable_continue_anim_hash(engine::Animator::StringToHash("IsContinueEnabled")) {}

void MainMenuUI::OnEnable() { SetContinueAnimation(true); }

void MainMenuUI::Initialize() {
    load_locked = false;
    const GameManager* hub = GameManager::instance();
    // A level of 1 or below, or a missing hub, leaves the Continue animation off.
    SetContinueAnimation(hub != nullptr && hub->current_saved_game.current_level > 1);
    BaseUIPage::Initialize();
    const std::pair<engine::Button*, void (MainMenuUI::*)()> presses[] = {
        {_continue_story_btn.Get(), &MainMenuUI::ContinueStory},
        {_new_game_btn.Get(), &MainMenuUI::NewGamePressed},
        {_settingBtn.Get(), &MainMenuUI::SettingsPressed},
        {_exit_btn.Get(), &MainMenuUI::ExitPressed}};
    // The method pointer is copied into the lambda because the presses array is gone once this
    // method returns.
    for (const auto& [button, press] : presses)
        if (button != nullptr) button->on_click.AddListener(*this, [this, press = press] { (this->*press)(); });
}

void MainMenuUI::ShowUI() {
    BaseUIPage::ShowUI();
    // The check keeps a return to the menu from calling PlayMainTheme again while the theme is
    // playing.
    if (GameManager* hub = GameManager::instance())
        if (AudioManager* audio = hub->audioManager.Get(); audio != nullptr && !audio->MainThemeIsPlaying)
            audio->PlayMainTheme();
}

void MainMenuUI::ContinueStory() {
    if (load_locked) return;
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    // Only a level can be continued: 0 and 1 are the splash and this menu (the results
    // screen leaves 0 behind), and nothing lies past the last level.
    const int level = hub->current_saved_game.current_level;
    if (level < Helpers::LEVEL_ZERO || level > Helpers::LEVEL_END) {
        Play(not_allowed_sound);
        return;
    }
    // Locks the menu for 7.5 s in all: 2.5 s in ContinueSequence and 5 s in UnlockSequence. A
    // refused press has returned before this, so it leaves the menu usable.
    load_locked = true;
    Play(click_sound);
    HideUI();
    StartRoutine(ContinueSequence());
}

engine::Routine MainMenuUI::ContinueSequence() {
    co_await engine::Seconds(2.5f);
    if (GameManager* hub = GameManager::instance()) {
        // Set before the hub call, so that the hub finds it in place when it acts.
        hub->need_to_adjust_cf2_between_scenes = true;
        hub->ContinueTheStory(true, false, false);
    }
    StartRoutine(UnlockSequence());
}

void MainMenuUI::NewGamePressed() {
    if (load_locked) return;
    // Held through the whole difficulty choice. It is released by UnlockSequence after a start, or
    // by SetDiff's branches when the player declines or cannot be asked.
    load_locked = true;
    Play(click_sound);
    if (engine::Animator* chooser = animator_diff.Get()) chooser->SetTrigger(startloading_hash);
}

void MainMenuUI::SetDiff(int diff) {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    if (engine::Animator* chooser = animator_diff.Get()) chooser->SetTrigger(finishedloading_hash);
    GenericModal* modal = hub->yes_no_modal.Get();
    // A level below LEVEL_ZERO means there is no game to lose, such as the -1 the results screen
    // leaves, so the new game starts without a question.
    if (hub->current_saved_game.current_level < Helpers::LEVEL_ZERO) {
        hub->SetDifficulty(diff);
        HideUI();
        StartRoutine(NewGameSequence());
        return;
    }
    if (modal == nullptr) {
        // Never wipe a game under way without asking.
        engine::Log::Error("MainMenuUI: no yes/no modal to confirm a new game");
        // No sequence follows to free the lock, so without this the buttons would go on ignoring
        // presses.
        load_locked = false;
        return;
    }
    // The running game keeps its difficulty unless the player confirms the new one.
    modal->SetQuestion(std::string(Helpers::PERSIAN_LOSE_ALL_THE_SAVE_AND_START_FRESH));
    // The answer comes later, so the actions hold a Ref they can test before use instead of the
    // raw pointer.
    const engine::Ref<GenericModal> asked(modal);
    modal->SetYesAction([this, asked, diff] {
        if (GameManager* game = GameManager::instance()) game->SetDifficulty(diff);
        StartRoutine(NewGameSequence());
        if (asked) asked->HideUI();
        HideUI();
    });
    // Declining closes the dialog and frees the menu; the chosen difficulty is dropped, as
    // SetDifficulty has not been called on this path.
    modal->SetNoAction([this, asked] {
        if (asked) asked->HideUI();
        load_locked = false;
    });
    modal->ShowUI();
}

engine::Routine MainMenuUI::NewGameSequence() {
    co_await engine::Seconds(2.5f);
    if (GameManager* hub = GameManager::instance()) {
        hub->need_to_adjust_cf2_between_scenes = true;
        hub->NewGame();
    }
    // A new game has a story to continue again, even after the ending switched Continue off.
    if (engine::Button* button = _continue_story_btn.Get()) {
        // DisableContinueBtn turns off two switches, so both are set back here.
        button->interactable = true;
        button->SetEnabled(true);
    }
    StartRoutine(UnlockSequence());
}

engine::Routine MainMenuUI::UnlockSequence() {
    co_await engine::Seconds(5.0f);
    load_locked = false;
}

void MainMenuUI::SettingsPressed() {
    if (load_locked) return;
    FireTrigger(finishedloading_hash);
    Play(click_sound);
    GameManager* hub = GameManager::instance();
    if (hub != nullptr)
        if (BaseUIPage* settings = hub->settingMenu.Get()) settings->ShowUI();
    // No sequence follows to release this lock: it holds until SetLoadLock(false) or Initialize
    // clears it.
    load_locked = true;
    if (cameraForBrightness) cameraForBrightness->SetActive(true);
    // This reference is separate from the page shown through the hub, so one can be missing and
    // the other still does its part.
    if (SettingsMenu* settings = settingsMenu.Get()) {
        settings->DefualtValueOfSlider();
        settings->SetQualityButton();
        settings->SetDifficulty();
        settings->SetPostProcessing();
    }
}

void MainMenuUI::ExitPressed() {
    if (load_locked) return;
    if (auto* scenes = Object().GetWorld().GetService<engine::SceneManager>()) scenes->Quit();
}

void MainMenuUI::SetLoadLock(bool enabled) { load_locked = enabled; }

void MainMenuUI::EnableContinueBtn() { StartRoutine(EnableContinueCr()); }

engine::Routine MainMenuUI::EnableContinueCr() {
    co_await engine::Seconds(1.0f);
    if (engine::Button* button = _continue_story_btn.Get()) button->interactable = true;
}

void MainMenuUI::DisableContinueBtn() {
    if (engine::Button* button = _continue_story_btn.Get()) {
        button->interactable = false;
        button->SetEnabled(false);
    }
}

void MainMenuUI::Play(const engine::AssetRef<engine::AudioClipAsset>& clip) const {
    engine::AudioSource* source = asource.Get();
    // One source serves both sounds, so a new clip replaces the previous one; an unset source or
    // clip means silence.
    if (source == nullptr || !clip) return;
    source->clip = clip;
    source->Play();
}

void MainMenuUI::SetContinueAnimation(bool enabled) const {
    // Initialize calls this before its base class has run, so the code does not count on _animator
    // being set and falls back to a lookup on the object.
    const auto animator = _animator ? _animator : GetComponent<engine::Animator>();
    // An animator without this parameter is left alone.
    if (animator && animator->HasParameter(enable_continue_anim_hash))
        animator->SetBool(enable_continue_anim_hash, enabled);
}

}  // namespace kestro
