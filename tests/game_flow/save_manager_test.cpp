/*
 * Checks how SaveManager writes, reads and deletes the progress file, and above all what is left
 * on disk when something goes wrong. Tests use a temporary data folder wherever files are involved
 * and make a new SaveManager for nearly every call, so what passes between calls lives in the
 * files. Failures are not thrown to the caller: LoadGame falls back to a new record and SaveGame
 * leaves the old file, and the log tells what happened. Some tests hook into the moment before a
 * file is renamed into place to make a write fail or to look at the files halfway through.
 */
#include "game_flow/save_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"
#include "full_record.h"
#include "temp_data_folder.h"
#include "headless_screen.h"

namespace kestro {
namespace {

using engine::LogLevel;
using testing::FullRecord;

// Parses a record straight from text, without a file, using the headless screen for a missing
// width or height.
GameProgressionRecord ReadRecord(std::string_view json) {
    return GameProgressionRecord::FromJson(json, testing::kHeadlessScreen);
}

// The exact text of an untouched record. It is compared as a string, so field order, spacing and
// number form all count; the whole float 1, for example, is written without a decimal point.
constexpr const char* kNewRecordJson =
    R"({"current_level":-1,"current_scrap":0,"weapon_record":[],"drink_record":[],"health_record":[],)"
    R"("puzzle_record":[],"p_health":{"health_status":0},"p_thirst":{"thirst_status":0},)"
    R"("game_settings":{"graphic_setting":2,"master_vol":1,"difficulty":0,"brightness":1.2,"contrast":1.03,)"
    R"("widthRes":1280,"heightRes":720,"hasPostProcessing":false},)"
    R"("last_checkpoint":{"position":{"x":-10000,"y":-10000,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},)"
    R"("checkpoint_hash":-1}})";

TEST(SaveManagerTest, NewRecordIsWrittenCompactInDeclarationOrder) {
    testing::TempDataFolder folder;
    engine::LogCapture log;
    const GameProgressionRecord record(testing::kHeadlessScreen);
    SaveManager().SaveGame(&record);
    EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json"), kNewRecordJson);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Game saved successfully to: " + (folder / "savegame.json").string()));
}

TEST(SaveManagerTest, FullRecordRoundTripsThroughTheFile) {
    testing::TempDataFolder folder;
    const GameProgressionRecord saved = FullRecord();
    SaveManager().SaveGame(&saved);
    engine::LogCapture log;
    const GameProgressionRecord loaded = SaveManager().LoadGame();
    EXPECT_EQ(loaded, saved);
    // Comparing the text as well catches a difference that operator== on the records might not
    // look at.
    EXPECT_EQ(loaded.ToJson(), saved.ToJson());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Game loaded successfully from: " + (folder / "savegame.json").string()));
    // Item models keep their base fields first.
    EXPECT_NE(saved.ToJson().find(R"({"type":5,"pickup_index":2,"hash":-77,"ammo":5})"), std::string::npos);
}

TEST(SaveManagerTest, MissingFileGivesANewRecord) {
    testing::TempDataFolder folder;
    engine::LogCapture log;
    // A missing file is the normal first start: it is reported as Info, while a damaged one is an
    // Error.
    EXPECT_EQ(SaveManager().LoadGame(), SaveManager::NewRecord());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No save file found, starting new game."));
}

// Whatever the damage, loading gives a new record, moves the file to savegame.json.damaged with
// its bytes unchanged, and leaves nothing under the old name. The truncated case is cut inside the
// "drink_record" key. The binary case passes its length, 10, because the text holds a zero byte
// that would otherwise end it. The deeply nested case must come back as an error, where unlimited
// recursion could exhaust the stack.
TEST(SaveManagerTest, DamagedFileGivesANewRecordAndIsKeptAsideWhole) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", std::string(kNewRecordJson).substr(0, 60)},
        {"not an object", "[1,2,3]"},
        {"empty", ""},
        {"binary", std::string("\xff\xfe\x00garbage", 10)},
        {"beyond the double range", R"({"current_level":1e400})"},
        {"nested 100,000 levels", std::string(100'000, '[') + std::string(100'000, ']')},
    };
    for (const auto& c : cases) {
        // A new folder per case keeps the name savegame.json.damaged free, so no case gets a
        // numbered name.
        testing::TempDataFolder folder;
        engine::WriteTextFileAtomic(folder / "savegame.json", c.text);
        engine::LogCapture log;
        EXPECT_EQ(SaveManager().LoadGame(), SaveManager::NewRecord()) << c.name;
        ASSERT_TRUE(log.ContainsPrefix(LogLevel::Error, "Failed to load game: ")) << c.name;
        EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Save file " + (folder / "savegame.json").string() +
                                                              " is damaged (")) << c.name;
        EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json.damaged"), c.text) << c.name;
        EXPECT_FALSE(engine::FileExists(folder / "savegame.json")) << c.name;
    }
}

TEST(SaveManagerTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    testing::TempDataFolder folder;
    const std::string texts[] = {"{first", "{second", "{third"};
    for (const std::string& text : texts) {
        engine::WriteTextFileAtomic(folder / "savegame.json", text);
        // Loading is what moves the file aside. The first goes to .damaged, and later ones get .1,
        // .2 and so on, so an earlier copy is never overwritten.
        SaveManager().LoadGame();
    }
    EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json.damaged"), "{first");
    EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json.damaged.1"), "{second");
    EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json.damaged.2"), "{third");
}

// Unreadable is treated differently from damaged: the contents may be intact, so the file is not
// moved aside, and neither saving nor disposing may replace or remove it.
TEST(SaveManagerTest, AFileThatCannotBeReadIsLeftWhereItIsAndNeverSavedOver) {
    testing::TempDataFolder folder;
    std::filesystem::create_directory(folder / "savegame.json");  // unreadable as a file, even by root
    engine::LogCapture log;
    EXPECT_EQ(SaveManager().LoadGame(), SaveManager::NewRecord());
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Error, "Failed to load game: "));
    const GameProgressionRecord record = FullRecord();
    SaveManager().SaveGame(&record);
    // The directory is empty, so a plain std::filesystem::remove would delete it; the check below
    // requires it to stay.
    SaveManager().DisposeOldSavedData();
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Error, "Failed to save game: "));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "savegame.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "savegame.json.damaged"));
}

TEST(SaveManagerTest, AWrongTypedFieldIsWarnedOnceByNameAndAWholeFloatIsAnInt) {
    engine::LogCapture log;
    // 5.0 has no fraction and is taken as 5 without a warning; the string "9" is not converted,
    // which makes the one warning.
    EXPECT_EQ(ReadRecord(R"({"current_level":5.0,"current_scrap":"9"})").current_level, 5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, R"(kestro::GameProgressionRecord: "current_scrap" keeps its value)"));
    log.Clear();
    EXPECT_EQ(ReadRecord(R"({"current_level":5.5})").current_level, -1);
    EXPECT_EQ(ReadRecord(R"({"current_level":"5"})").current_level, -1);
    // 1e300 is a valid double but fits no int, and converting it directly would be undefined
    // behaviour, so the range has to be checked first.
    EXPECT_EQ(ReadRecord(R"({"current_level":1e300})").current_level, -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.text.find("\"current_level\""), std::string::npos);
}

// The new text goes to another file that is then renamed over savegame.json, so a failure before
// the rename leaves the previous save as it was.
TEST(SaveManagerTest, FailedWriteKeepsThePreviousFile) {
    testing::TempDataFolder folder;
    const GameProgressionRecord first = FullRecord();
    SaveManager().SaveGame(&first);
    const std::string before = engine::ReadTextFile(folder / "savegame.json");

    // Throws at the last moment before the rename, standing for a disk that fills up during the
    // write.
    engine::SetBeforeRenameHook([](const auto&, const auto&) { throw engine::FileError("disk full", "disk full"); });
    GameProgressionRecord second = first;
    second.current_level = 9;
    engine::LogCapture log;
    SaveManager().SaveGame(&second);
    // The hook applies to file writes in general, not to this SaveManager, so it must be cleared
    // or later writes would fail too.
    engine::SetBeforeRenameHook({});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to save game: disk full"));
    EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json"), before);
    // A failed save leaves the caller's record unchanged, so the progress is still there for
    // another attempt.
    EXPECT_EQ(second.current_level, 9);

    // A value the file cannot hold fails the same way instead of writing a file that never loads.
    second.last_checkpoint.position.x = std::numeric_limits<float>::quiet_NaN();
    log.Clear();
    SaveManager().SaveGame(&second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to save game: cannot write NaN at last_checkpoint.position.x"));
    // JSON has no way to write NaN, so the record is refused before the existing file is touched.
    EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json"), before);

    log.Clear();
    SaveManager().SaveGame(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "10.Record null"));
}

// Reading is lenient field by field: a missing, wrongly typed or out-of-range value keeps its
// default and the rest of the record is still used. Here the string "7" leaves current_level at -1
// while the valid scrap of 5 is taken, and the unknown key is ignored.
TEST(SaveManagerTest, ReadingKeepsDefaultsForMissingWrongAndOutOfRangeValues) {
    const GameProgressionRecord fresh(testing::kHeadlessScreen);
    const GameProgressionRecord record = ReadRecord(
        R"({"current_level":"7","current_scrap":5,"weapon_record":{},"p_health":{"health_status":true},)"
        R"("game_settings":{"graphic_setting":9,"difficulty":-1,"brightness":2},)"
        R"("drink_record":[{"drink_number":1,"bottles":[{"type":42,"pickup_index":1,"health_per_bottle":3}]}],)"
        R"("last_checkpoint":{"position":{"x":4},"checkpoint_hash":8},"unknown":1})");
    EXPECT_EQ(record.current_level, -1);
    EXPECT_EQ(record.current_scrap, 5);
    EXPECT_TRUE(record.weapon_record.empty());
    EXPECT_EQ(record.p_health, fresh.p_health);
    // Both enum numbers lie outside their ranges and are replaced by defaults instead of being
    // cast into values with no name.
    EXPECT_EQ(record.game_settings.graphic_setting, Graphic_Setting::MEDIUM);
    EXPECT_EQ(record.game_settings.difficulty, Difficulty_Level::NORMAL);
    EXPECT_FLOAT_EQ(record.game_settings.brightness, 2.0f);
    EXPECT_FLOAT_EQ(record.game_settings.contrast, 1.03f);
    // A missing screen size is the one the reader is given, not some global screen.
    const SettingData small = GameProgressionRecord::FromJson("{}", {640.0f, 480.0f}).game_settings;
    EXPECT_EQ(engine::Vector2(small.widthRes, small.heightRes), engine::Vector2(640.0f, 480.0f));
    ASSERT_EQ(record.drink_record.size(), 1u);
    ASSERT_EQ(record.drink_record[0].bottles.size(), 1u);
    // An unknown type falls back to PUZZLE, and the bottle keeps its other fields.
    EXPECT_EQ(record.drink_record[0].bottles[0].type, Helpers::PickupType::PUZZLE);
    EXPECT_EQ(record.drink_record[0].bottles[0].health_per_bottle, 3);
    // The saved position holds just x, so y and z keep their defaults of -10000 and 0.
    EXPECT_EQ(record.last_checkpoint.position, engine::Vector3(4.0f, -10000.0f, 0.0f));
    EXPECT_EQ(record.last_checkpoint.checkpoint_hash, 8);

    // A damaged element becomes a default one; the elements beside it are kept.
    const GameProgressionRecord listed = ReadRecord(
        R"({"drink_record":[7,{"drink_number":2,"bottles":[]}]})");
    // The number 7 is no record, yet it still takes up index 0, so the record after it keeps index
    // 1.
    ASSERT_EQ(listed.drink_record.size(), 2u);
    EXPECT_EQ(listed.drink_record[0], DrinkRecord{});
    EXPECT_EQ(listed.drink_record[1].drink_number, 2);

    // current_level indexes the scene list and the loading pictures.
    for (int level : {0, 21, -2}) {
        // A new capture for each level makes the count of one warning belong to that level alone.
        engine::LogCapture log;
        EXPECT_EQ(ReadRecord(R"({"current_level":)" + std::to_string(level) + "}").current_level,
                  -1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << level;
    }
    // 20 is the highest level accepted: 21 above it and 0 below the scene numbers both become -1,
    // the value for no game.
    EXPECT_EQ(ReadRecord(R"({"current_level":20})").current_level, 20);
}

// The order of deletion matters: the old progress file has to go before the first statistics key
// is removed. Otherwise a kill in between would leave a game that can be continued with part of
// its statistics gone.
TEST(SaveManagerTest, AKillAtAnyStepOfANewGameLeavesNoOldGameToContinue) {
    testing::TempDataFolder folder;
    engine::Preferences& preferences = engine::Preferences::Instance();
    // These writes, and the old save below, happen before the hook is set and so are not counted.
    for (const char* key : {"TotalTime", "Head", "Kill", "status"}) preferences.SetInt(key, 3);
    engine::WriteTextFileAtomic(folder / "SaveFile.es3", "{}");
    const GameProgressionRecord old_game = FullRecord();
    SaveManager().SaveGame(&old_game);
    // Every step but the deletes writes through a rename; a kill just before any of them
    // leaves the files as they are at that moment.
    int writes = 0;
    // Loading inside the hook sees the files just as a restart after a kill at this point would.
    engine::SetBeforeRenameHook([&](const auto&, const auto&) {
        ++writes;
        EXPECT_EQ(SaveManager().LoadGame().current_level, -1) << "before write " << writes;
    });
    SaveManager().DisposeOldSavedData();
    const GameProgressionRecord fresh(testing::kHeadlessScreen);
    SaveManager().SaveGame(&fresh);
    engine::SetBeforeRenameHook({});
    // Each removed key rewrites the preferences once. A changed count means a step was added or
    // merged, and the order should be checked again.
    EXPECT_EQ(writes, 5);  // four statistics keys, then the new record
    EXPECT_EQ(SaveManager().LoadGame(), fresh);
}

TEST(SaveManagerTest, DisposeOldSavedDataDeletesSavesAndStatistics) {
    testing::TempDataFolder folder;
    engine::Preferences& preferences = engine::Preferences::Instance();
    for (const char* key : {"TotalTime", "Head", "Kill", "status", "Diff"}) preferences.SetInt(key, 3);
    engine::WriteTextFileAtomic(folder / "savegame.json", kNewRecordJson);
    engine::WriteTextFileAtomic(folder / "SaveFile.es3", "{}");
    engine::LogCapture log;
    SaveManager().DisposeOldSavedData();
    EXPECT_FALSE(engine::FileExists(folder / "savegame.json"));
    EXPECT_FALSE(engine::FileExists(folder / "SaveFile.es3"));
    for (const char* key : {"TotalTime", "Head", "Kill", "status"}) EXPECT_FALSE(preferences.HasKey(key)) << key;
    // The difficulty choice is a setting, not a statistic, so it outlives the old game.
    EXPECT_EQ(preferences.GetInt("Diff"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Old save file deleted."));

    log.Clear();
    // Disposing again with nothing left is allowed, and the message about a deleted file is not
    // logged.
    SaveManager().DisposeOldSavedData();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Old save file deleted."));
}

}  // namespace
}  // namespace kestro
