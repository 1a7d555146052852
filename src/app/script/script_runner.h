#pragma once
// Plays the steps of a script, one frame at a time: before each frame the
// current step runs; steps that finish at once are followed by the next in
// the same frame, and a waiting step holds the script until a later frame.
#include <filesystem>
#include <string>
#include <vector>

#include "app/script/script_step.h"

namespace app {

enum class ScriptState { Running, Finished, Failed };

class ScriptRunner {
public:
    // `name` prefixes failure messages ("session.txt"); reference files are read from `folder`.
    ScriptRunner(std::string name, std::vector<ScriptStep> steps, std::filesystem::path folder = {});

    ScriptState Advance(ScriptContext& context);
    ScriptState State() const { return state_; }
    // "<name>:<line>: <step>: <reason>"; empty unless failed.
    const std::string& FailureMessage() const { return failure_; }
    // "<name>:<line>: <step>" of the step running now, for runs cut short.
    std::string CurrentStepLabel() const;

private:
    std::string name_;
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    ScriptState state_ = ScriptState::Running;
    std::string failure_;
    std::filesystem::path folder_;
    ScriptCaptures captures_;
};

}  // namespace app
