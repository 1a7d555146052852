#pragma once
// Whole-file text reads and writes. Writes are atomic: the text goes to a
// temporary file beside the target, is flushed to disk, then renamed over it,
// so a crash or a kill mid-write leaves either the old file or the new one.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The message names the path and the operating system's reason; Reason() is the latter alone.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

std::string ReadTextFile(const std::filesystem::path& path);
// Empty when the file is absent or cannot be read.
std::optional<std::string> TryReadTextFile(const std::filesystem::path& path);

// On failure throws FileError, removes its temporary file and leaves the old file intact.
void WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text);

bool FileExists(const std::filesystem::path& path);

// Which file is at a path and when it last changed: equal stamps mean the file
// was not replaced or rewritten in between.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
// Empty when nothing is at the path.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);
// No error when the file is already absent.
void DeleteFile(const std::filesystem::path& path);
// Replaces `to` if it exists.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes temporary files that writes of processes no longer running left in
// `folder` (a kill mid-write); files of any other naming stay. Returns how many.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// Test seam: called with the temporary file and the target after the temporary
// file is complete and just before the rename. A hook that throws stands for a
// crash at that moment. An empty hook removes it.
using BeforeRenameHook = std::function<void(const std::filesystem::path& temporary, const std::filesystem::path& target)>;
void SetBeforeRenameHook(BeforeRenameHook hook);

}  // namespace engine
