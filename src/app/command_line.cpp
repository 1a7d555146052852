/*
 * Turns the program's argument words into an AppOptions, or throws CommandLineError at the first
 * word that breaks a rule. ParseCommandLine walks the words once from left to right: each is split
 * into a name and an optional value, checked against the mode and the names already seen, given
 * the following word as its value where it needs one, then converted or stored as text. No file or
 * folder is looked up here, so a path that does not exist passes. ResolveContentRoot is a separate
 * step that takes the parsed content flag afterwards.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <set>
#include <vector>

namespace app {
namespace {

struct Flag {
    std::string name;
    std::optional<std::string> value;  // set for --flag=value
};

// Splits at the first '=' only, so "--data=a=b" gives the name "--data" and the value "a=b".
// "--data=" gives a value that is present but empty; the parser then reports it instead of taking
// the next word.
Flag SplitFlag(const std::string& word) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// The whole text must be one number of type T. std::from_chars skips no leading spaces and ignores
// the locale; it stops at the 'x' of "12x", which leaves ptr short of end, and it reports a range
// error for 4294967296 as uint32_t.
template <class T>
T ParseNumber(const std::string& flag, const std::string& text, const char* what) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end)
        throw CommandLineError(flag + ": '" + text + "' is not " + what);
    return value;
}

double ParsePositive(const std::string& flag, const std::string& text) {
    const double value = ParseNumber<double>(flag, text, "a number");
    // std::from_chars reads "inf" and "nan" as valid doubles. NaN compares false with everything,
    // so the test for values up to 0 below would let it through.
    if (!std::isfinite(value)) throw CommandLineError(flag + ": '" + text + "' is not a finite number");
    if (value <= 0.0) throw CommandLineError(flag + ": '" + text + "' must be above 0");
    return value;
}

}  // namespace

AppOptions ParseCommandLine(std::span<const std::string> args) {
    AppOptions options;
    size_t i = 0;
    // The word "check" selects the mode only in first place; anywhere else it is an unexpected
    // argument.
    if (!args.empty() && args[0] == "check") {
        options.mode = AppMode::Check;
        i = 1;
    }
    std::set<std::string> seen;
    for (; i < args.size(); ++i) {
        Flag flag = SplitFlag(args[i]);
        if (!flag.name.starts_with("--")) throw CommandLineError("unexpected argument '" + args[i] + "'");
        // Help ends the parse at once: the words after it are not checked, while a mistake before
        // it has already thrown.
        if (flag.name == "--help") {
            options.mode = AppMode::Help;
            return options;
        }
        // Only names are compared, so "--dt 0.1 --dt=0.2" counts as a repeat although the two are
        // spelled differently.
        if (!seen.insert(flag.name).second) throw CommandLineError(flag.name + " is given twice");
        if (options.mode == AppMode::Check && flag.name != "--content")
            throw CommandLineError("kestro check takes only --content, found " + flag.name);

        if (flag.name == "--headless") {
            if (flag.value) throw CommandLineError("--headless takes no value");
            options.headless = true;
            continue;
        }
        static const std::set<std::string> kValueFlags = {"--dt",     "--data",    "--seed",   "--script",
                                                          "--dump",   "--content", "--frames", "--seconds"};
        if (!kValueFlags.contains(flag.name)) throw CommandLineError("unknown flag '" + flag.name + "'");
        if (!flag.value) {
            // A following word that starts with "--" is taken as the next flag, not as the value.
            // "--seed -5" gets past this test and fails as a number instead; a value that itself
            // begins with "--" has to be written after '='.
            if (i + 1 == args.size() || args[i + 1].starts_with("--"))
                throw CommandLineError(flag.name + " needs a value");
            // Moves the index onto the value, so that the loop's own increment goes on to the word
            // after it.
            flag.value = args[++i];
        }
        const std::string& value = *flag.value;
        if (value.empty()) throw CommandLineError(flag.name + " needs a value");

        if (flag.name == "--dt") {
            options.frame_delta = static_cast<float>(ParsePositive(flag.name, value));
        } else if (flag.name == "--seconds") {
            options.max_seconds = ParsePositive(flag.name, value);
        } else if (flag.name == "--seed") {
            options.seed = ParseNumber<uint32_t>(flag.name, value, "a whole number in 0..4294967295");
        } else if (flag.name == "--frames") {
            options.max_frames = ParseNumber<uint64_t>(flag.name, value, "a whole number");
            if (*options.max_frames == 0) throw CommandLineError("--frames: '0' must be above 0");
        } else if (flag.name == "--data") {
            options.data_folder = value;
        } else if (flag.name == "--script") {
            options.script = value;
        } else if (flag.name == "--dump") {
            options.dump = value;
        } else {
            // Only --content is left of the names in kValueFlags. A flag added to that set needs
            // its own branch above, or its value would land here as the content folder.
            options.content = value;
        }
    }
    return options;
}

std::filesystem::path ResolveContentRoot(const std::optional<std::filesystem::path>& flag, const char* environment,
                                         const std::filesystem::path& built_in) {
    if (flag) return *flag;
    if (environment != nullptr && *environment != '\0') return environment;
    return built_in;
}

const char* UsageText() {
    return "usage: kestro [--headless | --offscreen] [--dt SECONDS] [--data DIR] [--seed N] [--script FILE]\n"
           "              [--dump FILE] [--content DIR] [--frames N] [--seconds S] [--screenshot FILE [--at S]]\n"
           "       kestro check [--content DIR]\n"
           "  --headless         no window, drawing or sound; time advances by --dt per frame\n"
           "  --offscreen        draws as in a window, without showing one\n"
           "  --dt SECONDS       the frame time of headless runs (default 1/60)\n"
           "  --data DIR         the data folder for saves and preferences\n"
           "  --seed N           seeds the game's random numbers\n"
           "  --script FILE      runs a scripted session (docs/scripting.md)\n"
           "  --dump FILE        writes the state of every object at the end\n"
           "  --content DIR      the content folder\n"
           "  --frames N         stops after N frames\n"
           "  --seconds S        stops after S seconds of unscaled time\n"
           "  --screenshot FILE  saves a PNG of the screen, then stops\n"
           "  --at S             when the screenshot is taken (seconds of game time)\n"
           "  --help             shows this text\n"
           "Without --frames, --seconds or --screenshot a run goes on until the game quits or is stopped.\n";
}

}  // namespace app
