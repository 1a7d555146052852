// Steps that let the game run: wait, wait-frames, wait-until.
#include <cstdint>
#include <optional>

#include "app/script/script_step.h"
#include "app/script/script_targets.h"
#include "app/script/script_tokens.h"
#include "app/script/value_compare.h"

namespace app {
namespace {

// Game time is a sum of float deltas; 150 frames of 1/60 s should make 2.5 s.
constexpr double kTimeSlack = 1e-6;

ScriptAction MakeWait(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const double seconds = ParseSecondsWord(args[0]);
    // Empty until the first call and kept inside the lambda, so the time is counted from when the
    // step starts and not from when it was parsed.
    std::optional<double> deadline;
    return [seconds, deadline](ScriptContext& context) mutable {
        const double now = context.world.GetTime().time;
        if (!deadline) {
            deadline = now + seconds;  // at least one frame, like the engine's Seconds wait
            return StepStatus::Waiting;
        }
        // The slack forgives rounding in the summed time. A wait of 2.5 begun at 10.0 has its
        // deadline at 12.5, and a clock reading 12.4999995 already counts as there.
        return now + kTimeSlack >= *deadline ? StepStatus::Done : StepStatus::Waiting;
    };
}

ScriptAction MakeWaitFrames(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const uint64_t frames = static_cast<uint64_t>(ParseCountWord(args[0]));
    std::optional<uint64_t> until;
    return [frames, until](ScriptContext& context) mutable {
        const uint64_t now = context.world.GetTime().frame_count;
        // Set and tested in the same call. Started on frame 100, `wait-frames 3` waits on frames
        // 100 to 102 and is done on 103; a count of 0 is done at once, unlike `wait 0`.
        if (!until) until = now + frames;
        return now >= *until ? StepStatus::Done : StepStatus::Waiting;
    };
}

ScriptAction MakeWaitUntil(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 7);
    const ScriptField field = ScriptField::Parse(args[0]);
    size_t index = 1;
    const Comparison comparison = ParseComparison(args, index);
    // Begins where the comparison ended, so an optional `within` is read before an optional
    // `timeout`.
    StepTimeout timeout = StepTimeout::Parse(args, index);
    return [field, comparison, timeout](ScriptContext& context) mutable {
        std::string state;
        try {
            const Json actual = field.Read(context.world);
            // Resolved anew on each call, as the captures belong to the context and not to the
            // parsed step.
            const Comparison resolved = comparison.Resolved(context);
            if (resolved.Holds(actual)) return StepStatus::Done;
            state = resolved.Describe(actual);
        } catch (const ScriptFailure& failure) {
            // A failed read is kept as the current state instead of ending the step, and it
            // appears in the message if time runs out.
            state = failure.what();  // the object may not exist yet
        }
        // Reached only when the condition does not hold, so a condition met on the last call wins
        // over the timeout.
        if (timeout.Expired(context.world)) throw ScriptFailure("timed out after " + timeout.Text() + " s: " + state);
        return StepStatus::Waiting;
    };
}

}  // namespace

void RegisterTimeSteps() {
    RegisterScriptStep("wait", "wait <game seconds>", MakeWait);
    RegisterScriptStep("wait-frames", "wait-frames <count>", MakeWaitFrames);
    RegisterScriptStep("wait-until", "wait-until <target>.<field> <op> <json> [within <tolerance>] " "[timeout <seconds>]", MakeWaitUntil);
}

}  // namespace app
