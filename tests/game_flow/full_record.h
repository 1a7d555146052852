/*
 * Starts from a record made for kHeadlessScreen and overwrites its level, scrap, inventory lists,
 * player state, settings and checkpoint, so each call hands back a fresh value that a test may
 * change.
 */
#pragma once
// A progress record with every field away from its default, for save-file tests.
#include "game_flow/game_progression_record.h"
#include "headless_screen.h"

namespace kestro::testing {

inline GameProgressionRecord FullRecord() {
    GameProgressionRecord record(kHeadlessScreen);
    record.current_level = 7;
    record.current_scrap = 42;
    WeaponRecord pistol(2, 0, 17, true, true);
    pistol.pickups = {WeaponPickupModel(2, 12, 1001), WeaponPickupModel(2, 5, -77)};
    // None of the three constructor arguments is a pickup type, so it is assigned afterwards.
    pistol.pickups[1].type = Helpers::PickupType::AMMO;
    record.weapon_record = {WeaponRecord(0, 1, 0, false, false), pistol};
    DrinkRecord drinks(1, 0);
    drinks.bottles = {DrinkPickupModel(3, 10, 25, 555)};
    record.drink_record = {drinks};
    HealthKitRecord kits(0, 0);
    kits.kits = {HealthkitModel(0, 40, 9), HealthkitModel(0, 40, 10)};
    record.health_record = {kits};
    // Both entries have puzzle number 4 and differ by hash, so matching on the number alone would
    // confuse them.
    record.puzzle_record = {{4, 123456, false}, {4, -5, false}};
    record.p_health = PlayerHealth(63.5f);
    record.p_thirst = PlayerThirst(0.25f);
    record.game_settings = SettingData(Graphic_Setting::VERYHIGH, Difficulty_Level::EXTREME, 0.9f, 1.1f, 2400.0f,
                                       1080.0f, 0.35f, true);
    record.last_checkpoint = CheckpointData(12.5f, -3.0f, 1e-3f, 0.0f, 0.7071068f, 0.0f, 0.7071068f, -1234567);
    return record;
}

}  // namespace kestro::testing
