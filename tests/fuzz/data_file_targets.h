#pragma once
// The game's data files, each with the real code that reads and writes it and
// what must hold afterwards: no crash, no endless work, no save lost (a damaged
// file is kept aside byte for byte and never overwritten), no huge log lines.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Target {
    std::string name;  // the file's name, e.g. "preferences.json"
    std::string seed;  // a valid file as the game writes it
    // Feeds the bytes to the readers; throws Failure when a check does not hold.
    std::function<void(const std::string& bytes)> run;
};

// `workspace` is an empty folder of the fuzzer's own; `content` the game's
// content folder, whose `scene` is the seed of the scene target.
std::vector<Target> MakeTargets(const std::filesystem::path& workspace, const std::filesystem::path& content,
                                const std::string& scene);

}  // namespace fuzz
