#pragma once
// The main menu: Continue, New game (difficulty choice, then a confirmation when
// a game is under way), Settings and Exit. Every accepted press locks the menu
// until its sequence has run.
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "game_flow/ui/base_ui_page.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
}  // namespace engine

namespace kestro {

class SettingsMenu;

class MainMenuUI : public BaseUIPage {
    KESTRO_COMPONENT(MainMenuUI, BaseUIPage)

public:
    int enable_continue_anim_hash;
    engine::Ref<engine::Button> _continue_story_btn;
    engine::Ref<engine::Button> _settingBtn;
    engine::Ref<engine::Button> _new_game_btn;
    engine::Ref<engine::Button> _exit_btn;
    engine::Ref<engine::AudioSource> asource;
    engine::AssetRef<engine::AudioClipAsset> click_sound;
    engine::AssetRef<engine::AudioClipAsset> not_allowed_sound;
    bool load_locked = false;
    engine::Ref<engine::Animator> animator_diff;
    engine::Ref<engine::SceneObject> cameraForBrightness;
    engine::Ref<SettingsMenu> settingsMenu;

    MainMenuUI();

    void OnEnable() override;

    void Initialize() override;
    void ShowUI() override;

    void SetDiff(int diff);
    void SetLoadLock(bool enabled);
    void EnableContinueBtn();
    void DisableContinueBtn();

    void ContinueStory();
    void NewGamePressed();
    void SettingsPressed();
    void ExitPressed();

private:
    engine::Routine ContinueSequence();
    engine::Routine NewGameSequence();
    engine::Routine UnlockSequence();
    engine::Routine EnableContinueCr();
    void Play(const engine::AssetRef<engine::AudioClipAsset>& clip) const;
    void SetContinueAnimation(bool enabled) const;
};

}  // namespace kestro
