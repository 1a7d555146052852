#pragma once
// The command line of `kestro`:
//   kestro [--headless] [--dt SECONDS] [--data DIR] [--seed N] [--script FILE] [--dump FILE]
//          [--content DIR] [--frames N] [--seconds S]
//   kestro check [--content DIR]
// The window flags (--offscreen, --screenshot, --at) are the window platform's.
// Flags take their value as the next word or after '=' (--dt=0.02).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace app {

// Bad command lines exit with this code.
inline constexpr int kUsageExitCode = 2;

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AppMode { Run, Check, Help };

struct AppOptions {
    AppMode mode = AppMode::Run;
    bool headless = false;
    float frame_delta = 1.0f / 60.0f;  // headless runs
    std::optional<std::filesystem::path> data_folder;
    std::optional<uint32_t> seed;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> content;
    std::optional<uint64_t> max_frames;   // stop after this many frames
    std::optional<double> max_seconds;    // stop after this much unscaled time
};

// `args` excludes the program name. Throws CommandLineError naming the flag.
AppOptions ParseCommandLine(std::span<const std::string> args);

// --content, else $KESTRO_CONTENT_DIR (when set and not empty), else the built-in default.
std::filesystem::path ResolveContentRoot(const std::optional<std::filesystem::path>& flag, const char* environment,
                                         const std::filesystem::path& built_in);

const char* UsageText();

}  // namespace app
