/*
 * Writes the bytes to a uniquely named temporary file in the target's directory, flushes it with
 * fsync, and only then renames it over the target. If a step fails once the temporary exists, it
 * is unlinked and the target keeps its old content.
 */
#include "engine/audio/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    // The process id and the counter keep concurrent writers apart: the first write to a.bin by
    // process 42 uses a.bin.42.0.tmp.
    static std::atomic<unsigned> counter{0};
    std::string suffix = ".";
    suffix.append(std::to_string(::getpid())).append(".").append(std::to_string(counter++)).append(".tmp");
    std::filesystem::path temporary = path;
    temporary += suffix;
    return temporary;
}

std::string Failure(const std::filesystem::path& path, const std::string& reason) {
    return "cannot write '" + path.string() + "': " + reason;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    // write may take fewer bytes than asked, so the loop goes on with the rest; a call interrupted
    // by a signal is retried.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = TemporaryPathFor(path);
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Failure(path, std::strerror(errno));

    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close and unlink can overwrite errno.
    const int write_errno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return Failure(path, std::strerror(written ? errno : write_errno));
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        ::unlink(temporary.c_str());
        return Failure(path, error.message());
    }
    return {};
}

}  // namespace engine
