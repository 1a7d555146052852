/*
 * Checks when components are created, enabled, started, disabled and destroyed, mostly by
 * comparing the shared trace with exact lists. Outside a construction batch, a component added to
 * an active object gets its create and enable at once; between BeginConstruction and
 * EndConstruction both are held back until the batch closes. Start waits for the next step in
 * which the component is enabled. Further tests cover copying from templates, deferred destruction
 * and the handles it empties, exceptions in callbacks, unloading and lookups.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace().clear();
        // The frames in these tests are 0.1 or 0.25 s long, well below this step.
        world.GetTime().fixed_delta_time = 1.0f;  // keeps physics steps out of the traces
    }
    World world;
};

TEST_F(LifecycleTest, SceneBatchCreatesAndEnablesAllBeforeAnyStartThenStartsByPriority) {
    world.BeginConstruction();
    SceneObject& a = world.CreateObject("a");
    AddProbe(a, "a");
    SceneObject& b = world.CreateObject("b");
    AddProbe(b, "b").SetEnabled(false);  // disabled at load: created, not enabled
    SceneObject& c = world.CreateObject("c");
    AddProbe(c, "c");
    c.SetActive(false);  // inactive at load: nothing at all
    SceneObject& d = world.CreateObject("d");
    d.AddComponent<EarlyProbe>("early");
    EXPECT_TRUE(Trace().empty());
    world.EndConstruction();
    // The early probe was made last but comes first because its class has priority -100. Create
    // and enable run as a pair for one component before the next one gets its turn.
    EXPECT_THAT(Trace(), ElementsAre("early.create", "early.enable", "a.create", "a.enable", "b.create"));

    Trace().clear();
    world.Step(0.1f);
    EXPECT_THAT(Trace(), ElementsAre("early.start", "a.start", "early.frame", "a.frame", "early.late", "a.late"));

    Trace().clear();
    c.SetActive(true);
    b.GetComponent<Probe>()->SetEnabled(true);
    // c missed its create while inactive, so activation now runs both calls; b had its create in
    // the batch and gets only the enable.
    EXPECT_THAT(Trace(), ElementsAre("c.create", "c.enable", "b.enable"));
    Trace().clear();
    world.GetTime().fixed_delta_time = 1.0f;  // no physics step in this frame
    world.Step(0.1f);
    // The two pending starts run in creation order, b then c, although c was switched on first,
    // and both come before any frame callback.
    EXPECT_THAT(Trace(), ElementsAre("b.start", "c.start", "early.frame", "a.frame", "b.frame", "c.frame",
                                     "early.late", "a.late", "b.late", "c.late"));
}

TEST_F(LifecycleTest, StartIsDeferredUntilFirstEnabledAndRunsOnce) {
    world.GetTime().fixed_delta_time = 1.0f;
    SceneObject& a = world.CreateObject("a");
    Probe& probe = AddProbe(a, "a");
    probe.SetEnabled(false);
    world.Step(0.1f);
    probe.SetEnabled(true);
    world.Step(0.1f);
    a.SetActive(false);
    a.SetActive(true);
    world.Step(0.1f);
    // The first step finds the probe disabled and adds nothing. The second starts it, and
    // switching the object off and on later repeats disable and enable but not start.
    EXPECT_THAT(Trace(), ElementsAre("a.create", "a.enable", "a.disable", "a.enable", "a.start", "a.frame",
                                     "a.late", "a.disable", "a.enable", "a.frame", "a.late"));
}

TEST_F(LifecycleTest, InstantiateAtAPoseFromATemplate) {
    SceneObject& original = world.CreateTemplate("bullet");
    AddProbe(original, "copy");
    SceneObject& spawner = world.CreateObject("spawner");
    Ref<SceneObject> spawned;
    Probe& probe = AddProbe(spawner, "spawner");
    // Spawns from inside a frame callback; the single step below runs it once, so one copy is
    // made.
    probe.on_frame = [&](Probe&) { spawned = world.Instantiate(original, Vector3(1, 2, 3), kIdentityRotation); };
    world.Step(0.1f);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(spawned->Name(), "bullet");
    EXPECT_TRUE(spawned->ActiveInHierarchy());
    EXPECT_FALSE(original.ActiveInHierarchy());  // templates never run
}

TEST_F(LifecycleTest, InstantiateFromCreateIsNested) {
    SceneObject& original = world.CreateTemplate("bullet");
    AddProbe(original, "copy");
    world.BeginConstruction();
    SceneObject& spawner = world.CreateObject("spawner");
    AddProbe(spawner, "spawner").on_create = [&](Probe&) {
        world.Instantiate(original);
        Trace().push_back("instantiated");
    };
    world.EndConstruction();
    // Instantiate runs the copy's create and enable before it returns, even though the spawner is
    // still inside its own create and has not been enabled.
    EXPECT_THAT(Trace(), ElementsAre("spawner.create", "copy.create", "copy.enable", "instantiated", "spawner.enable"));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    SceneObject& original = world.CreateTemplate("crate");
    // Parented to the template, so it is part of the tree that Instantiate copies.
    SceneObject& child = world.CreateObject("lid", &original.GetTransform());
    SceneObject& outside = world.CreateObject("outside");
    Probe& probe = AddProbe(original, "crate");
    probe.counter = 7;
    probe.numbers = {1, 2};
    probe.target = Ref<SceneObject>(child);
    Probe& other = AddProbe(child, "lid");
    other.target = Ref<SceneObject>(outside);

    Ref<SceneObject> copy = world.Instantiate(original);
    const auto copied = copy->GetComponent<Probe>();
    EXPECT_EQ(copied->counter, 7);
    EXPECT_EQ(copied->numbers, (std::vector<int>{1, 2}));
    ASSERT_TRUE(copied->target);
    EXPECT_NE(copied->target.Get(), &child);  // points into the copy
    EXPECT_EQ(copied->target->GetTransform().Parent(), &copy->GetTransform());
    // A reference to an object outside the copied tree is kept as it is, so the copied lid still
    // points at the original outside object.
    EXPECT_EQ(copy->GetTransform().GetChild(0)->Object().GetComponent<Probe>()->target.Get(), &outside);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfter) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& child = world.CreateObject("child", &a.GetTransform());
    Probe& probe = AddProbe(a, "a");
    AddProbe(child, "child");
    Ref<SceneObject> handle(a);
    Ref<Probe> probe_handle(probe);
    Ref<SceneObject> child_handle(child);
    // What the lookups hand out is kept past the destroy just the same.
    const auto found = world.FindByName("a");
    const auto probes = a.GetComponentsInChildren<Probe>();
    ASSERT_TRUE(found);
    ASSERT_EQ(probes.size(), 2u);
    probe.on_frame = [&](Probe& self) {
        // Destroying the parent takes the child with it, which is why both probes and all six
        // handles are checked below.
        world.Destroy(&self.Object());
        world.Destroy(&self.Object());  // twice does nothing
        Trace().push_back(self.Object().Name() + " still usable");
    };
    world.Step(0.1f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe_handle);
    EXPECT_FALSE(child_handle);
    EXPECT_FALSE(found);
    EXPECT_FALSE(probes[0]);
    EXPECT_FALSE(probes[1]);
    // Both objects finish the frame, late callbacks included, before anything is torn down. Then
    // both are disabled, and only after that are both destroyed, the parent ahead of the child
    // each time.
    EXPECT_THAT(Trace(), ElementsAre("a.create", "a.enable", "child.create", "child.enable", "a.start", "child.start",
                                     "a.frame", "a still usable", "child.frame", "a.late", "child.late", "a.disable",
                                     "child.disable", "a.destroy", "child.destroy"));
    world.Destroy(handle.Get());  // an empty handle: nothing happens
    world.Step(0.1f);
}

TEST_F(LifecycleTest, CallingThroughAnEmptyHandleThrowsAndNamesTheType) {
    Ref<Probe> empty;
    EXPECT_THROW(empty->Bump(), EmptyHandleError);
    try {
        empty->Bump();
    } catch (const EmptyHandleError& error) {
        // The message holds the type name with its namespaces, so renaming or moving Probe changes
        // this text.
        EXPECT_STREQ(error.what(), "Called through an empty handle to engine::testing::Probe");
    }
}

TEST_F(LifecycleTest, ObjectDestroyedInItsOwnCreateGetsNoEnableAndNoStart) {
    world.BeginConstruction();
    SceneObject& duplicate = world.CreateObject("hub");
    // The hook runs while EndConstruction is working, between this component's create and the
    // enable that would follow it.
    AddProbe(duplicate, "hub").on_create = [&](Probe& self) { world.Destroy(&self.Object()); };
    world.EndConstruction();
    world.Step(0.1f);
    // No disable is traced either, since the component was never enabled.
    EXPECT_THAT(Trace(), ElementsAre("hub.create", "hub.destroy"));
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    SceneObject& a = world.CreateObject("a");
    Ref<SceneObject> handle(a);
    world.Destroy(&a, 0.5f);
    world.Step(0.25f);
    EXPECT_TRUE(handle);
    world.GetTime().time_scale = 0.0f;
    // Ten frames of 0.25 s would run far past the deadline, but at scale 0 the game clock stays at
    // 0.25.
    for (int i = 0; i < 10; ++i) world.Step(0.25f);
    EXPECT_TRUE(handle);
    world.GetTime().time_scale = 1.0f;
    // This brings the clock to 0.5, and reaching the deadline is enough to destroy the object.
    world.Step(0.25f);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, MostDerivedOverrideRuns) {
    SceneObject& a = world.CreateObject("a");
    a.AddComponent<DerivedProbe>("d");
    // The override replaces the one in Probe, so no d.enable entry appears beside it.
    EXPECT_THAT(Trace(), ElementsAre("d.create", "d.derived-enable"));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    // The error is expected, so it is kept off the console; the capture still receives it.
    Log::SetConsoleEnabled(false);
    SceneObject& a = world.CreateObject("a");
    AddProbe(a, "a").on_frame = [](Probe&) { throw std::runtime_error("gimme some zombies to work with"); };
    SceneObject& b = world.CreateObject("b");
    AddProbe(b, "b");
    world.Step(0.1f);
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gimme some zombies to work with"));
    // The probe on b was added after the one that throws, so its frame entry shows that the
    // remaining components still ran.
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "b.frame"), Trace().end());
}

TEST_F(LifecycleTest, UnloadKeepsObjectsKeptAcrossLoads) {
    SceneObject& hub = world.CreateObject("hub");
    SceneObject& ui = world.CreateObject("ui", &hub.GetTransform());
    world.KeepAcrossLoads(ui);  // keeps the whole root
    SceneObject& level = world.CreateObject("level");
    Ref<SceneObject> hub_handle(hub), level_handle(level);
    world.UnloadSceneObjects();
    EXPECT_TRUE(hub_handle);
    // The handle is empty as soon as the unload returns, with no step in between.
    EXPECT_FALSE(level_handle);
    EXPECT_EQ(hub.SceneId(), -1);
}

TEST_F(LifecycleTest, LookupsSeeActiveObjectsOnly) {
    SceneObject& b = world.CreateObject("Hidden");  // made first, so a lookup meets it first
    b.SetTag("Player");
    b.SetActive(false);
    world.CreateObject("Hidden hand", &b.GetTransform()).SetTag("Player");  // active itself, not in the hierarchy
    SceneObject& a = world.CreateObject("Player");
    a.SetTag("Player");
    SceneObject& child = world.CreateObject("Hand", &a.GetTransform());
    AddProbe(child, "hand");
    SceneObject& off_child = world.CreateObject("Pocket", &a.GetTransform());
    AddProbe(off_child, "pocket");
    off_child.SetActive(false);
    EXPECT_EQ(world.FindByName("Player"), &a);
    EXPECT_EQ(world.FindByName("Hidden"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), &a);
    EXPECT_THAT(world.FindAllWithTag("Player"), ElementsAre(&a));
    EXPECT_EQ(a.GetComponentsInChildren<Probe>().size(), 1u);
    // Inactive objects are skipped unless true is passed, which adds the probe on Pocket to the
    // one on Hand.
    EXPECT_EQ(a.GetComponentsInChildren<Probe>(true).size(), 2u);
    // The search starts at the object itself, so it finds the child's own transform and not the
    // parent's.
    EXPECT_EQ(child.GetComponentInParent<Transform>(), &child.GetTransform());
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
    // Unlike the world lookups, Transform::Find also returns a child that is switched off.
    EXPECT_EQ(a.GetTransform().Find("Pocket"), &off_child.GetTransform());
}

}  // namespace
}  // namespace engine::testing
