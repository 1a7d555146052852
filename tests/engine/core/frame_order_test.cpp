/*
 * Pins the order of work inside one World::Step by letting a service, probes and routines append
 * to the shared trace and comparing the result. The tests run one step first so that OnStart is
 * out of the way, then clear the trace and measure a later step. The last test adds two small
 * components to show that a callback reaches inherited overrides.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class RecordingService : public WorldService {
public:
    void OnInput() override { Trace().push_back("input"); }
    void OnFixedStep(float) override { Trace().push_back("simulate"); }
    void OnAnimate() override { Trace().push_back("animate"); }
    void OnRender() override { Trace().push_back("render"); }
    void OnEndFrame() override { Trace().push_back("end-frame services"); }
};

// StartRoutine runs this body up to its co_await, so the name is traced only when the chosen wait
// resumes. With any other kind neither branch waits and the name is traced at once.
Routine WaitOnce(WaitKind kind, const char* name) {
    if (kind == WaitKind::NextFrame) co_await NextFrame();
    if (kind == WaitKind::EndOfFrame) co_await EndOfFrame();
    Trace().push_back(name);
}

TEST(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    World world;
    world.AddService(std::make_unique<RecordingService>());
    world.GetTime().fixed_delta_time = 0.02f;
    SceneObject& a = world.CreateObject("a");
    Probe& probe = AddProbe(a, "a");
    world.Step(0.01f);  // start, no physics step yet
    SceneObject& doomed = world.CreateObject("doomed");
    // Disabled, so its only entry in the measured frame is its destroy, which shows where deferred
    // destruction falls.
    AddProbe(doomed, "doomed").SetEnabled(false);
    probe.StartRoutine(WaitOnce(WaitKind::NextFrame, "routine"));
    probe.StartRoutine(WaitOnce(WaitKind::EndOfFrame, "end-of-frame routine"));
    world.Destroy(&doomed);
    Trace().clear();

    // At most 0.03 s has built up by now, less than two fixed steps of 0.02, so physics and
    // simulate appear once.
    world.Step(0.02f);
    EXPECT_THAT(Trace(), ElementsAre("input", "a.physics", "simulate", "a.frame", "routine", "animate", "a.late",
                                     "render", "end-of-frame routine", "doomed.destroy", "end-frame services"));
}

TEST(FrameOrderTest, PhysicsStepsFollowTheScaledClockAndStopAtTimeScaleZero) {
    World world;
    SceneObject& a = world.CreateObject("a");
    AddProbe(a, "a");
    world.GetTime().fixed_delta_time = 0.02f;
    world.Step(0.0f);  // OnStart first: physics steps come after it
    auto physics_steps = [&](float dt) {
        Trace().clear();
        world.Step(dt);
        return std::count(Trace().begin(), Trace().end(), "a.physics");
    };
    // 0.1 s holds five steps of 0.02, all taken within a single frame.
    EXPECT_EQ(physics_steps(0.1f), 5);
    world.GetTime().time_scale = 0.5f;
    // 0.08 s at half speed is 0.04 s of game time, which makes two steps.
    EXPECT_EQ(physics_steps(0.08f), 2);
    world.GetTime().time_scale = 0.0f;
    EXPECT_EQ(physics_steps(0.1f), 0);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "a.frame"), 1);  // frames still run
    EXPECT_EQ(world.GetTime().delta_time, 0.0f);
}

// Only a late callback, declared privately; its subclass inherits it.
class LateOnly : public Component {
    KESTRO_COMPONENT(LateOnly, Component)

private:
    void OnLateFrame() override { Trace().push_back(Name() + ".late"); }
};

class InheritsLate : public LateOnly {
    KESTRO_COMPONENT(InheritsLate, LateOnly)

public:
    void OnFrame() override { Trace().push_back(Name() + ".frame"); }
};

TEST(FrameOrderTest, EachCallbackReachesTheClassesThatOverrideItInExecutionOrder) {
    World world;
    world.GetTime().fixed_delta_time = 0.02f;
    world.CreateObject("late").AddComponent<LateOnly>();
    AddProbe(world.CreateObject("a"), "a");
    world.CreateObject("inherits").AddComponent<InheritsLate>();
    world.Step(0.0f);
    Trace().clear();

    world.Step(0.02f);
    // LateOnly has no frame entry because its class does not override OnFrame, while InheritsLate
    // appears in both phases.
    EXPECT_THAT(Trace(), ElementsAre("a.physics", "a.frame", "inherits.frame", "late.late", "a.late", "inherits.late"));
}

}  // namespace

KESTRO_REGISTER(LateOnly)
void LateOnly::Describe(Describer<LateOnly>&) {}
KESTRO_REGISTER(InheritsLate)
void InheritsLate::Describe(Describer<InheritsLate>&) {}

}  // namespace engine::testing
