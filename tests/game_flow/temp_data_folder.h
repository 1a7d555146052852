#pragma once
// Points the game's data folder at a fresh temporary folder for one test.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/persistence/data_folder.h"

namespace kestro::testing {

class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestro-game-flow-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        engine::DataFolder::SetOverride(path_);
    }
    ~TempDataFolder() {
        engine::DataFolder::ClearOverride();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace kestro::testing
