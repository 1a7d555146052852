/*
 * Moves an unusable file aside under a free name and reports it, and separately tells whether
 * something at a path cannot be read as a file. The move goes through RenameFile, whose failure
 * ends up in the warning and a false result, not in an exception.
 */
#include "engine/persistence/damaged_file.h"

#include <system_error>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/persistence/file_io.h"

namespace engine {
namespace {

// Looks at the link itself, so a dangling symbolic link still counts as a taken name.
bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::filesystem::path FreeCopyName(const std::filesystem::path& file) {
    std::filesystem::path copy = file;
    copy += ".damaged";
    // Tries ".damaged", then ".damaged.1" to ".damaged.4"; that last name is returned without a
    // check, so the rename replaces whatever holds it.
    for (int number = 1; Exists(copy) && number < kDamagedCopiesKept; ++number) {
        copy = file;
        copy += ".damaged." + std::to_string(number);
    }
    return copy;
}

}  // namespace

bool KeepDamagedFile(const std::filesystem::path& file, const std::string& label, const std::string& reason,
                     const std::string& outcome) {
    const std::filesystem::path copy = FreeCopyName(file);
    std::string kept = "kept aside as " + copy.string();
    bool moved = true;
    try {
        RenameFile(file, copy);
    } catch (const FileError& error) {
        kept = "could not keep it aside: " + std::string(error.what());
        moved = false;
    }
    Log::Warning(label + " " + file.string() + " is damaged (" + reason + "); " + outcome + ", " + kept);
    return moved;
}

bool ExistsButUnreadable(const std::filesystem::path& file) {
    if (!Exists(file)) return false;
    std::error_code ignored;
    return !std::filesystem::is_regular_file(file, ignored) || ::access(file.c_str(), R_OK) != 0;
}

}  // namespace engine
