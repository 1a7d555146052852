#pragma once
// The whole progress of a game: level reached, scrap, the inventory as saved,
// vitals, settings and the last checkpoint. Field order is the key order of
// "savegame.json".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describer.h"
#include "engine/core/math.h"
#include "game_flow/checkpoint_data.h"
#include "game_flow/inventory_records.h"
#include "game_flow/player_vitals_records.h"
#include "game_flow/setting_data.h"

namespace kestro {

class GameProgressionRecord {
public:
    // Stands for "no checkpoint": far away from every level.
    static const engine::Vector3 SAFE_ZONE;

    int current_level = -1;
    int current_scrap = 0;
    std::vector<WeaponRecord> weapon_record;
    std::vector<DrinkRecord> drink_record;
    std::vector<HealthKitRecord> health_record;
    std::vector<PuzzleRecord> puzzle_record;
    PlayerHealth p_health;
    PlayerThirst p_thirst;
    SettingData game_settings;
    CheckpointData last_checkpoint;

    // A new game's record; its settings start at the given screen size.
    explicit GameProgressionRecord(engine::Vector2 screen_size);

    std::string ToJson() const;
    // A key the text lacks keeps a new game's value. Throws engine::JsonReadError
    // when the text is not JSON or not an object.
    static GameProgressionRecord FromJson(std::string_view json, engine::Vector2 screen_size);
    static CheckpointData ReturnRawCheckpoint();

    GameProgressionRecord& SetCurrentLevel(int curr_level);
    GameProgressionRecord& IncreaseLevel();
    GameProgressionRecord& RemoveOldCheckpointOnNewLevel();
    // False, and nothing stored, when `st` is the checkpoint already stored.
    bool CanSetCheckpoint(const CheckpointData& st);
    GameProgressionRecord& SetPlayerHealth(const PlayerHealth& health);
    GameProgressionRecord& SetPlayerThirst(const PlayerThirst& thirst);
    GameProgressionRecord& SetPlayerScrap(int scrap);
    GameProgressionRecord& SetGameSettings(Graphic_Setting Q);
    GameProgressionRecord& SetGameDifficulty(Difficulty_Level dif);

    // Merge what the inventory carries now (player/inventory/carried_records.h makes
    // these from its slot views): weapons and kits by slot, puzzle items once each;
    // the drinks are replaced.
    GameProgressionRecord& SetWeapons(const std::vector<WeaponRecord>& carried);
    GameProgressionRecord& SetDrinks(std::vector<DrinkRecord> carried);
    GameProgressionRecord& SetHealthKits(const std::vector<HealthKitRecord>& carried);
    GameProgressionRecord& SetPuzzles(const std::vector<PuzzleRecord>& carried);

    bool operator==(const GameProgressionRecord&) const = default;

    static void Describe(engine::Describer<GameProgressionRecord>& d);
};

}  // namespace kestro
