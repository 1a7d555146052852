/*
 * Saves the game at a checkpoint as a timed sequence, started by the player entering the trigger
 * or by a direct Save call. SaveGame takes the player's pose, raises OnSaveGame, writes the
 * auto-save and last gives the pose to the hub, with half a second before each of the two middle
 * steps. The hash made at creation identifies the checkpoint in that pose data.
 */
#include "game_flow/checkpoint.h"

#include <cstdint>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/value_hash.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(Checkpoint)

void Checkpoint::Describe(engine::Describer<Checkpoint>& d) {
    d.Field("hash", &Checkpoint::hash)
        .Field("cp_position", &Checkpoint::cp_position)
        .Field("hasTrigger", &Checkpoint::hasTrigger)
        .Method("Save", &Checkpoint::Save)
        .Method("SetCheckPoint", &Checkpoint::SetCheckPoint);
}

void Checkpoint::OnCreate() {
    GenerateHash();
    if (hasTrigger && !GetComponent<engine::BoxCollider>())
        engine::Log::Warning("Checkpoint \"" + Object().Name() + "\" has no box collider to walk into");
}

// Derived from position and name, so moving or renaming a checkpoint changes its hash and older
// records stop matching.
void Checkpoint::GenerateHash() {
    cp_position = GetTransform().Position();
    // Added as unsigned because signed overflow is undefined; 0xFFFFFFFF + 2 simply wraps to 1.
    const auto sum = static_cast<uint32_t>(engine::HashPosition(cp_position)) +
                     static_cast<uint32_t>(engine::HashText(Object().Name()));
    hash = static_cast<int32_t>(sum);
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (!hasTrigger || !other.Object().CompareTag("Player")) return;
    // Once per visit: the collider stays off until the scene loads again.
    if (auto box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    Save();
}

void Checkpoint::Save() { StartRoutine(SaveGame()); }

engine::Routine Checkpoint::SaveGame() {
    // The pose where the save began, not where the player stands a second later.
    GameManager* hub = GameManager::instance();
    const std::optional<CheckpointData> taken = hub != nullptr ? hub->PlayerCheckpoint(hash) : std::nullopt;
    co_await engine::Seconds(0.5f);
    OnSaveGame.Raise();
    co_await engine::Seconds(0.5f);
    if (auto* scenes = Object().GetWorld().GetService<engine::SceneManager>()) scenes->GetAutoSave().SaveNow();
    // Looked up again, since the hub may have gone during the waits.
    hub = GameManager::instance();
    if (hub == nullptr) co_return;
    if (taken) {
        hub->SetCheckpoint(*taken);
    } else {
        // No pose could be taken at the start, so the hub gets the checkpoint itself.
        SetCheckPoint();
    }
}

void Checkpoint::SetCheckPoint() {
    if (GameManager* hub = GameManager::instance()) hub->SetCheckpoint(this);
}

}  // namespace kestro
