/*
 * Builds the progress record, keeps it up to date during play and turns it into JSON and back.
 * Reading starts from a new game's record and lays the text over it, and reading and writing share
 * the field list in Describe. Apart from CanSetCheckpoint, which answers whether it stored
 * anything, the setters return the record so that calls can be chained. Weapons, kits and puzzle
 * items are merged into what earlier saves hold, while drinks are replaced. The "no checkpoint"
 * state is made by ReturnRawCheckpoint and recognised by is_valid.
 */
#include "game_flow/game_progression_record.h"

#include <algorithm>
#include <string>

#include "engine/persistence/json_record.h"
#include "game_flow/helpers.h"

namespace kestro {
namespace {

// The engine's vector equality: closer than this squared distance counts as the same point.
constexpr float kSamePointSquaredDistance = 9.99999944e-11f;

// -1 (never played), the main menu or a level; anything else would load a scene that does not exist.
bool IsPlayableLevel(const int& level) {
    // With the present constants this accepts -1 and 1 to 20, so 0 is refused although it lies
    // between two accepted values.
    return level == -1 || (level >= Helpers::LEVEL_MAIN_MENU && level <= Helpers::LEVEL_END);
}

}  // namespace

const engine::Vector3 GameProgressionRecord::SAFE_ZONE{-10000.0f, -10000.0f, 0.0f};

// Both conditions must hold: a place away from SAFE_ZONE and a hash other than -1. An offset of
// 0.001 on z alone gives 0.000001, far above the limit, and counts as a different place. A NaN
// coordinate makes the comparison false, so that checkpoint is not valid either.
bool CheckpointData::is_valid() const {
    const engine::Vector3 offset = position - GameProgressionRecord::SAFE_ZONE;
    return glm::dot(offset, offset) >= kSamePointSquaredDistance && checkpoint_hash != -1;
}

// Members not listed keep the header's defaults, so a new game has level -1 and empty inventory
// lists, and is_valid is false for its checkpoint.
GameProgressionRecord::GameProgressionRecord(engine::Vector2 screen_size)
    : game_settings(Graphic_Setting::MEDIUM, Difficulty_Level::NORMAL, 1.2f, 1.03f, screen_size.x, screen_size.y, 1.0f,
                    false),
      last_checkpoint(ReturnRawCheckpoint()) {}

void GameProgressionRecord::Describe(engine::Describer<GameProgressionRecord>& d) {
    // Only current_level carries a value check here. The graphics level and master volume are
    // checked by GameManager when it applies them.
    d.Lenient()
        .Field("current_level", &GameProgressionRecord::current_level, engine::kFieldNone,
               engine::ValidValues<int>{IsPlayableLevel, "-1 and " + std::to_string(Helpers::LEVEL_MAIN_MENU) + ".." +
                                                              std::to_string(Helpers::LEVEL_END)})
        .Field("current_scrap", &GameProgressionRecord::current_scrap)
        .Field("weapon_record", &GameProgressionRecord::weapon_record)
        .Field("drink_record", &GameProgressionRecord::drink_record)
        .Field("health_record", &GameProgressionRecord::health_record)
        .Field("puzzle_record", &GameProgressionRecord::puzzle_record)
        .Field("p_health", &GameProgressionRecord::p_health)
        .Field("p_thirst", &GameProgressionRecord::p_thirst)
        .Field("game_settings", &GameProgressionRecord::game_settings)
        .Field("last_checkpoint", &GameProgressionRecord::last_checkpoint);
}

std::string GameProgressionRecord::ToJson() const { return engine::WriteCompactJson(engine::RecordToJson(*this)); }

GameProgressionRecord GameProgressionRecord::FromJson(std::string_view json, engine::Vector2 screen_size) {
    const engine::Json parsed = engine::ParseJson(json);
    // Text such as "[]" or "3" parses without error but has no keys to read, so it is refused here
    // and not taken for a new game.
    if (!parsed.is_object())
        throw engine::JsonReadError("the save is not a JSON object: " + engine::JsonExcerpt(parsed));
    // Must be filled with defaults before the read, as RecordFromJson works on an existing record.
    // The screen size given here lasts only where the save has no size of its own.
    GameProgressionRecord record(screen_size);
    engine::RecordFromJson(parsed, record);
    return record;
}

CheckpointData GameProgressionRecord::ReturnRawCheckpoint() {
    // The far position and the hash of -1 each make is_valid false on their own.
    return CheckpointData(SAFE_ZONE.x, SAFE_ZONE.y, SAFE_ZONE.z, 0.0f, 0.0f, 0.0f, 1.0f, -1);
}

GameProgressionRecord& GameProgressionRecord::SetCurrentLevel(int curr_level) {
    // Anything below the first level is stored as the main menu: -1, 0 and 1 all become 1, while 2
    // and above stay as they are.
    current_level = curr_level < 2 ? 1 : curr_level;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::IncreaseLevel() {
    ++current_level;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::RemoveOldCheckpointOnNewLevel() {
    // This also puts the stored hash back to -1, so the next real checkpoint is accepted by
    // CanSetCheckpoint even if its hash equals the one just dropped.
    last_checkpoint = ReturnRawCheckpoint();
    return *this;
}

bool GameProgressionRecord::CanSetCheckpoint(const CheckpointData& st) {
    // Only the hash is compared, so the same checkpoint with another position is still refused.
    // Only the latest one is remembered: after A and then B, reaching A again stores it again.
    if (st.checkpoint_hash == last_checkpoint.checkpoint_hash) return false;
    last_checkpoint = st;
    return true;
}

GameProgressionRecord& GameProgressionRecord::SetPlayerHealth(const PlayerHealth& health) {
    p_health = health;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetPlayerThirst(const PlayerThirst& thirst) {
    p_thirst = thirst;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetPlayerScrap(int scrap) {
    current_scrap = scrap;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetGameSettings(Graphic_Setting Q) {
    game_settings.graphic_setting = Q;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetGameDifficulty(Difficulty_Level dif) {
    game_settings.difficulty = dif;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetWeapons(const std::vector<WeaponRecord>& carried) {
    // Runs parallel to weapon_record and must grow with it; true marks a record written in this
    // call. Example: slot 1 (equipped) and slot 3 are saved, slot 3 (equipped) and slot 5 are
    // carried. Slot 3 is overwritten, slot 5 is appended, the marks are false, true, true, and
    // slot 1 loses its equipped flag.
    std::vector<bool> merged(weapon_record.size(), false);
    bool equipped_seen = false;
    for (const WeaponRecord& weapon : carried) {
        auto found = std::find_if(weapon_record.begin(), weapon_record.end(), [&](const WeaponRecord& record) {
            return record.weapon_number == weapon.weapon_number;
        });
        if (found == weapon_record.end()) {
            weapon_record.emplace_back();
            merged.push_back(false);
            // Taken anew because emplace_back may move the storage, which would leave the old
            // iterator dangling.
            found = weapon_record.end() - 1;
        }
        *found = weapon;
        merged[static_cast<size_t>(found - weapon_record.begin())] = true;
        // If no carried weapon is equipped this stays false, and the flags of the records not
        // carried are left alone.
        equipped_seen = equipped_seen || weapon.is_equipped;
    }
    // Records of weapons not carried now keep their contents, but a stale "equipped"
    // flag would win over the weapon really in hand at the next level start.
    if (equipped_seen)
        for (size_t i = 0; i < weapon_record.size(); ++i)
            if (!merged[i]) weapon_record[i].is_equipped = false;
    return *this;
}

// An empty list clears the saved drinks.
GameProgressionRecord& GameProgressionRecord::SetDrinks(std::vector<DrinkRecord> carried) {
    // Replaced, not merged: slots 0 and 1 give negative numbers, which would pile up at every save.
    drink_record = std::move(carried);
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetHealthKits(const std::vector<HealthKitRecord>& carried) {
    for (const HealthKitRecord& kit : carried) {
        // Matched by slot number alone. With slots 0 and 1 saved and 1 and 4 carried, 0 is kept, 1
        // is overwritten and 4 is appended.
        auto found = std::find_if(health_record.begin(), health_record.end(), [&](const HealthKitRecord& record) {
            return record.health_kit_number == kit.health_kit_number;
        });
        if (found == health_record.end()) health_record.push_back(kit);
        else *found = kit;
    }
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetPuzzles(const std::vector<PuzzleRecord>& carried) {
    for (const PuzzleRecord& item : carried) {
        // A slot can hold items of several world pickups over a game: each one counts,
        // or the pickup is removed on reload while the record has lost its item.
        const bool known = std::any_of(puzzle_record.begin(), puzzle_record.end(), [&](const PuzzleRecord& r) {
            // Number and hash must both match: with (2, 77) saved, (2, 90) is a new item. The
            // search covers items added earlier in this loop, so a repeat within the carried list
            // is stored once.
            return r.puzzle_number == item.puzzle_number && r.hash == item.hash;
        });
        if (!known) puzzle_record.push_back(item);
    }
    return *this;
}

}  // namespace kestro
