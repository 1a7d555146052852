#include "game_flow/game_progression_record.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/persistence/json_record.h"
#include "engine/render/window/screen.h"
#include "game_flow/helpers.h"
#include "player/inventory/drink_view.h"
#include "player/inventory/healthkit_view.h"
#include "player/inventory/puzzle_view.h"
#include "player/inventory/weapon_view.h"

namespace kestro {
namespace {

// The engine's vector equality: closer than this squared distance counts as the same point.
constexpr float kSamePointSquaredDistance = 9.99999944e-11f;

// -1 (never played), the main menu or a level; anything else would load a scene that does not exist.
bool IsPlayableLevel(const int& level) {
    return level == -1 || (level >= Helpers::LEVEL_MAIN_MENU && level <= Helpers::LEVEL_END);
}

template <class View>
void RequireViews(const std::vector<engine::Ref<View>>* views, const char* message) {
    if (views == nullptr) throw std::invalid_argument(message);
}

template <class View, class F>
void ForEachActiveView(const std::vector<engine::Ref<View>>& views, F&& visit) {
    for (const engine::Ref<View>& handle : views) {
        View* view = handle.Get();
        if (view != nullptr && view->is_available()) visit(*view);
    }
}

}  // namespace

const engine::Vector3 GameProgressionRecord::SAFE_ZONE{-10000.0f, -10000.0f, 0.0f};

bool CheckpointData::is_valid() const {
    const engine::Vector3 offset = position - GameProgressionRecord::SAFE_ZONE;
    return glm::dot(offset, offset) >= kSamePointSquaredDistance && checkpoint_hash != -1;
}

GameProgressionRecord::GameProgressionRecord() {
    // The screen's size at this moment: the window's, or 1280 x 720 headless.
    game_settings = SettingData(Graphic_Setting::MEDIUM, Difficulty_Level::NORMAL, 1.2f, 1.03f,
                                static_cast<float>(engine::Screen::Width()),
                                static_cast<float>(engine::Screen::Height()), 1.0f, false);
    last_checkpoint = ReturnRawCheckpoint();
}

void GameProgressionRecord::Describe(engine::Describer<GameProgressionRecord>& d) {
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

GameProgressionRecord GameProgressionRecord::FromJson(std::string_view json) {
    const engine::Json parsed = engine::ParseJson(json);
    if (!parsed.is_object())
        throw engine::JsonReadError("the save is not a JSON object: " + engine::JsonExcerpt(parsed));
    GameProgressionRecord record;
    engine::RecordFromJson(parsed, record);
    return record;
}

CheckpointData GameProgressionRecord::ReturnRawCheckpoint() {
    return CheckpointData(SAFE_ZONE.x, SAFE_ZONE.y, SAFE_ZONE.z, 0.0f, 0.0f, 0.0f, 1.0f, -1);
}

GameProgressionRecord& GameProgressionRecord::SetCurrentLevel(int curr_level) {
    current_level = curr_level < 2 ? 1 : curr_level;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::IncreaseLevel() {
    ++current_level;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::RemoveOldCheckpointOnNewLevel() {
    last_checkpoint = ReturnRawCheckpoint();
    return *this;
}

bool GameProgressionRecord::CanSetCheckpoint(const CheckpointData& st) {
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

GameProgressionRecord& GameProgressionRecord::SetWeapons(const std::vector<engine::Ref<WeaponView>>* weaps) {
    RequireViews(weaps, "Set Weapon Inventory Items from the inspector");
    std::vector<bool> merged(weapon_record.size(), false);
    bool equipped_seen = false;
    ForEachActiveView(*weaps, [&](const WeaponView& view) {
        const int number = view.number_in_inventory_system();
        auto found = std::find_if(weapon_record.begin(), weapon_record.end(),
                                  [&](const WeaponRecord& record) { return record.weapon_number == number; });
        if (found == weapon_record.end()) {
            weapon_record.emplace_back();
            merged.push_back(false);
            found = weapon_record.end() - 1;
        }
        WeaponRecord& record = *found;
        record.weapon_number = number;
        record.ammo = view.ammo();
        record.is_among_the_two_carried = view.is_among_the_two_carried();
        record.is_equipped = view.is_equipped;
        record.pickups = view.pickups;
        merged[static_cast<size_t>(found - weapon_record.begin())] = true;
        equipped_seen = equipped_seen || view.is_equipped;
    });
    // Records of hidden views keep their contents, but a stale "equipped" flag would
    // win over the weapon really in hand at the next level start.
    if (equipped_seen)
        for (size_t i = 0; i < weapon_record.size(); ++i)
            if (!merged[i]) weapon_record[i].is_equipped = false;
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetDrinks(const std::vector<engine::Ref<DrinkView>>* drinks) {
    RequireViews(drinks, "Set drinks Inventory Items from the inspector");
    // Rebuilt from the active views; slots 0 and 1 give negative numbers, which must go too
    // or they pile up at every save.
    drink_record.clear();
    ForEachActiveView(*drinks, [&](const DrinkView& view) {
        DrinkRecord record;
        record.drink_number = view.number_in_inventory_system() - 2;
        record.bottles = view.bottles;
        drink_record.push_back(std::move(record));
    });
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetHealthKits(
    const std::vector<engine::Ref<HealthkitView>>* health_kits) {
    RequireViews(health_kits, "Set health Inventory Items from the inspector");
    ForEachActiveView(*health_kits, [&](const HealthkitView& view) {
        const int number = view.number_in_inventory_system();
        auto found = std::find_if(health_record.begin(), health_record.end(),
                                  [&](const HealthKitRecord& record) { return record.health_kit_number == number; });
        if (found == health_record.end()) {
            health_record.emplace_back();
            found = health_record.end() - 1;
        }
        found->health_kit_number = number;
        found->kits = view.kits;
    });
    return *this;
}

GameProgressionRecord& GameProgressionRecord::SetPuzzles(const std::vector<engine::Ref<PuzzleView>>* puzzles) {
    RequireViews(puzzles, "Set puzzle Inventory Items from the inspector");
    ForEachActiveView(*puzzles, [&](const PuzzleView& view) {
        const PuzzleRecord record{view.pickup.pickup_index, view.pickup.hash, false};
        // A slot can hold items of several world pickups over a game: each one counts,
        // or the pickup is removed on reload while the record has lost its item.
        const bool known = std::any_of(puzzle_record.begin(), puzzle_record.end(), [&](const PuzzleRecord& r) {
            return r.puzzle_number == record.puzzle_number && r.hash == record.hash;
        });
        if (!known) puzzle_record.push_back(record);
    });
    return *this;
}

}  // namespace kestro
