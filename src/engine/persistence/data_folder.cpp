/*
 * Picks the data folder from an override or the environment, creates it once and remembers it. The
 * override and the remembered path share one mutex-guarded state, so calls may come from several
 * threads. Setting or clearing the override forgets the remembered path, and the next Path call
 * resolves again; until then, environment changes have no effect.
 */
#include "engine/persistence/data_folder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/persistence/file_io.h"

namespace engine {
namespace {

struct DataFolderState {
    std::mutex mutex;
    std::filesystem::path override_path;
    std::optional<std::filesystem::path> created;  // resolved and made, until the override changes
};

// Constructed on the first call, so it is usable even while other static objects are being
// initialised.
DataFolderState& State() {
    static DataFolderState state;
    return state;
}

std::string Environment(const char* name) {
    // getenv gives null for an unset variable, which must not reach std::string; unset and empty
    // therefore look the same to ResolveDataFolder.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::filesystem::path ResolveDataFolder(const DataFolderSources& sources) {
    if (!sources.override_path.empty()) return sources.override_path;
    if (!sources.data_dir.empty()) return sources.data_dir;
    if (!sources.xdg_data_home.empty()) return std::filesystem::path(sources.xdg_data_home) / "kestro";
    if (!sources.home.empty()) return std::filesystem::path(sources.home) / ".local" / "share" / "kestro";
    throw FileError("cannot find the data folder: none of --data, KESTRO_DATA_DIR, XDG_DATA_HOME or HOME is set");
}

void DataFolder::SetOverride(const std::filesystem::path& path) {
    DataFolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.override_path = path;
    state.created.reset();
}

void DataFolder::ClearOverride() { SetOverride({}); }

std::filesystem::path DataFolder::Path() {
    DataFolderState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.created) return *state.created;
    const std::filesystem::path folder = ResolveDataFolder({state.override_path, Environment("KESTRO_DATA_DIR"),
                                                            Environment("XDG_DATA_HOME"), Environment("HOME")});
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError("cannot create " + folder.string() + ": " + error.message(), error.message());
    // Remembered only after creation succeeded, so a call after a failure tries again.
    state.created = folder;
    return folder;
}

std::filesystem::path DataFolder::Join(std::string_view name) { return Path() / name; }

}  // namespace engine
