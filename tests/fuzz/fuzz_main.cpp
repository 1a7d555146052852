// Fuzzes the readers of the game's data files and of a scene, in process.
//   data_file_fuzzer [--seed N] [--seconds S] [--cases N] [--target NAME] [--content DIR] [--scene NAME]
// --seconds and --cases apply to each target. A failing case is written to
// "fuzz-failure-<target>" in the working folder and the program exits with 1;
// a case that takes more than a minute counts as a hang (exit code 3).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/persistence/file_io.h"
#include "fuzz/data_file_targets.h"
#include "fuzz/json_mutator.h"
#include "game_flow/game_flow_registration.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    uint64_t seed = 1;
    double seconds = 5.0;
    // Unset means that time alone ends a target; when set, whichever limit is reached first does.
    std::optional<long> cases;
    // Compared with the whole target name, such as "preferences.json", or "level_02.json" for the
    // scene target with the default scene.
    std::string target;  // empty: all
    std::filesystem::path content = KESTRO_CONTENT_DIR;
    std::string scene = "level_02";
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Flags come in pairs, so a last argument on its own is rejected before its name is looked
        // at. Errors here, and those from the number parsers, reach main as exceptions and end
        // with exit code 2.
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--seed") {
            options.seed = std::stoull(value);
        } else if (flag == "--seconds") {
            options.seconds = std::stod(value);
        } else if (flag == "--cases") {
            options.cases = std::stol(value);
        } else if (flag == "--target") {
            options.target = value;
        } else if (flag == "--content") {
            options.content = value;
        } else if (flag == "--scene") {
            options.scene = value;
        } else {
            throw std::invalid_argument("unknown flag " + flag);
        }
    }
    return options;
}

// Ends the run when one case does not finish: a reader that spins never returns.
class Watchdog {
public:
    Watchdog() : thread_([this] { Watch(); }) {}
    ~Watchdog() {
        // The thread may be in its sleep, so the join can wait up to about 200 milliseconds.
        done_ = true;
        thread_.join();
    }
    void Begin(const std::string& target, const std::string& bytes) {
        target_ = target;
        bytes_ = bytes;
        // Set last: the watching thread reads the two strings only after it sees a start time that
        // is not zero.
        started_ = Clock::now().time_since_epoch().count();
    }
    // Zero marks the time between cases, when nothing is being measured.
    void End() { started_ = 0; }

private:
    void Watch() {
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto started = started_.load();
            // Raw tick counts are compared, so this relies on the steady clock counting in
            // nanoseconds; a minute is then 60000000000.
            if (started == 0 || Clock::now().time_since_epoch().count() - started < kLimit.count()) continue;
            std::fprintf(stderr, "hang: a case of %s ran for over a minute\n", target_.c_str());
            engine::WriteTextFileAtomic("fuzz-failure-" + target_, bytes_);
            // The main thread is stuck inside the case and cannot be joined, so the process ends
            // at once without running destructors. The failing bytes are written first for that
            // reason, and the temporary folder stays behind.
            std::_Exit(3);
        }
    }

    static constexpr std::chrono::nanoseconds kLimit = std::chrono::minutes(1);
    std::atomic<bool> done_{false};
    std::atomic<Clock::rep> started_{0};
    std::string target_;
    std::string bytes_;
    // Declared last so that the flags and strings exist before the thread starts to use them.
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "data_file_fuzzer: " << error.what() << "\n";
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    kestro::RegisterGameFlowTypes();  // the level scene names the game's components
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestro-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 2;
    const std::filesystem::path workspace = pattern;

    std::vector<fuzz::Target> targets;
    try {
        targets = fuzz::MakeTargets(workspace, options.content, options.scene);
    } catch (const std::exception& error) {
        std::cerr << "data_file_fuzzer: cannot make the seeds: " << error.what() << "\n";
        return 2;
    }
    int status = 0;
    {
        // The enclosing block stops and joins the watchdog before the workspace is removed.
        Watchdog watchdog;
        fuzz::JsonMutator mutator(options.seed);
        for (const fuzz::Target& target : targets) {
            if (!options.target.empty() && options.target != target.name) continue;
            std::map<std::string, long> kinds;
            long cases = 0;
            const auto end = Clock::now() + std::chrono::duration<double>(options.seconds);
            // The limits are tested between cases, so a slow case can run past the end time; only
            // the watchdog cuts one short.
            while (Clock::now() < end && (!options.cases || cases < *options.cases)) {
                std::string kind;
                const std::string bytes = mutator.Mutate(target.seed, kind);
                watchdog.Begin(target.name, bytes);
                try {
                    target.run(bytes);
                } catch (const std::exception& error) {
                    std::cerr << target.name << ": case " << cases << " (" << kind << "): " << error.what() << "\n";
                    engine::WriteTextFileAtomic("fuzz-failure-" + target.name, bytes);
                    status = 1;
                    // Leaves before the counters move, so the reported case number counts from
                    // zero and the summary covers only cases that passed.
                    break;
                }
                watchdog.End();
                ++kinds[kind];
                ++cases;
            }
            std::cout << target.name << ": " << cases << " cases";
            for (const auto& [kind, count] : kinds) std::cout << ", " << kind << " " << count;
            std::cout << "\n";
            // The first failure ends the whole run, and later targets are not tried.
            if (status != 0) break;
        }
    }
    std::error_code ignored;
    // The error code overload does not throw, so a failed cleanup cannot change the exit status.
    std::filesystem::remove_all(workspace, ignored);
    return status;
}
