/*
 * Runs a small door state machine through World::Step and checks how an Animator changes state,
 * fires events and guards its parameters. The controller is parsed from JSON; the AnimationService
 * in the world advances each enabled Animator, and events end up in an EventRecorder on the same
 * object. The tests count steps of known length, so the expected state follows from adding up
 * time. Parameters and states can be addressed by name or by hash, and both forms are used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_service.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "event_recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Closed loops until the Open trigger is set, and that transition has no duration, so it completes
// at once. Opening leaves by itself at normalized time 1 with a 0.5 s blend. Its events are listed
// out of time order, yet must fire in time order.
const Json kDoor = Json::parse(R"({
  "type": "AnimatorController",
  "parameters": [{"name": "Open", "type": "trigger"},
                 {"name": "Index", "type": "int", "default": 2},
                 {"name": "Walk", "type": "bool"}],
  "states": [{"name": "Closed", "length": 1, "loop": true},
             {"name": "Opening", "length": 2,
              "events": [{"time": 1.0, "method": "Hit", "arg": 7}, {"time": 0, "method": "Step"}]},
             {"name": "Opened", "length": 0.5}],
  "default_state": "Closed",
  "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open", "mode": "if"}]},
                  {"from": "Opening", "to": "Opened", "has_exit_time": true, "exit_time": 1, "duration": 0.5}]
})");

// The declaration order is also the construction order: the service and the recorder are in place
// before the animator is made.
struct Door {
    World world;
    AnimationService& animation_service = world.AddService(std::make_unique<AnimationService>(world));
    SceneObject& object = world.CreateObject("door");
    EventRecorder& recorder = object.AddComponent<EventRecorder>();
    Animator& animator = Make(object);

    // Static, so a test can put an animator with the same controller on another object, and so it
    // can run while the fixture's own members are still being initialised.
    static Animator& Make(SceneObject& object) {
        Animator& animator = object.AddComponent<Animator>();
        animator.controller = AnimatorController::FromJson(kDoor);
        return animator;
    }
    void Steps(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

const int kOpen = Animator::StringToHash("Open");

TEST(AnimatorTest, TriggerStartsTheTransitionIsConsumedAndEventsCallMethodsAtTheirTime) {
    Door door;
    door.animator.SetTrigger(kOpen);  // before the first update: kept
    // GetBool on a trigger tells whether it is set and not yet consumed.
    EXPECT_TRUE(door.animator.GetBool(kOpen));

    // Opening has been entered but has not advanced yet, so even its event at time 0 is still to
    // come.
    door.Steps(1);  // Closed advances, then the trigger moves it to Opening
    EXPECT_TRUE(door.animator.GetCurrentStateInfo().IsName("Opening"));
    EXPECT_FALSE(door.animator.GetBool(kOpen));
    EXPECT_THAT(door.recorder.calls, IsEmpty());

    door.Steps(1);  // the event at the start fires on entry
    EXPECT_THAT(door.recorder.calls, ElementsAre("Step"));
    door.Steps(2);  // 0.75 s of 2: the event at 1 s has not come
    EXPECT_THAT(door.recorder.calls, ElementsAre("Step"));
    // The fifth step brings Opening to exactly 1 s. An event fires in the step that reaches its
    // time, and 1 s of 2 s reads 0.5.
    door.Steps(1);
    EXPECT_THAT(door.recorder.calls, ElementsAre("Step", "Hit 7"));
    EXPECT_FLOAT_EQ(door.animator.GetCurrentStateInfo().normalized_time, 0.5f);

    // Four more steps make 2 s, normalized time 1, which meets exit_time. While blending, the
    // current state is still the one being left and the next state is the target.
    door.Steps(4);  // the clip's end: the exit-time transition begins
    EXPECT_TRUE(door.animator.IsInTransition());
    EXPECT_FALSE(door.animator.IsInTransition(Animator::StringToHash("Opened")));  // only layer 0 exists
    EXPECT_TRUE(door.animator.GetCurrentStateInfo().IsName("Opening"));
    EXPECT_TRUE(door.animator.GetNextStateInfo().IsName("Opened"));
    // Two steps use up the 0.5 s blend, and the target becomes the current state.
    door.Steps(2);
    EXPECT_FALSE(door.animator.IsInTransition());
    EXPECT_TRUE(door.animator.GetCurrentStateInfo().IsName("Opened"));
    EXPECT_THAT(door.recorder.calls, ElementsAre("Step", "Hit 7"));  // not again while blending out
}

TEST(AnimatorTest, StateInfoIsTheDefaultStateWhileDisabledAndEnablingStartsThere) {
    Door door;
    // Reads the info anew on each call; the label tells which of the repeated checks failed.
    auto expect_default = [&](const char* when) {
        const AnimatorStateInfo info = door.animator.GetCurrentStateInfo();
        EXPECT_EQ(info.name, "Closed") << when;
        EXPECT_EQ(info.name_hash, Animator::StringToHash("Closed")) << when;
        EXPECT_FLOAT_EQ(info.length, 1.0f) << when;
        EXPECT_FLOAT_EQ(info.normalized_time, 0.0f) << when;
    };
    expect_default("before the first update");
    door.animator.SetEnabled(false);
    expect_default("disabled");

    door.animator.SetEnabled(true);
    // Play takes effect before any step: the length already reads 0.5. One step of 0.25 s is then
    // half of the state.
    door.animator.Play("Opened");
    EXPECT_FLOAT_EQ(door.animator.GetCurrentStateInfo().length, 0.5f);
    door.Steps(1);
    EXPECT_FLOAT_EQ(door.animator.GetCurrentStateInfo().normalized_time, 0.5f);
    // Set before disabling, to show below that the state is reset while the parameters are kept.
    door.animator.SetBool("Walk", true);
    door.animator.SetEnabled(false);
    expect_default("disabled after playing");
    door.Steps(2);
    expect_default("disabled animators do not advance");

    door.animator.SetEnabled(true);
    // Here the component stays enabled and its object is switched off instead; the result must be
    // the same.
    door.object.SetActive(false);
    door.Steps(2);
    expect_default("inactive objects do not advance");
    EXPECT_TRUE(door.animator.GetBool("Walk"));  // parameters outlive disabling
}

TEST(AnimatorTest, UnscaledAnimatorsAdvanceAtTimeScaleZero) {
    Door door;
    SceneObject& menu_object = door.world.CreateObject("menu");
    Animator& menu = Door::Make(menu_object);
    menu.update_mode = AnimationUpdateMode::Unscaled;
    // Two steps give 0.5 s, doubled by the speed to 1 s of the 1 s Closed state. A looping state
    // reads 1 here, not 0. The door's own animator runs on scaled time and stays at 0.
    menu.speed = 2.0f;
    door.world.GetTime().time_scale = 0.0f;
    door.Steps(2);
    EXPECT_FLOAT_EQ(menu.GetCurrentStateInfo().normalized_time, 1.0f);
    EXPECT_FLOAT_EQ(door.animator.GetCurrentStateInfo().normalized_time, 0.0f);
}

TEST(AnimatorTest, LoopingStateFiresItsEventsOncePerLoop) {
    Door door;
    // Replaces the fixture's controller before the first step. With no default_state given, the
    // single state is the one that plays.
    door.animator.controller = AnimatorController::FromJson(Json::parse(R"({
      "states": [{"name": "Idle", "length": 0.5, "loop": true, "speed": 2,
                  "events": [{"time": 0, "method": "Say", "arg": "start"},
                             {"time": 0.125, "method": "Say", "arg": "quarter"}]}]})"));
    // Each step moves the state by 0.125 s, so the first one covers both the event at 0 and the
    // one at 0.125. The loop's end at 0.5 s is also the next loop's start, which brings the second
    // "start".
    door.Steps(4, 0.0625f);  // 0.25 s at speed 2: one loop, stopping exactly at its end
    EXPECT_THAT(door.recorder.calls, ElementsAre("Say start", "Say quarter", "Say start"));
    // The start event at 0.5 s has fired already and must not come twice; this loop adds the
    // quarter at 0.625 s and the start at 1 s.
    door.Steps(4, 0.0625f);
    EXPECT_THAT(door.recorder.calls,
                ElementsAre("Say start", "Say quarter", "Say start", "Say quarter", "Say start"));
    door.recorder.calls.clear();
    // 0.5 s at speed 2 covers 1 s, two whole loops. Events crossed within one step are neither
    // dropped nor merged.
    door.Steps(1, 0.5f);  // two loops in one frame
    EXPECT_THAT(door.recorder.calls, ElementsAre("Say quarter", "Say start", "Say quarter", "Say start"));
}

TEST(AnimatorTest, AnEventHandlerThatPlaysAnotherStateStopsTheRestOfTheUpdate) {
    Door door;
    // The handler runs inside the animator's own update, while the events of Opening are being
    // fired, and changes the state under it.
    door.recorder.on_step = [&] { door.animator.Play("Opened"); };
    door.animator.Play("Opening");
    door.Steps(8);  // would pass the Hit event and the clip end if the update went on
    EXPECT_THAT(door.recorder.calls, ElementsAre("Step"));
    EXPECT_TRUE(door.animator.GetCurrentStateInfo().IsName("Opened"));
    EXPECT_FALSE(door.animator.IsInTransition());
}

TEST(AnimatorTest, ParametersAreCheckedByNameAndType) {
    Door door;
    EXPECT_EQ(door.animator.GetInteger("Index"), 2);  // the default
    // The hash and the name reach the same parameter: set by one, read by the other.
    door.animator.SetInteger(Animator::StringToHash("Index"), 5);
    EXPECT_EQ(door.animator.GetInteger("Index"), 5);

    // A warning quotes the name when the call used one, and the bare id when no parameter matches
    // the hash.
    struct Case {
        std::function<void(Animator&)> call;
        const char* warning;
    } cases[] = {
        {[](Animator& a) { a.SetBool("Nope", true); }, "Animator on 'door': SetBool 'Nope': no such parameter"},
        {[](Animator& a) { a.SetFloat("Index", 1.0f); },
         "Animator on 'door': SetFloat 'Index': the parameter is int, not float"},
        {[](Animator& a) { a.SetTrigger(12345); }, "Animator on 'door': SetTrigger id 12345: no such parameter"},
        {[](Animator& a) { a.Play("Ajar"); }, "Animator on 'door': Play: no state 'Ajar'"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning from an earlier row can't satisfy this one.
        LogCapture log;
        c.call(door.animator);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.warning;
    }
    // Refused calls change nothing: the int keeps its 5 and the state is still the default.
    EXPECT_EQ(door.animator.GetInteger("Index"), 5);
    EXPECT_TRUE(door.animator.GetCurrentStateInfo().IsName("Closed"));
}

}  // namespace
}  // namespace engine::testing
