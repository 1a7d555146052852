/*
 * Loads, writes and discards the progress file, turning exceptions from these file steps into log
 * lines. Loading separates a missing file, one that cannot be read and one with bad content,
 * because only the last may be put aside. Saving makes the same readability check before it
 * writes, so progress that could not be loaded is not replaced by a fresh record. Starting a new
 * game also clears the statistics and the scene save.
 */
#include "game_flow/save_manager.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <string>

#include "engine/core/log.h"
#include "engine/persistence/damaged_file.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"
#include "engine/persistence/preferences.h"
#include "engine/render/window/screen.h"

namespace kestro {
namespace {

// True for empty text too, since the search then finds no character either.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The window's size, or 1280 x 720 headless.
engine::Vector2 ScreenSizeNow() {
    const engine::ScreenSize size = engine::Screen::Size();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

}  // namespace

GameProgressionRecord SaveManager::NewRecord() { return GameProgressionRecord(ScreenSizeNow()); }

// Two try blocks keep the failures apart: the first covers reaching and reading the file, the
// second covers what is in it. Every path returns a usable record, so the caller can't tell a new
// game from a failed load except by the log.
GameProgressionRecord SaveManager::LoadGame() const {
    std::filesystem::path path;
    std::string text;
    try {
        path = engine::DataFolder::Join(fileName);
        // Anything else at that path (a folder, a broken link) is a failure to read, not a fresh install.
        std::error_code ignored;
        // The link itself is examined, not its target, so a link that leads nowhere counts as
        // present and goes on to the readability check.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
            engine::Log::Info("No save file found, starting new game.");
            return NewRecord();
        }
        if (engine::ExistsButUnreadable(path)) throw engine::FileError(path.string() + " cannot be read as a file");
        text = engine::ReadTextFile(path);
    } catch (const std::exception& error) {
        // Not damaged: the player's progress may be behind a permission, so it stays as it is.
        engine::Log::Error(std::string("Failed to load game: ") + error.what() +
                           "; the file is left as it is and not saved over");
        return NewRecord();
    }
    try {
        // Thrown inside this block so that an empty file is kept aside like any other damaged one.
        if (IsBlank(text)) throw engine::JsonReadError("the save file " + path.string() + " is empty");
        // The current screen size goes in here as it does for a new record.
        GameProgressionRecord record = GameProgressionRecord::FromJson(text, ScreenSizeNow());
        engine::Log::Info("Game loaded successfully from: " + path.string());
        return record;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to load game: ") + error.what());
        engine::KeepDamagedFile(path, "Save file", error.what(), "starting a new game");
        return NewRecord();
    }
}

void SaveManager::SaveGame(const GameProgressionRecord* record) const {
    if (record == nullptr) {
        engine::Log::Info("10.Record null");
        return;
    }
    try {
        // The text is built before the file is touched, so a record that fails to convert leaves
        // the old save in place.
        const std::string json = record->ToJson();
        const auto path = engine::DataFolder::Join(fileName);
        if (engine::ExistsButUnreadable(path))
            throw engine::FileError(path.string() + " cannot be read and is left as it is");
        engine::WriteTextFileAtomic(path, json);
        engine::Log::Info("Game saved successfully to: " + path.string());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to save game: ") + error.what());
    }
}

// Each file deletion has its own try block, so a failure in one does not stop the later steps.
void SaveManager::DisposeOldSavedData() const {
    // The save goes first: a kill at any later step leaves no game to continue.
    try {
        const auto path = engine::DataFolder::Join(fileName);
        // A save that cannot be read is left in place here as well.
        if (engine::FileExists(path) && !engine::ExistsButUnreadable(path)) {
            engine::DeleteFile(path);
            engine::Log::Info("Old save file deleted.");
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to delete the old save: ") + error.what());
    }
    engine::Preferences& preferences = engine::Preferences::Instance();
    // The first three are the keys ScoreManager::AddTime adds to; a key renamed there must be
    // renamed here, or a new game would carry on the old totals.
    for (const char* key : {"TotalTime", "Head", "Kill", "status"}) preferences.DeleteKey(key);
    try {
        engine::DeleteFile(engine::DataFolder::Join(sceneSaveFileName));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to delete the old save: ") + error.what());
    }
}

}  // namespace kestro
