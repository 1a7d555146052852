/*
 * Keeps the table of verbs that the parser looks up, and the word checks that step factories
 * share. The checks throw while the script is being read, whereas a timeout is parsed then but
 * starts counting only when its step first asks whether it has expired.
 */
#include "app/script/script_step.h"

#include <cstdint>
#include <map>

#include "app/script/script_tokens.h"
#include "engine/persistence/data_folder.h"

namespace app {
namespace {

// Built on first use, so registering does not depend on the order in which globals are
// initialized.
std::map<std::string, ScriptVerb, std::less<>>& Verbs() {
    static std::map<std::string, ScriptVerb, std::less<>> verbs;
    return verbs;
}

}  // namespace

void RegisterScriptStep(std::string verb, std::string usage, ScriptStepFactory factory) {
    Verbs()[std::move(verb)] = ScriptVerb{std::move(usage), std::move(factory)};
}

void RegisterScriptSteps() {
    RegisterFileSteps();
    RegisterInputSteps();
    RegisterLogSteps();
    RegisterSceneSteps();
    RegisterSetupSteps();
    RegisterStateSteps();
    RegisterTimeSteps();
}

const ScriptVerb* FindScriptStep(std::string_view verb) {
    auto& verbs = Verbs();
    const auto found = verbs.find(verb);
    // The pointer stays good while more verbs are added, since map nodes do not move.
    return found == verbs.end() ? nullptr : &found->second;
}

void ExpectArgCount(const std::vector<std::string>& args, size_t min, size_t max) {
    if (args.size() < min) throw ScriptSyntaxError("too few words");
    if (args.size() > max) throw ScriptSyntaxError("unexpected " + args[max]);
}

double ParseSecondsWord(const std::string& word) {
    const Json value = ParseJsonWord(word);
    if (!value.is_number() || value.get<double>() < 0.0)
        throw ScriptSyntaxError("expected seconds (a number of at least 0), found " + word);
    return value.get<double>();
}

int ParseCountWord(const std::string& word) {
    const Json value = ParseJsonWord(word);
    // The upper bound keeps the narrowing to int below exact. A value such as 2.0 is a float in
    // JSON and is refused.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > INT32_MAX)
        throw ScriptSyntaxError("expected a whole number of at least 0, found " + word);
    return value.get<int>();
}

StepTimeout StepTimeout::Parse(const std::vector<std::string>& args, size_t index) {
    StepTimeout timeout;
    if (index == args.size()) return timeout;
    // With index 2 this needs exactly four words, so a missing number and extra words both fail.
    if (args[index] != "timeout" || index + 2 != args.size())
        throw ScriptSyntaxError("expected timeout <seconds>, found " + args[index]);
    timeout.seconds_ = ParseSecondsWord(args[index + 1]);
    timeout.text_ = args[index + 1];
    return timeout;
}

bool StepTimeout::Expired(const engine::World& world) {
    const double now = world.GetTime().real_time;
    // A first check at 3 s with the default 10 s sets the deadline to 13 s, and later checks keep
    // it.
    if (!deadline_) deadline_ = now + seconds_;
    return now + 1e-6 >= *deadline_;  // real time is a sum of float deltas
}

std::filesystem::path DataFilePath(const std::string& name) {
    const std::filesystem::path path(name);
    return path.is_absolute() ? path : engine::DataFolder::Path() / path;
}

}  // namespace app
