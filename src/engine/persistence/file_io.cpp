/*
 * Reads whole files and replaces them atomically through a uniquely named temporary file in the
 * target's folder. A write goes through TemporaryFile, which unlinks its file on every exit before
 * Commit, so an exception at any step cleans up. The process id in the temporary name later lets
 * RemoveStaleTemporaryFiles tell leftovers of ended processes from writes still under way. Most
 * failures surface as FileError built from errno, so errno has to be taken before another call can
 * change it.
 */
#include "engine/persistence/file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

BeforeRenameHook& RenameHook() {
    static BeforeRenameHook hook;
    return hook;
}

// Takes the error number as a parameter so that callers can save errno before any cleanup.
[[noreturn]] void ThrowFileError(const char* action, const std::filesystem::path& path, int error_number) {
    const std::string reason = std::strerror(error_number);
    throw FileError(std::string("cannot ") + action + " " + path.string() + ": " + reason, reason);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// ".<target>.tmp-<pid>-<n>": the process that wrote it, or nothing when the name is not ours.
std::optional<pid_t> TemporaryFileWriter(const std::string& name) {
    // Searches from the end because the target's own name may contain the mark. For
    // ".save.json.tmp-4312-7" the mark is at 10, the rest is "4312-7" and the writer is 4312.
    const size_t mark = name.rfind(kTemporaryMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    const auto all_digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most nine digits are accepted for the process id, so the value fits a 32-bit pid_t and
    // stol cannot overflow.
    if (!all_digits(rest.substr(0, dash)) || !all_digits(rest.substr(dash + 1)) || dash > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not be
// signalled by us.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Closes the descriptor and removes the temporary file unless the write completed.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // Shared by all writes of this process, so two threads writing the same target get
        // different names.
        static std::atomic<unsigned> counter{0};
        const std::filesystem::path folder = target.parent_path();
        std::string stem = ".";
        stem += target.filename().string();
        stem += kTemporaryMark;
        stem += std::to_string(::getpid());
        stem += '-';
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = folder / (stem + std::to_string(counter.fetch_add(1)));
            // O_EXCL refuses a name that already exists, for example one left by an earlier
            // process with the same id; the loop then moves on to the next number. When the
            // constructor throws, the destructor does not run, so a file it did not create is
            // never unlinked.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd_ >= 0) return;
            if (errno != EEXIST) ThrowFileError("write", target, errno);
        }
        ThrowFileError("write", target, EEXIST);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    int Descriptor() const { return fd_; }
    // Returns errno, or 0.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close failed, so that the destructor does not close the same number
        // again, which might by then belong to another open file.
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void Commit() { committed_ = true; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

// Returns errno, or 0.
int WriteAll(int fd, std::string_view text) {
    // write may accept only part of the text, so the loop drops what was taken and goes on; a call
    // interrupted by a signal is repeated.
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// Makes the rename itself survive a power cut; failure here is not worth reporting
// because the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string ReadTextFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowFileError("read", path, errno);
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            const int error_number = errno;
            ::close(fd);
            ThrowFileError("read", path, error_number);
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return text;
}

std::optional<std::string> TryReadTextFile(const std::filesystem::path& path) {
    try {
        return ReadTextFile(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// The order matters: the data is flushed and the descriptor closed before the rename, so the
// target name never points at a half-written file. Commit follows the rename at once, since from
// then on the temporary name is gone and there is nothing to remove.
void WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text) {
    TemporaryFile temporary(path);
    if (int error_number = WriteAll(temporary.Descriptor(), text)) ThrowFileError("write", path, error_number);
    if (::fsync(temporary.Descriptor()) != 0) ThrowFileError("write", path, errno);
    if (int error_number = temporary.Close()) ThrowFileError("write", path, error_number);
    // If the hook throws, the temporary file is removed during unwinding and the target stays
    // untouched.
    if (const BeforeRenameHook& hook = RenameHook()) hook(temporary.Path(), path);
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0) ThrowFileError("write", path, errno);
    temporary.Commit();
    SyncFolder(path.parent_path());
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    // Follows symbolic links; a folder or a failed lookup gives false.
    return std::filesystem::is_regular_file(path, error);
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    // Joins seconds and nanoseconds into one count: 2 s and 5 ns become 2000000005.
    return FileStamp{status.st_dev, status.st_ino, status.st_size,
                     status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
}

void DeleteFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFileError("delete", path, errno);
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    // Taken before the message is put together, as building strings may change errno.
    const std::string reason = std::strerror(errno);
    throw FileError("cannot rename " + from.string() + " to " + to.string() + ": " + reason, reason);
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A folder that is missing or cannot be listed counts as having nothing to remove.
    if (error) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::optional<pid_t> writer = TemporaryFileWriter(entry.path().filename().string());
        // Our own files are skipped because another thread may be writing one right now. If an
        // ended writer's id has been reused, the file stays until a later call finds that id free.
        if (!writer || *writer == ::getpid() || ProcessRuns(*writer)) continue;
        if (!entry.is_regular_file(error)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

void SetBeforeRenameHook(BeforeRenameHook hook) { RenameHook() = std::move(hook); }

}  // namespace engine
