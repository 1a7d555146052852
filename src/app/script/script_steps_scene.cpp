// Steps on scenes: load-scene, check-scene, save-now.
#include "app/script/script_step.h"
#include "app/script/script_tokens.h"
#include "engine/scene/scene_manager.h"

namespace app {
namespace {

// Looked up on each call, so no action holds a pointer to the manager between frames. A world
// without one fails the step instead of being dereferenced.
engine::SceneManager& Scenes(const ScriptContext& context) {
    auto* scenes = context.world.GetService<engine::SceneManager>();
    if (scenes == nullptr) throw ScriptFailure("this run has no scene manager");
    return *scenes;
}

// The last warning or error since the start or clear-log: why a scene did not load or save.
std::string LastProblem(const engine::LogCapture& log) {
    // Walks backwards so that the newest problem wins. The text comes with its leading ": " and is
    // empty when there is none, so callers can append it to their message as it is.
    const auto& entries = log.Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->level != engine::LogLevel::Info) return ": " + entry->text;
    return {};
}

// Done once the load has been applied at the end of a frame.
ScriptAction MakeLoadScene(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const int build_index = ParseCountWord(args[0]);
    // Copied into the mutable lambda, where it lasts from one call of the action to the next: the
    // first call requests the load, later calls only poll.
    bool requested = false;
    return [build_index, requested](ScriptContext& context) mutable {
        if (!requested) {
            Scenes(context).LoadScene(build_index);
            requested = true;
            // Waits without asking IsLoading, so the outcome is judged on a later call at the
            // earliest.
            return StepStatus::Waiting;
        }
        // The index is compared only once loading is over; before that the old scene could still
        // be the active one and would look like a failed load.
        if (Scenes(context).IsLoading()) return StepStatus::Waiting;
        if (Scenes(context).ActiveSceneIndex() != build_index)
            throw ScriptFailure("scene " + std::to_string(build_index) + " did not load" + LastProblem(context.log));
        return StepStatus::Done;
    };
}

ScriptAction MakeCheckScene(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const int build_index = ParseCountWord(args[0]);
    // Compares once and does not wait, unlike load-scene.
    return [build_index](ScriptContext& context) {
        const int active = Scenes(context).ActiveSceneIndex();
        if (active != build_index)
            throw ScriptFailure("expected scene " + std::to_string(build_index) + ", found scene " +
                                std::to_string(active));
        return StepStatus::Done;
    };
}

// The game quits within the timeout (unscaled seconds); later steps still see the world.
ScriptAction MakeExpectQuit(const std::vector<std::string>& args) {
    StepTimeout timeout = StepTimeout::Parse(args, 0);
    return [timeout](ScriptContext& context) mutable {
        // Asks the world directly rather than through Scenes, so a missing manager counts as not
        // having quit and the step goes on waiting until the timeout.
        const auto* scenes = context.world.GetService<engine::SceneManager>();
        // Tested before the timeout, so a quit seen on the very call where time runs out still
        // passes.
        if (scenes != nullptr && scenes->QuitRequested()) return StepStatus::Done;
        if (timeout.Expired(context.world))
            throw ScriptFailure("the game did not quit within " + timeout.Text() + " s");
        return StepStatus::Waiting;
    };
}

ScriptAction MakeSaveNow(const std::vector<std::string>& args) {
    ExpectArgCount(args, 0, 0);
    return [](ScriptContext& context) {
        // A false result fails the step, with the last logged warning or error added as the likely
        // reason.
        if (!Scenes(context).GetAutoSave().SaveNow()) throw ScriptFailure("the auto-save wrote nothing" + LastProblem(context.log));
        return StepStatus::Done;
    };
}

}  // namespace

void RegisterSceneSteps() {
    RegisterScriptStep("load-scene", "load-scene <build index>", MakeLoadScene);
    RegisterScriptStep("check-scene", "check-scene <build index>", MakeCheckScene);
    RegisterScriptStep("save-now", "save-now", MakeSaveNow);
    RegisterScriptStep("expect-quit", "expect-quit [timeout <seconds>]", MakeExpectQuit);
}

}  // namespace app
