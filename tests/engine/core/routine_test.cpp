/*
 * Checks how routines owned by a component wait, resume and end as the world steps. The fixture
 * gives each test an owner that has already been through a frame, along with an empty trace.
 * StartRoutine runs a body up to its first wait before it returns, and the later parts run inside
 * Step. The routine functions between the tests push text around their waits, so the trace shows
 * which parts ran and in what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace().clear();
        owner_object = &world.CreateObject("owner");
        owner = &owner_object->AddComponent<Quiet>();
        world.Step(kDt);
        Trace().clear();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kDt);
    }
    // 0.25 is exact in binary, so four frames add up to 1.0 with no rounding and deadlines fall on
    // predictable frames.
    static constexpr float kDt = 0.25f;
    World world;
    SceneObject* owner_object = nullptr;
    Quiet* owner = nullptr;
};

// The parameters are copied into the coroutine's frame as pointers, so the text must outlive the
// wait; string literals do.
Routine Mark(const char* before, float seconds, const char* after) {
    Trace().push_back(before);
    co_await Seconds(seconds);
    Trace().push_back(after);
}

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    owner->StartRoutine(Mark("before", 1.0f, "after"));
    EXPECT_THAT(Trace(), ElementsAre("before"));
}

TEST_F(RoutineTest, GameSecondsResumeOnTheFirstFrameAtOrPastTheDeadlineAndZeroStillYieldsAFrame) {
    owner->StartRoutine(Mark("zero-before", 0.0f, "zero-after"));
    owner->StartRoutine(Mark("one-before", 1.0f, "one-after"));
    Trace().clear();
    Steps(1);
    EXPECT_THAT(Trace(), ElementsAre("zero-after"));
    Trace().clear();
    // These frames bring the wait to 0.5 and 0.75 s, still short of 1.0.
    Steps(2);
    EXPECT_TRUE(Trace().empty());
    Steps(1);  // the clock reaches the deadline on the fourth frame
    EXPECT_THAT(Trace(), ElementsAre("one-after"));
}

TEST_F(RoutineTest, AZeroWaitStartedFromStartOrFrameResumesInTheNextFrame) {
    world.GetTime().fixed_delta_time = 1.0f;  // keeps physics steps out of the trace
    Probe& probe = AddProbe(world.CreateObject("probe"), "p");
    probe.on_start = [](Probe& self) { self.StartRoutine(Mark("start-wait", 0.0f, "start-resumed")); };
    probe.on_frame = [](Probe& self) {
        // The counter limits this to the first frame; otherwise the second trace would hold
        // another frame-wait.
        if (self.counter++ == 0) self.StartRoutine(Mark("frame-wait", 0.0f, "frame-resumed"));
    };
    Trace().clear();
    Steps(1);
    // Routines resume between the frame and late callbacks, yet neither zero wait resumes here,
    // because both began in this same frame.
    EXPECT_THAT(Trace(), ElementsAre("p.start", "start-wait", "p.frame", "frame-wait", "p.late"));
    Trace().clear();
    Steps(1);
    EXPECT_THAT(Trace(), ElementsAre("p.frame", "start-resumed", "frame-resumed", "p.late"));
}

Routine RealMark(float seconds, const char* after) {
    co_await RealSeconds(seconds);
    Trace().push_back(after);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
    world.GetTime().time_scale = 0.0f;
    owner->StartRoutine(Mark("game", 0.5f, "game-after"));
    owner->StartRoutine(RealMark(0.5f, "real-after"));
    Trace().clear();
    // Eight frames are 2 s of unscaled time, well past the real wait, while the game clock does
    // not move.
    Steps(8);
    EXPECT_THAT(Trace(), ElementsAre("real-after"));
    world.GetTime().time_scale = 1.0f;
    // Two frames of 0.25 s cover the whole 0.5 s, so none of the paused time counted.
    Steps(2);
    EXPECT_THAT(Trace(), ElementsAre("real-after", "game-after"));
}

// The flag is held by reference across the waits, so the caller's variable must outlive the
// routine.
Routine Conditions(const bool& flag) {
    co_await Until{[&] { return flag; }};
    Trace().push_back("until");
    co_await While{[&] { return flag; }};
    Trace().push_back("while");
}

TEST_F(RoutineTest, UntilAndWhileAreCheckedOnceAFrame) {
    bool flag = false;
    owner->StartRoutine(Conditions(flag));
    Steps(3);
    EXPECT_TRUE(Trace().empty());
    flag = true;
    Steps(1);
    EXPECT_THAT(Trace(), ElementsAre("until"));
    // While keeps waiting as long as the flag is true, so these frames add nothing.
    Steps(2);
    flag = false;
    Steps(1);
    EXPECT_THAT(Trace(), ElementsAre("until", "while"));
}

Routine Child(bool fail) {
    Trace().push_back("child-start");
    co_await Seconds(0.5f);
    if (fail) throw std::runtime_error("child failed");
    Trace().push_back("child-end");
}

Routine Parent(bool fail) {
    try {
        // Awaiting the routine itself runs it as part of this one, so its exception surfaces here
        // and can be caught.
        co_await Child(fail);
    } catch (const std::runtime_error& error) {
        Trace().push_back(std::string("caught ") + error.what());
    }
    Trace().push_back("parent-end");
}

TEST_F(RoutineTest, AnInlineChildRunsInsideItsParentAndPassesItsExceptionUp) {
    owner->StartRoutine(Parent(false));
    owner->StartRoutine(Parent(true));
    Steps(3);
    // Both children trace their start inside StartRoutine. The failing one throws after its wait
    // and never reaches child-end, but its parent still runs to the end.
    EXPECT_THAT(Trace(), ElementsAre("child-start", "child-start", "child-end", "parent-end", "caught child failed",
                                     "parent-end"));
}

TEST_F(RoutineTest, StoppingAParentStopsItsInlineChild) {
    RoutineHandle handle = owner->StartRoutine(Parent(false));
    owner->StopRoutine(handle);
    // 1 s passes, twice the child's wait, so a child left running would have traced its end.
    Steps(4);
    EXPECT_THAT(Trace(), ElementsAre("child-start"));
    RoutineHandle empty;
    owner->StopRoutine(empty);  // nothing happens
}

// Awaiting a handle only watches a routine that runs under its own owner, unlike awaiting a
// Routine, which runs it inline.
Routine AwaitOther(RoutineHandle other) {
    co_await other;
    Trace().push_back("waiter-resumed");
}

TEST_F(RoutineTest, StoppingAWaiterLeavesTheAwaitedRoutineRunning) {
    SceneObject& other_object = world.CreateObject("other");
    Quiet& other = other_object.AddComponent<Quiet>();
    RoutineHandle awaited = other.StartRoutine(Mark("awaited", 0.5f, "awaited-end"));
    RoutineHandle waiter = owner->StartRoutine(AwaitOther(awaited));
    owner->StopRoutine(waiter);
    Steps(3);
    EXPECT_THAT(Trace(), ElementsAre("awaited", "awaited-end"));
}

TEST_F(RoutineTest, AWaiterResumesWhenTheAwaitedRoutineEndsOrLosesItsOwner) {
    SceneObject& other_object = world.CreateObject("other");
    Quiet& other = other_object.AddComponent<Quiet>();
    // The 10 s wait is far longer than the steps below, so only the loss of its owner can end it.
    RoutineHandle awaited = other.StartRoutine(Mark("awaited", 10.0f, "never"));
    owner->StartRoutine(AwaitOther(awaited));
    Steps(1);
    world.Destroy(&other_object);
    Steps(2);
    // The waiter carries on normally after the awaited routine is cut off, with no exception
    // raised in it.
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "waiter-resumed"), Trace().end());
    EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "never"), Trace().end());
}

Routine Fails() {
    co_await NextFrame();
    throw std::runtime_error("fatal error => starting game with null gameplay is impossible, dude!");
}

TEST_F(RoutineTest, AnAwaitedRoutineThatThrowsEndsItsWaiterAndIsLoggedOnce) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    RoutineHandle failing = owner->StartRoutine(Fails());
    owner->StartRoutine(AwaitOther(failing));
    owner->StartRoutine(Mark("bystander", 0.5f, "bystander-end"));
    Steps(4);
    Log::SetConsoleEnabled(true);
    // The error counts once for the failing routine and not again for its waiter, which ends
    // without reaching its next line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fatal error => starting game with null gameplay is impossible, dude!"));
    EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "waiter-resumed"), Trace().end());
    // An unrelated routine on the same owner is not affected by the failure.
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "bystander-end"), Trace().end());
}

TEST_F(RoutineTest, SwitchingTheObjectOffEndsRoutinesButDisablingTheComponentDoesNot) {
    owner->StartRoutine(Mark("a", 0.5f, "a-end"));
    owner->SetEnabled(false);
    Steps(2);
    EXPECT_THAT(Trace(), ElementsAre("a", "a-end"));
    Trace().clear();
    owner->SetEnabled(true);
    owner->StartRoutine(Mark("b", 0.5f, "b-end"));
    owner_object->SetActive(false);
    // Switching the object on again does not bring back the routine that was dropped.
    owner_object->SetActive(true);
    Steps(3);
    EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "b-end"), Trace().end());
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndReturnsAnEmptyHandle) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    owner_object->SetActive(false);
    RoutineHandle handle = owner->StartRoutine(Mark("never", 0.0f, "never"));
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine could not be started because the object 'owner' is inactive"));
    // The body did not run even up to its first wait, which a successful start would have done at
    // once.
    EXPECT_TRUE(Trace().empty());
}

Routine StopsItself(Component& self) {
    Trace().push_back("running");
    self.Object().SetActive(false);  // ends this very routine at its next wait
    Trace().push_back("goes on until the wait");
    co_await NextFrame();
    Trace().push_back("never");
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffEndsAtItsNextWait) {
    owner->StartRoutine(StopsItself(*owner));
    Steps(2);
    EXPECT_THAT(Trace(), ElementsAre("running", "goes on until the wait"));
    // A coroutine can be destroyed only while it is suspended, so the routine lasts until its
    // co_await; after that none is left in the world's list.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

Routine EndOfFrameTwice() {
    co_await EndOfFrame();
    Trace().push_back("eof-1");
    // This wait begins during the end-of-frame phase and is not met by that same phase, so it
    // holds until the next frame.
    co_await EndOfFrame();
    Trace().push_back("eof-2");
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterLateFrameOncePerFrame) {
    owner->StartRoutine(EndOfFrameTwice());
    Steps(1);
    EXPECT_THAT(Trace(), ElementsAre("eof-1"));
    Steps(1);
    EXPECT_THAT(Trace(), ElementsAre("eof-1", "eof-2"));
}

}  // namespace
}  // namespace engine::testing
