#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a
// temporary file beside the target, are flushed to disk, then renamed over it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Empty on success, else an error naming the file and the reason.
std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace engine
