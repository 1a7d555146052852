#include "game_flow/base_scene_gameplay.h"

#include <stdexcept>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/antialiasing.h"
#include "engine/render/filters/bloom.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "game_flow/ambien_manager.h"
#include "game_flow/game_manager.h"
#include "game_flow/helpers.h"
#include "game_flow/score_manager.h"
#include "game_flow/ui/ingame_menu.h"
#include "player/fps_player.h"
#include "player/health_circle.h"
#include "player/inventory/kestro_pickup.h"
#include "player/player_weapons.h"

namespace kestro {

KESTRO_REGISTER(BaseSceneGameplay)

void BaseSceneGameplay::Describe(engine::Describer<BaseSceneGameplay>& d) {
    d.Field("updatedListOfZombies", &BaseSceneGameplay::updatedListOfZombies)
        .Field("randZombiesUpdated", &BaseSceneGameplay::randZombiesUpdated)
        .Field("monsterTriggersUpdated", &BaseSceneGameplay::monsterTriggersUpdated)
        .Field("show_HUD_AfterSeconds", &BaseSceneGameplay::show_HUD_AfterSeconds)
        .Field("randZombiesPrfbs", &BaseSceneGameplay::randZombiesPrfbs)
        .Field("randZombieNumber", &BaseSceneGameplay::randZombieNumber)
        .Field("minRandomZombie", &BaseSceneGameplay::minRandomZombie)
        .Field("randSpawnPoints", &BaseSceneGameplay::randSpawnPoints)
        .Field("randSpawnPointsUpdated", &BaseSceneGameplay::randSpawnPointsUpdated)
        .Field("randSpawnPointsRound", &BaseSceneGameplay::randSpawnPointsRound)
        .Field("spawnWait", &BaseSceneGameplay::spawnWait)
        .Field("initialZombiesInScene", &BaseSceneGameplay::initialZombiesInScene)
        .Field("monsterTriggers", &BaseSceneGameplay::monsterTriggers)
        .Field("animationCameras", &BaseSceneGameplay::animationCameras)
        .Field("zombiesGenrated", &BaseSceneGameplay::zombiesGenrated)
        .Field("player_interactable_awareness_zone", &BaseSceneGameplay::player_interactable_awareness_zone)
        .Field("zombie_alert_zone", &BaseSceneGameplay::zombie_alert_zone)
        .Field("_gunObject", &BaseSceneGameplay::_gunObject)
        .Field("low_q", &BaseSceneGameplay::low_q)
        .Field("med_q", &BaseSceneGameplay::med_q)
        .Field("high_q", &BaseSceneGameplay::high_q)
        .Field("hasNightVision", &BaseSceneGameplay::hasNightVision)
        .Field("isOverrideNightVisionColor", &BaseSceneGameplay::isOverrideNightVisionColor)
        .Field("ambientDarkNightVision", &BaseSceneGameplay::ambientDarkNightVision)
        .Field("ambientLightNightVision", &BaseSceneGameplay::ambientLightNightVision)
        .Field("isChangeAmbient", &BaseSceneGameplay::isChangeAmbient)
        .Field("ambientSound", &BaseSceneGameplay::ambientSound)
        .Field("volAmbientSound", &BaseSceneGameplay::volAmbientSound)
        .Field("_rfps", &BaseSceneGameplay::_rfps)
        .Field("hasCustomFarCamera", &BaseSceneGameplay::hasCustomFarCamera)
        .Field("farCamera", &BaseSceneGameplay::farCamera)
        .Field("_playerWeapons", &BaseSceneGameplay::_playerWeapons)
        .Field("spendTime", &BaseSceneGameplay::spendTime)
        .Method("OnEndScene", &BaseSceneGameplay::OnEndScene)
        .Method("OnCharacterDeath", &BaseSceneGameplay::OnCharacterDeath)
        .Method("ToggleZombieAlert", &BaseSceneGameplay::ToggleZombieAlert)
        .Method("MuteZombies", &BaseSceneGameplay::MuteZombies)
        .Method("DestroyZombiesGenerated", &BaseSceneGameplay::DestroyZombiesGenerated)
        .Method("RestoreCheckpoint", &BaseSceneGameplay::RestoreCheckpoint)
        .Method("EnableInputRigCr", &BaseSceneGameplay::EnableInputRigCr);
}

void BaseSceneGameplay::OnCreate() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    hub->baseSceneGameplay = this;
    hub->FontFamilyChange();
}

void BaseSceneGameplay::OnStart() {
    spendTime = static_cast<float>(engine::GameTime().time);
    wait_for_spawning = engine::Seconds{spawnWait};
    StartRoutine(InitializeCr());
    engine::World& world = Object().GetWorld();
    _gunObject = world.FindWithTag("gun");
    GameManager* hub = GameManager::instance();
    if (hub != nullptr) {
        if (isOverrideNightVisionColor) {
            hub->darkThemeNightVision = ambientDarkNightVision;
            hub->lightThemeNightVision = ambientLightNightVision;
        }
        hub->hasNightVision = hasNightVision;
        if (hub->nightVisionGameObject && hub->nightVisionGameObject->GetTransform().ChildCount() > 0)
            hub->nightVisionGameObject->GetTransform().GetChild(0)->Object().SetActive(hasNightVision);
    }
    if (isChangeAmbient)
        if (AmbienManager* ambience = AmbienManager::instance())
            ambience->ChangeToNewAmbient(ambientSound, volAmbientSound);
}

engine::Routine BaseSceneGameplay::InitializeCr() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) co_return;
    co_await hub->InitializeLevel(this, show_HUD_AfterSeconds);
    hub = GameManager::instance();
    if (hub == nullptr) co_return;
    hub->ToggleCrosshair(false);
    _rfps = hub->_rfpsplayer;
    AdjustMapViewElements();
    AdjustGameSettings();
    zombie_alert = StartRoutine(Zombie_Alert());
    searchForPickups = StartRoutine(SearchForPickups());
    randomZombieSpawn = StartRoutine(RandomSpawning());
    RestoreCheckpoint();
    Update_n_Equip_Player();
    OnStartScene();
    for (const auto& trigger : monsterTriggers) {
        if (!trigger) continue;
        monsterTriggersUpdated.push_back(trigger);
        trigger->SetActive(false);
    }
    if (Health_circle* ring = hub->health_circle.Get()) ring->Init();
}

void BaseSceneGameplay::OnStartScene() {
    if (GameManager* hub = GameManager::instance()) hub->FadeOutImage(2.0f);
}

void BaseSceneGameplay::AdjustMapViewElements() {
    for (const auto& element : Object().GetWorld().FindAllWithTag(Helpers::TAG_MAP_VIEW_ELEMENTS))
        if (auto image = element->GetComponent<engine::Image>()) image->CrossFadeAlpha(0.0f, 0.0f, true);
}

void BaseSceneGameplay::AdjustGameSettings() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    // A failure here leaves the level as it is and the level goes on.
    engine::World::Guard([&] {
        const Graphic_Setting setting = hub->current_saved_game.game_settings.graphic_setting;
        size_t row = 2;
        if (setting == Graphic_Setting::LOW) {
            engine::Destroy(med_q);
            engine::Destroy(high_q);
            row = 0;
        } else if (setting == Graphic_Setting::HIGH) {
            engine::Destroy(low_q);
            engine::Destroy(med_q);
            row = 1;
        } else {
            engine::Destroy(low_q);
            engine::Destroy(high_q);
        }
        const bool bloom = hub->qualitySettings.at(row).bloomOptimizedEnabled;
        Objects cameras = animationCameras;
        if (engine::Ref<engine::Camera> main = engine::Camera::Main()) cameras.emplace_back(main->Object());
        for (const auto& camera : cameras) {
            if (!camera) continue;
            if (auto effect = camera->GetComponent<engine::Bloom>()) effect->SetEnabled(bloom);
            if (auto effect = camera->GetComponent<engine::Antialiasing>()) effect->SetEnabled(bloom);
        }
    });
}

void BaseSceneGameplay::RestoreCheckpoint() { StartRoutine(RestoreCheckpointCr()); }

engine::Routine BaseSceneGameplay::RestoreCheckpointCr() {
    GameManager* hub = GameManager::instance();
    FPSPlayer* player = HubPlayer();
    if (player == nullptr) throw std::runtime_error("why the player is null, man??");
    const auto* scenes = Object().GetWorld().GetService<engine::SceneManager>();
    if (scenes == nullptr || hub->current_saved_game.current_level != scenes->ActiveSceneIndex()) co_return;
    const CheckpointData& checkpoint = hub->current_saved_game.last_checkpoint;
    if (checkpoint.is_valid()) {
        // The character controller takes a set transform as a teleport.
        player->GetTransform().SetPosition(checkpoint.position);
        player->GetTransform().SetRotation(checkpoint.rotation);
    }
    co_await LoadRfpsStartCr();
}

engine::Routine BaseSceneGameplay::LoadRfpsStartCr() {
    co_await engine::Seconds(1.0f);
    FPSPlayer* player = HubPlayer();
    if (player == nullptr) co_return;
    const GameProgressionRecord& record = GameManager::instance()->current_saved_game;
    if (record.p_health.is_valid()) player->hitPoints = record.p_health.health_status;
    if (record.p_thirst.is_valid()) player->thirstPoints = record.p_thirst.thirst_status;
}

void BaseSceneGameplay::Update_n_Equip_Player() {
    FPSPlayer* player = HubPlayer();
    if (player == nullptr) return;
    for (const WeaponRecord& weapon : GameManager::instance()->current_saved_game.weapon_record) {
        if (!weapon.is_equipped) continue;
        if (PlayerWeapons* weapons = player->PlayerWeaponsComponent.Get())
            StartRoutine(weapons->SelectWeapon(weapon.weapon_number + 1, false, false));
        return;
    }
}

void BaseSceneGameplay::OnEndScene() {
    // A second end trigger or an end event after the first would advance and save the level again.
    if (ended_) return;
    ended_ = true;
    MuteZombies();
    StopCoroutineWithNullCheck(searchForPickups);
    StopCoroutineWithNullCheck(randomZombieSpawn);
    if (const auto gun = Object().GetWorld().FindWithTag("gun")) gun->SetActive(false);
    if (GameManager* hub = GameManager::instance()) hub->ContinueTheStory(false, true, true);
    EndLevelForScoring();
}

void BaseSceneGameplay::OnCharacterDeath() {
    EndLevelForScoring();
    if (GameManager* hub = GameManager::instance()) hub->can_player_fire = false;
    StopCoroutineWithNullCheck(searchForPickups);
    StopCoroutineWithNullCheck(randomZombieSpawn);
    if (_gunObject && _gunObject->ActiveInHierarchy()) _gunObject->SetActive(false);
    MuteZombies();
    StartRoutine(LaunchDeathScreen());
}

engine::Routine BaseSceneGameplay::LaunchDeathScreen() {
    co_await engine::Seconds(3.5f);
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) co_return;
    if (IngameMenu* page = hub->pauseMenu.Get()) {
        page->is_game_over_menu = true;
        page->ShowUI();
    }
}

void BaseSceneGameplay::MuteZombies() {
    StopCoroutineWithNullCheck(zombie_alert);
    StartRoutine(MuteZombiesCr());
}

engine::Routine BaseSceneGameplay::MuteZombiesCr() {
    co_await engine::Seconds(3.0f);
    for (const Objects* list : {&updatedListOfZombies, &randZombiesUpdated, &monsterTriggersUpdated})
        for (const auto& zombie : *list)
            if (zombie) zombie->SetActive(false);
}

engine::Routine BaseSceneGameplay::EnableInputRigCr() {
    co_await engine::Seconds(2.0f);
    if (GameManager* hub = GameManager::instance())
        if (hub->CF2InputRig) hub->CF2InputRig->SetActive(true);
}

void BaseSceneGameplay::EndLevelForScoring() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    if (ScoreManager* score = hub->scoreManager.Get())
        score->AddTime(static_cast<float>(engine::GameTime().time) - spendTime);
}

FPSPlayer* BaseSceneGameplay::HubPlayer() {
    GameManager* hub = GameManager::instance();
    return hub != nullptr ? hub->RFPSPlayer() : nullptr;
}

void BaseSceneGameplay::StopCoroutineWithNullCheck(engine::RoutineHandle& r) {
    if (r) StopRoutine(r);
}

}  // namespace kestro
