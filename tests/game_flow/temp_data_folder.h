#pragma once
// Points the game's data folder at a fresh temporary folder for one test.
#include <filesystem>
#include <string>

#include "engine/persistence/data_folder.h"
#include "support/temp_folder.h"

namespace kestro::testing {

class TempDataFolder {
public:
    TempDataFolder() { engine::DataFolder::SetOverride(folder_.Path()); }
    ~TempDataFolder() { engine::DataFolder::ClearOverride(); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

private:
    engine::testing::TempFolder folder_;
};

}  // namespace kestro::testing
