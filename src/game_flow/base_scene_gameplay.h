#pragma once
// The level driver, one in each level scene. It registers with the hub, runs the
// level start with it, keeps the level's zombies and pickups switched by distance
// and the random zombies topped up, puts the player back at the saved checkpoint,
// and ends the level (next level) or the run (game-over page). Everything it
// starts is its own routine, so all of it stops when its scene unloads.
#include <optional>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/scene/template.h"

namespace engine {
class AudioClipAsset;
}  // namespace engine

namespace kestro {

class FPSPlayer;
class KestroPickup;
class PlayerWeapons;

class BaseSceneGameplay : public engine::Component {
    KESTRO_COMPONENT(BaseSceneGameplay, engine::Component)

public:
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;
    using Points = std::vector<engine::Ref<engine::Transform>>;

    Objects updatedListOfZombies;
    Objects randZombiesUpdated;
    Objects monsterTriggersUpdated;
    float show_HUD_AfterSeconds = 0.0f;
    std::vector<engine::AssetRef<engine::Template>> randZombiesPrfbs;
    int randZombieNumber = 0;
    int minRandomZombie = 0;
    Points randSpawnPoints;
    Points randSpawnPointsUpdated;
    Points randSpawnPointsRound;
    float spawnWait = 5.0f;
    // Empty stands for no list at all (`null` in the scene), which the alert loop refuses.
    std::optional<Objects> initialZombiesInScene = Objects{};
    Objects monsterTriggers;
    Objects animationCameras;
    Objects zombiesGenrated;
    float player_interactable_awareness_zone = 0.5f;
    float zombie_alert_zone = 0.0f;
    engine::Ref<engine::SceneObject> _gunObject;
    engine::Ref<engine::SceneObject> low_q;
    engine::Ref<engine::SceneObject> med_q;
    engine::Ref<engine::SceneObject> high_q;
    bool hasNightVision = false;
    bool isOverrideNightVisionColor = false;
    engine::Color ambientDarkNightVision{0.0f};
    engine::Color ambientLightNightVision{0.0f};
    bool isChangeAmbient = false;
    engine::AssetRef<engine::AudioClipAsset> ambientSound;
    float volAmbientSound = 0.5f;
    engine::RoutineHandle zombie_alert;
    engine::RoutineHandle searchForPickups;
    engine::RoutineHandle randomZombieSpawn;
    engine::Ref<FPSPlayer> _rfps;
    engine::EndOfFrame wait_for_frame;
    engine::Seconds wait_for_spawning{0.0f};
    bool hasCustomFarCamera = false;
    float farCamera = 0.0f;
    engine::Ref<PlayerWeapons> _playerWeapons;
    float spendTime = 0.0f;

    void OnCreate() override;
    void OnStart() override;

    virtual void OnStartScene();
    // The level is over: advance, save and load the next one. Runs once per level.
    virtual void OnEndScene();
    virtual void OnCharacterDeath();

    void MuteZombies();
    void AdjustGameSettings();
    void AdjustMapViewElements();
    void Update_n_Equip_Player();
    void RestoreCheckpoint();
    void EndLevelForScoring();
    void StopCoroutineWithNullCheck(engine::RoutineHandle& r);

    engine::Routine InitializeCr();
    engine::Routine RestoreCheckpointCr();
    engine::Routine LoadRfpsStartCr();
    engine::Routine LaunchDeathScreen();
    engine::Routine MuteZombiesCr();
    engine::Routine EnableInputRigCr();

    // ---- Zombie population and pickup proximity (base_scene_gameplay_loops.cpp) ----
    engine::Routine Zombie_Alert();
    engine::Routine SearchForPickups();
    engine::Routine RandomSpawning();
    void ToggleZombieAlert(bool enabled);
    void DepopulateZombies(engine::SceneObject* zombie_to_remove);
    void BurnSpawnPoint(engine::Transform* sp);
    void DestroyZombiesGenerated();

private:
    // One random zombie at a free point of this refill cycle, when there is a point and a template.
    void SpawnOneZombie();
    // The hub's player; null without a hub or a player.
    static FPSPlayer* HubPlayer();
    // Straight-line distance from the player, or nothing without a player.
    std::optional<float> DistanceToPlayer(const engine::SceneObject& object) const;

    std::vector<engine::Ref<KestroPickup>> pickups_;  // the pickup loop's list, built when it starts
    bool ended_ = false;
    bool reported_empty_template_ = false;
};

}  // namespace kestro
