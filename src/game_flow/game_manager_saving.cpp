// The hub's half of saving: a checkpoint into the record, the live player and
// inventory into the record, and the record into "savegame.json".
#include "engine/core/log.h"
#include "game_flow/checkpoint.h"
#include "game_flow/game_manager.h"
#include "game_flow/save_ui_indicator.h"
#include "player/fps_player.h"
#include "player/inventory/inventory_manager.h"

namespace kestro {

// Saves the player's own position and rotation, taking only the hash from the checkpoint object.
// Without a player nothing is saved.
void GameManager::SetCheckpoint(Checkpoint* cp) {
    if (cp == nullptr) return;
    if (std::optional<CheckpointData> taken = PlayerCheckpoint(cp->hash)) {
        SetCheckpoint(*taken);
    } else {
        engine::Log::Warning("SetCheckpoint: no player to save at " + cp->Object().Name());
    }
}

void GameManager::SetCheckpoint(const CheckpointData& taken) {
    // Copied before CanSetCheckpoint runs, since the rollback needs the value from before that
    // call. Only the checkpoint is rolled back, not the live values copied while saving.
    const CheckpointData previous = current_saved_game.last_checkpoint;
    if (!current_saved_game.CanSetCheckpoint(taken)) return;
    // A failed write keeps the old checkpoint, so the next save here tries again.
    if (!SaveGameProgression(current_saved_game)) {
        current_saved_game.last_checkpoint = previous;
        return;
    }
    if (SaveUIIndicator* indicator = saveIndicator.Get()) indicator->ShowSaveProgressBar();
}

// Empty when there is no player. The rotation is stored as all four quaternion parts, so it needs
// no conversion.
std::optional<CheckpointData> GameManager::PlayerCheckpoint(int hash) const {
    const FPSPlayer* player = RFPSPlayer();
    if (player == nullptr) return std::nullopt;
    const engine::Vector3 position = player->GetTransform().Position();
    const engine::Quaternion rotation = player->GetTransform().Rotation();
    return CheckpointData(position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, hash);
}

bool GameManager::SaveGameProgression(GameProgressionRecord& record) {
    // Outside a level the record is written as it stands, so stored inventory, vitals and scrap
    // are not replaced. Inside one, the copies must come before the write or the file would hold
    // old values.
    if (scene_is_being_played) {
        if (InventoryManager* inventory = inventoryManager.Get()) inventory->SaveItemsToGameRecord(&record);
        SaveRfpsPlayerStats(record);
        SaveScrapPlayer(record);
    }
    return saveManager.SaveGame(&record);
}

void GameManager::SaveRfpsPlayerStats(GameProgressionRecord& record) {
    // Without a player the record keeps its earlier health and thirst.
    if (const FPSPlayer* player = RFPSPlayer())
        record.SetPlayerHealth(PlayerHealth(player->hitPoints)).SetPlayerThirst(PlayerThirst(player->thirstPoints));
}

void GameManager::SaveScrapPlayer(GameProgressionRecord& record) {
    if (const FPSPlayer* player = RFPSPlayer()) record.SetPlayerScrap(player->scrapsAmount);
}

// Reads from the hub's own record, unlike saving, which takes any record. It restores the
// inventory alone.
void GameManager::LoadGameProgression() {
    if (!scene_is_being_played) return;
    if (InventoryManager* inventory = inventoryManager.Get()) inventory->LoadSavedData(current_saved_game);
}

}  // namespace kestro
