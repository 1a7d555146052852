/*
 * Runs steps in order through a small state machine: an action that returns Done moves next_ on,
 * Waiting ends the call, and an exception or the end of the list settles the state for good.
 * Calling Advance after that runs nothing.
 */
#include "app/script/script_runner.h"

namespace app {

ScriptRunner::ScriptRunner(std::string name, std::vector<ScriptStep> steps, std::filesystem::path folder)
    : name_(std::move(name)), steps_(std::move(steps)), folder_(std::move(folder)) {}

ScriptState ScriptRunner::Advance(ScriptContext& context) {
    context.captures = &captures_;
    context.script_folder = folder_;
    while (state_ == ScriptState::Running) {
        if (next_ == steps_.size()) {
            state_ = ScriptState::Finished;
            break;
        }
        ScriptStep& step = steps_[next_];
        try {
            // The same action object is called again on the next Advance, so state it keeps inside
            // survives between frames.
            if (step.action(context) == StepStatus::Waiting) break;
            ++next_;
        } catch (const std::exception& error) {
            // Reflection and file errors fail the step the same way its own checks do.
            failure_ = name_ + ":" + std::to_string(step.line) + ": " + step.text + ": " + error.what();
            // next_ stays on the failed step.
            state_ = ScriptState::Failed;
        }
    }
    return state_;
}

std::string ScriptRunner::CurrentStepLabel() const {
    if (next_ >= steps_.size()) return name_ + ": the end";
    return name_ + ":" + std::to_string(steps_[next_].line) + ": " + steps_[next_].text;
}

}  // namespace app
