/*
 * Holds the state that the level start, the HUD services and the saving code share, and declares
 * the calls that pass control between them. InitializeLevel finds the player, marks the level as
 * played, takes its driver, loads the inventory from the record and then starts the routine that
 * brings up the HUD, touch input and firing. Saving runs the other way: while a level is played,
 * live values are copied into a record before it is written. Timed HUD services run routines that
 * test their references again after waiting, since the objects may be gone by then.
 */
#pragma once
// The hub of a run: one component on the root of the main-menu scene that lives
// until the app ends. It owns the progress record, holds every persistent
// service and UI page, moves the player between scenes and runs the hub's half
// of the level start. Other code reads and writes its fields directly through
// `instance()`.
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "game_flow/controller_data.h"
#include "game_flow/difficulity_level.h"
#include "game_flow/game_progression_record.h"
#include "game_flow/quality_setting_data.h"
#include "game_flow/save_manager.h"

namespace engine {
class Animator;
class ColorLookup;
class Image;
class Text;
class TouchButton;
class UiRect;
}  // namespace engine

namespace kestro {

class AudioManager;
class BaseSceneGameplay;
class BaseUIPage;
class FPSPlayer;
class GameplayInsManager;
class GenericModal;
class Health_circle;
class IngameMenu;
class InventoryManager;
class ItemPickupEvent;
class LoadingScreenManager;
class MainMenuUI;
class MapManager;
class ObjectPool;
class SaveUIIndicator;
class ScoreManager;
class SubtiteLang;
class ZonedPuzzleAnimations;

// An unset button or image is skipped, so the HUD services still run without it. A missing player
// makes the level start wait instead, and a missing driver makes it throw.
class GameManager : public engine::Component {
    KESTRO_COMPONENT(GameManager, engine::Component)

public:
    static GameManager* instance();

    engine::Ref<GameplayInsManager> instructionManager;
    engine::Ref<LoadingScreenManager> loadScreenManager;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<ScoreManager> scoreManager;
    SaveManager saveManager;
    engine::Ref<engine::SceneObject> CF2InputRig;
    engine::Ref<ObjectPool> pool;
    // Taken at level start from the object tagged "MapCamera", which is switched off right after.
    engine::Ref<MapManager> _map;
    engine::Ref<BaseSceneGameplay> baseSceneGameplay;
    std::vector<QualitySettingData> qualitySettings;
    // Gates the exchange with the record: while false, saving copies no live values and
    // LoadGameProgression does nothing. InitializeLevel must set it before it loads.
    bool scene_is_being_played = false;
    // Turned on as the last step of the HUD bring-up, once look and input have been enabled.
    bool can_player_fire = false;
    // Follows the HUD: switched off when it is hidden and on again when it is shown.
    std::vector<engine::Ref<engine::SceneObject>> disable_these_in_hidden_hud_mode;
    // Compared with the record's current_level, not with a build index. With {2, 5} here and
    // current_level 5, the level counts as an animation level.
    std::vector<int> animation_levels;
    // Off in the levels listed above. ToggleHiddenHUDMode never switches these on through this
    // list; the level start does that in the other levels.
    std::vector<engine::Ref<engine::SceneObject>> disable_these_in_animation_level;
    std::vector<engine::Ref<engine::SceneObject>> disable_these_in_tutorial_level;
    int limitMaxPayneMode = 3;
    engine::Ref<engine::Image> limitMaxPayneModeImage;
    // Emptiness is the signal others wait on: the level start searches and ToggleCrosshair waits
    // until this is set. If it still refers to a live player, the search is skipped.
    engine::Ref<FPSPlayer> _rfpsplayer;
    engine::Ref<ZonedPuzzleAnimations> current_zoned_puzzle_animation;
    // Begins as a new record, so the level checks and saving have something to work on before any
    // save is loaded.
    GameProgressionRecord current_saved_game = SaveManager::NewRecord();
    int last_weapon_held = -1;
    int comfort_zone_weapon = -1;
    // Set by InitializeLevel only after the driver has been tested, so that method never stores an
    // empty one.
    engine::Ref<BaseSceneGameplay> current_scene_gameplay;
    bool need_to_adjust_cf2_between_scenes = false;
    // One row per difficulty. A row decides, among other things, whether the auto-aim and
    // maxPayneMode objects appear.
    std::vector<DifficulityLevel> difficulityLevel;
    // Zero-based index into the table above, so the default 1 is the second row. With three rows,
    // 0 to 2 are valid.
    int diffLevel = 1;
    // Parents of the in-game interface; the level start switches on their objects after the
    // loading screen is done.
    std::vector<engine::Ref<engine::Transform>> in_game_UI;
    std::vector<engine::Ref<engine::UiRect>> HUDCustmaizable;
    engine::Ref<engine::SceneObject> HUD;
    engine::Ref<engine::SceneObject> Main_UI;
    engine::Ref<BaseUIPage> settingMenu;
    engine::Ref<MainMenuUI> mainMenu;
    engine::Ref<IngameMenu> pauseMenu;
    engine::Ref<GenericModal> yes_no_modal;
    engine::Ref<Health_circle> health_circle;
    engine::Ref<engine::Image> stamina_Ui;
    // Shown or hidden as a whole by the difficulty row. AutoAimTouchButton is a separate reference
    // that is dimmed rather than hidden.
    engine::Ref<engine::SceneObject> autoAimButton;
    engine::Ref<engine::SceneObject> maxPayneMode;
    // Appears two seconds into an animation level and is switched off at the start of other
    // levels.
    engine::Ref<engine::SceneObject> SkipVideoBtn;
    engine::Ref<engine::Animator> runButtonSpriteAnimator;
    engine::Ref<engine::Animator> autoAimButtonSpriteAnimator;
    engine::Ref<engine::Animator> autoFireSpellSpriteAnimator;
    engine::Ref<engine::Animator> explosionSpellSpriteAnimator;
    engine::Ref<engine::Animator> meleeSpellSpriteAnimator;
    engine::Ref<engine::TouchButton> runTouchButton;
    engine::Ref<engine::TouchButton> AutoAimTouchButton;
    engine::Ref<engine::TouchButton> autoFireSpellTouchButton;
    engine::Ref<engine::TouchButton> explosionSpellTouchButton;
    engine::Ref<engine::TouchButton> meleeSpellTouchButton;
    engine::Ref<engine::SceneObject> useButton;
    engine::Ref<engine::SceneObject> closeButton;
    // Its alpha carries the fade; the object is switched off once a fade-out has finished.
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::SceneObject> map_button;
    engine::Ref<engine::SceneObject> map_sprite;
    engine::Ref<engine::SceneObject> carried_weapon_panel;
    engine::Ref<SaveUIIndicator> saveIndicator;
    // Needed for the toggle to work; switching off with isManualDeActive true does not ask for it.
    bool hasNightVision = false;
    bool _isActiveNightVision = false;
    engine::Ref<engine::ColorLookup> nightVisionLut;
    engine::Ref<engine::SceneObject> nightVisionGameObject;
    // Ambient light while night vision is off; the next colour replaces it while it is on.
    engine::Color darkThemeNightVision{0.0f};
    engine::Color lightThemeNightVision{0.0f};
    engine::Ref<engine::Image> itemIndicatorButton;
    engine::Ref<ItemPickupEvent> itemPickupEventPrefab;
    // ItemIndicatorEvent appends every prompt it creates, in order of creation.
    std::vector<engine::Ref<ItemPickupEvent>> itemPickupEventButton;
    engine::Ref<engine::Transform> contentParentItemsView;
    engine::Ref<engine::Image> bloodScreenImage;
    engine::Ref<engine::Image> poisnScreenImage;
    bool isEnglish = false;
    // Belongs to subText alone; interaction lines neither show nor hide it.
    engine::Ref<engine::SceneObject> subBg;
    engine::Ref<engine::Text> subText;
    engine::Ref<engine::Text> subTextInteract;
    std::string defFont;  // font asset names
    // Serves both Arabic and Persian; every other language name gets engFont.
    std::string persianFont;
    std::string engFont;
    int ammoAmount = 0;
    int kitHealthAmount = 0;
    int bottleWaterAmount = 0;
    ControllerData controllerData;
    std::vector<engine::Ref<engine::Text>> taskTexts;
    engine::Ref<engine::Text> taskMainTask;
    engine::Ref<engine::Image> lineDoneTask;
    // Indexed by the directionNum of ShowDirectionEnemyAttack, so the order of the entries gives
    // each number its meaning.
    std::vector<engine::Ref<engine::Image>> posDetectorEnemy;
    float birghtness = 0.0f;
    float contrast = 0.0f;
    engine::AssetRef<SubtiteLang> subtiteLang;
    float rotateSensitivity = 0.0f;
    engine::Ref<engine::SceneObject> fleshImpactQualty;
    engine::Ref<engine::SceneObject> currentSubtitle;
    bool hasChromatic = false;
    bool hasMap = false;
    // Used together with far_clip_saved_ by both the far-clip cut and its restoring, so the two
    // must stay in step.
    float currentFarCamera = 0.0f;

    // The player (empty between levels) and the map view, switched on when asked for.
    FPSPlayer* RFPSPlayer() const;
    MapManager* map();

    void OnCreate() override;

    // Creation and scene flow.
    void InitializeGame();
    void PregameCustomizations();
    void LoadScene(int index, bool need_to_increase_scene_number, bool need_to_terminate_a_previous_level,
                   bool need_to_save_game);
    void ContinueTheStory(bool this_is_the_first_scene_we_are_loading, bool need_to_save, bool need_to_increase_level);
    void NewGame();
    engine::Routine RestartMap();
    engine::Routine ReturnToMenu();
    engine::Routine LoadGameMainPage();
    void Hide_ingame_UI_On_Unload();
    void EndCurrentLevel();
    void DestoryCurrentEnemy();

    // Level start, hub side.
    engine::Routine InitializeLevel(BaseSceneGameplay* gameplay, float wait_before_hud);
    engine::Routine InitializeGameReferences();
    engine::Routine FixCrashingOnLoad();
    engine::Routine Show_ingame_UI_After_Load();

    // What the scene flow needs of the checkpoint save: the inventory moved into the
    // record while a level is played, then the file; vitals and scrap come with the player.
    void SaveGameProgression(GameProgressionRecord& record);
    void LoadGameProgression();

    // ---- Settings, difficulty and touch layout (game_manager_settings.cpp) ----
    void ApplyGraphicSettings();
    // The record's master volume on the mixer's master group.
    void ApplyMasterVolume();
    void SetMasterVolume(float volume);
    void SetResolutionToTheDevice(int qaIndex);
    void ApplyDifficulty();
    void SetDifficulty(int diffLvl);
    void GetRotateSensitivity();
    void SetRotateSensitivity(float value);
    void SetBrightnessAndContrast(float brightness, float contrast);
    void GetBrightnessAndContrast();
    // The current difficulty row; null while the table is empty.
    const DifficulityLevel* CurrentDifficulty() const;
    // Places every movable touch button at its position in the layout.
    void PlaceHUDButtons();

    // ---- HUD services (game_manager_hud.cpp) ----
    void ToggleHiddenHUDMode(bool showHUD, bool remove_carried_weapons, bool remove_map_button,
                             bool remove_healthIndicator);
    // "In" refers to the image, not the scene: alpha climbs from 0 to 1 and the picture ends up
    // covered. FadeOutImage uncovers it.
    void FadeInImage(float duration);
    void FadeOutImage(float duration);
    void ShowSubtitle(const std::string& subtitle, float time);
    void ShowSubtitleInteract(const std::string& subtitle, float time);
    void SubtitleDestroy();
    void ItemIndicator(const engine::AssetRef<engine::Asset>& itemImage);
    engine::Ref<ItemPickupEvent> ItemIndicatorEvent(const engine::AssetRef<engine::Asset>& itemImage);
    void BloodScreenEffects(bool isBlood);
    void ShowDirectionEnemyAttack(int directionNum);
    void RnuThirstEffect(bool hasWater);
    void AutoAimDisabledForWhile(bool isActive);
    void AutoFireSpell(bool isActive);
    void ExplosionSpell(bool isActive);
    void MeleeSpell(bool isActive);
    void NightVisionToggle(bool isManualDeActive);
    void Death();
    void ActivateObjects(const std::vector<engine::Ref<engine::SceneObject>>& objectsToActivate, float activationDelay);
    void DeactivateObjects(const std::vector<engine::Ref<engine::SceneObject>>& objectsToDeactivate,
                           float deactivationDelay);
    void CameraSwitchFarZero(bool isOn);
    // The flag is inverted: false enables both components, true disables them.
    void AdjustCF2Canvas(engine::Component* touch_cp, engine::Component* touch_cp_addon, bool cf2enabled);
    // With on_load false, look and input go off and stay off until another call enables them. With
    // true, they come back after about half a second.
    void CF2CameraBugFix(bool on_load);
    void ToggleCrosshair(bool enabled);
    void ShowHUDController();
    void MapButtonState(bool isActive);
    void TogglePlayerObject(bool state);

private:
    static engine::Ref<GameManager> _instance;

    // HUD service sequences and their bookkeeping.
    engine::Routine FadeImage(bool fade_in, float duration);
    // The generation is the counter's value when the line was shown; a mismatch after the wait
    // means a newer line has replaced it.
    engine::Routine ClearSubtitleAfter(float time, bool interaction_line, unsigned generation);
    engine::Routine FlashScreen(engine::Ref<engine::Image> flash, engine::Color colour);
    engine::Routine HideDirectionAfter(engine::Ref<engine::Image> marker);
    engine::Routine SwitchObjects(std::vector<engine::Ref<engine::SceneObject>> objects, float delay, bool state);
    engine::Routine KeepLookAndInputOff();
    engine::Routine ToggleCrosshairCr(bool enabled);
    void SetSpellButton(engine::TouchButton* button, bool isActive);
    // One counter per subtitle line, so a new interaction line does not cancel the timer of the
    // ordinary one.
    unsigned subtitle_generation_ = 0;
    unsigned interaction_generation_ = 0;
    bool far_clip_saved_ = false;

    int ActiveBuildIndex() const;
    // Does nothing while there is no player, so a call made too early is not remembered.
    void SetLookAndInput(bool enabled);
};

}  // namespace kestro
