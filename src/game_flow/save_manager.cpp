#include "game_flow/save_manager.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <string>

#include "engine/core/log.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"
#include "engine/scene/auto_save.h"

namespace kestro {
namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

GameProgressionRecord SaveManager::LoadGame() const {
    try {
        const auto path = engine::DataFolder::Join(fileName);
        // Anything else at that path (a folder, a broken link) is a failure to read, not a fresh install.
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
            engine::Log::Info("No save file found, starting new game.");
            return GameProgressionRecord();
        }
        const std::string text = engine::ReadTextFile(path);
        if (IsBlank(text)) {
            engine::Log::Error("Failed to load game: the save file " + path.string() + " is empty");
            return GameProgressionRecord();
        }
        GameProgressionRecord record = GameProgressionRecord::FromJson(text);
        engine::Log::Info("Game loaded successfully from: " + path.string());
        return record;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to load game: ") + error.what());
        return GameProgressionRecord();
    }
}

void SaveManager::SaveGame(const GameProgressionRecord* record) const {
    if (record == nullptr) {
        engine::Log::Info("10.Record null");
        return;
    }
    try {
        const std::string json = record->ToJson();
        const auto path = engine::DataFolder::Join(fileName);
        engine::WriteTextFileAtomic(path, json);
        engine::Log::Info("Game saved successfully to: " + path.string());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to save game: ") + error.what());
    }
}

void SaveManager::DisposeOldSavedData() const {
    engine::Preferences& preferences = engine::Preferences::Instance();
    for (const char* key : {"TotalTime", "Head", "Kill", "status"}) preferences.DeleteKey(key);
    try {
        engine::DeleteFile(engine::AutoSave::FilePath());
        const auto path = engine::DataFolder::Join(fileName);
        if (engine::FileExists(path)) {
            engine::DeleteFile(path);
            engine::Log::Info("Old save file deleted.");
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to delete the old save: ") + error.what());
    }
}

}  // namespace kestro
