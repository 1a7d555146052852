#pragma once
// One step of a scripted session and the registry of step verbs. Each verb
// checks its words when the script is read (so a typo fails before the run
// starts) and returns the action that runs it, once a frame until done.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_value.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace app {

// A step that ran and found the game in the wrong state.
class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class StepStatus { Done, Waiting };

struct ScriptContext {
    engine::World& world;
    engine::LogCapture& log;  // every line since the start or the last clear-log
    ScriptCaptures* captures = nullptr;  // the runner's, kept across frames
    std::filesystem::path script_folder;  // reference files are named from here
};

// Called before each frame until it returns Done; throws ScriptFailure to stop the run.
using ScriptAction = std::function<StepStatus(ScriptContext&)>;
// Reads the words after the verb; throws ScriptSyntaxError naming what is wrong.
using ScriptStepFactory = std::function<ScriptAction(const std::vector<std::string>& args)>;

struct ScriptVerb {
    std::string usage;  // "wait <seconds>", shown with syntax errors
    ScriptStepFactory factory;
};

// Replaces an earlier verb of the same name.
void RegisterScriptStep(std::string verb, std::string usage, ScriptStepFactory factory);
const ScriptVerb* FindScriptStep(std::string_view verb);

// Every verb; the app and the tests call it before reading a script.
void RegisterScriptSteps();
// The verbs of each step file (script_steps_*.cpp).
void RegisterFileSteps();
void RegisterInputSteps();
void RegisterLogSteps();
void RegisterSceneSteps();
void RegisterSetupSteps();
void RegisterStateSteps();
void RegisterTimeSteps();

struct ScriptStep {
    int line = 0;
    std::string text;  // the line without its comment
    std::string verb;
    std::vector<std::string> args;
    ScriptAction action;
};

// Helpers for verbs; each throws ScriptSyntaxError naming the bad word.
void ExpectArgCount(const std::vector<std::string>& args, size_t min, size_t max);
double ParseSecondsWord(const std::string& word);  // a number of at least 0
int ParseCountWord(const std::string& word);       // an integer of at least 0

// An optional "timeout <seconds>" at the end of a step, 10 s by default. It
// counts unscaled time from the first check, so a paused game cannot hang a run.
class StepTimeout {
public:
    // Reads args[index...], which must be empty or exactly "timeout <seconds>".
    static StepTimeout Parse(const std::vector<std::string>& args, size_t index);
    bool Expired(const engine::World& world);
    const std::string& Text() const { return text_; }  // as written, for messages

private:
    double seconds_ = 10.0;
    std::string text_ = "10";
    std::optional<double> deadline_;
};

// A file named in a step: relative names are in the data folder.
std::filesystem::path DataFilePath(const std::string& name);

}  // namespace app
