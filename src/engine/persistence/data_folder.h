#pragma once
// The app's private data folder, where preferences and saves live.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Everything the folder can come from, first non-empty wins in this order.
struct DataFolderSources {
    std::filesystem::path override_path;  // the --data DIR flag
    std::string data_dir;                 // $KESTRO_DATA_DIR
    std::string xdg_data_home;            // $XDG_DATA_HOME, gets "kestro" appended
    std::string home;                     // $HOME, gets ".local/share/kestro" appended
};

// Throws FileError when every source is empty.
std::filesystem::path ResolveDataFolder(const DataFolderSources& sources);

class DataFolder {
public:
    // Set from the --data DIR command line flag; wins over the environment.
    static void SetOverride(const std::filesystem::path& path);
    static void ClearOverride();

    // The folder, created on first use. Throws FileError if it cannot be created.
    static std::filesystem::path Path();
    static std::filesystem::path Join(std::string_view name);
};

}  // namespace engine
