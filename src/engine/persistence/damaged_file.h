#pragma once
// What a reader does with a player's file it cannot use. A damaged file (not
// the shape its reader expects) is moved aside before anything can write over
// it; a file that exists but cannot be read (no permission, a folder) is not
// damaged and is left where it is, and its writer must not replace it.
#include <filesystem>
#include <string>

namespace engine {

// Older copies are never replaced: "<name>.damaged", then ".damaged.1" up to this.
inline constexpr int kDamagedCopiesKept = 5;

// Moves `file` to the first free numbered name (the last one once all are taken)
// and warns: "<label> <file> is damaged (<reason>); <outcome>, kept aside as <copy>".
// False, with the failure in the warning, when it could not be moved.
bool KeepDamagedFile(const std::filesystem::path& file, const std::string& label, const std::string& reason,
                     const std::string& outcome);

// True when something is at `file` that cannot be opened for reading as a file.
bool ExistsButUnreadable(const std::filesystem::path& file);

}  // namespace engine
