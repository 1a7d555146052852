/*
 * Checks how scenes replace one another: a load asked for during a frame takes effect at its end,
 * saved values arrive before the first callbacks, background loads advance in slices, and failures
 * leave a known state. The fixture writes a two-scene build list and its files before the manager
 * exists. The tests then step the world and compare the shared trace, the manager's state and the
 * objects in the world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "scene_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class SceneLoadingTest : public SceneTest {
protected:
    // The place in the build list is the scene index: splash is 0, level is 1. Object C has no id,
    // so B's reference reaches it by name below its parent, as "a/C".
    SceneLoadingTest() {
        WriteBuildList({"splash", "level"});
        WriteContent("scenes/splash.json",
                     R"({"name": "splash", "objects": [{"id": "s", "name": "S", "components": [
                           {"type": "Tracer", "fields": {"label": "s"}}]}]})");
        WriteContent("scenes/level.json", R"({"name": "level", "settings": {"agent_radius": 0.4}, "objects": [
            {"id": "a", "name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 4, "tag": "Lamp",
             "components": [{"type": "Tracer", "fields": {"label": "a", "count": 1}}],
             "children": [{"name": "C", "components": [{"type": "Tracer", "fields": {"label": "c"}}]}]},
            {"id": "b", "name": "B", "components": [
             {"type": "EarlyTracer", "fields": {"label": "b", "target": {"ref": "a/C"}}}]}]})");
    }
};

TEST_F(SceneLoadingTest, LoadsAtTheEndOfTheFrameRestoresThenCreatesByPriorityThenSceneOrder) {
    LoadNow(0);
    // Saved before: the restore must be seen by OnCreate and OnEnable.
    WriteSaveFile(R"({"format": 1, "scenes": {"level": {"a": {"Tracer": {"count": 7}}}}})");
    // Taken before the load, so the test can see the reference turn empty once its object is
    // destroyed.
    Ref<SceneObject> splash(world.FindByName("S"));
    // The load is asked for from inside a callback of the scene it replaces, so it has to wait
    // until the frame's callbacks are over.
    Find<Tracer>("S").on_frame = [&](Tracer&) { Manager().LoadScene(1); };

    Trace().clear();
    world.Step(0.1f);
    // LoadNow built splash at the end of its frame, so its start falls in this one. B comes first
    // by its priority of -10 although A is earlier in the file, and A's saved 7 has replaced the 1
    // from the scene file by the time OnCreate runs.
    EXPECT_THAT(Trace(), ElementsAre("s.start", "s.frame", "s.destroy", "b.create 0", "b.enable 0", "a.create 7",
                                     "a.enable 7", "c.create 0", "c.enable 0"));
    EXPECT_FALSE(splash);
    EXPECT_EQ(Manager().ActiveSceneIndex(), 1);
    EXPECT_EQ(Manager().ActiveSceneName(), "level");
    EXPECT_EQ(world.CurrentSceneId(), 1);
    EXPECT_FLOAT_EQ(Manager().ActiveSceneSettings()["agent_radius"].get<float>(), 0.4f);
    EXPECT_DOUBLE_EQ(world.GetTime().level_load_time, world.GetTime().time);

    Trace().clear();
    world.Step(0.1f);
    // Starts wait for the frame after the build, and all three run before the first OnFrame.
    EXPECT_THAT(Trace(), ElementsAre("b.start", "a.start", "c.start", "b.frame", "a.frame", "c.frame"));

    SceneObject& a = *world.FindByName("A");
    EXPECT_EQ(a.Tag(), "Lamp");
    EXPECT_EQ(a.Layer(), 4);
    EXPECT_EQ(a.SceneId(), 1);
    EXPECT_NEAR(glm::distance(a.GetTransform().Position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(a.GetTransform().Forward(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(Find<EarlyTracer>("B").target.Get(), world.FindByName("C"));
}

TEST_F(SceneLoadingTest, AnIndexOutsideTheBuildListIsRefusedAndNothingLoads) {
    LoadNow(0);
    // The list has two scenes, so 2 is the first index past the end. The exception comes from the
    // call itself, not through a handle.
    for (int index : {2, -1}) {
        try {
            Manager().LoadSceneAsync(index);
            ADD_FAILURE() << "loaded scene " << index;
        } catch (const SceneError& error) {
            EXPECT_STREQ(error.what(),
                         ("scene index " + std::to_string(index) + " is outside the build list (0..1)").c_str());
        }
    }
    // A frame passes, so that a load queued by mistake would show.
    world.Step(0.1f);
    EXPECT_EQ(Manager().ActiveSceneIndex(), 0);
    EXPECT_FALSE(Manager().IsLoading());
    EXPECT_NE(world.FindByName("S"), nullptr);
}

// The loading screen is kept; it reads the progress every frame while the scene builds.
TEST_F(SceneLoadingTest, BackgroundLoadSpreadsOverFramesAndKeepsOnlyKeptObjects) {
    std::string objects;
    for (int i = 0; i < 10; ++i)
        objects += std::string(i ? "," : "") + R"({"id": "o)" + std::to_string(i) + R"(", "components": [
                   {"type": "Tracer", "fields": {"label": "o)" +
                   std::to_string(i) + R"("}}]})";
    WriteContent("scenes/level.json", R"({"objects": [)" + objects + "]}");
    LoadNow(0);
    SceneObject& loader = world.CreateObject("Loader");
    Tracer& screen = loader.AddComponent<Tracer>();
    screen.label = "loader";
    world.KeepAcrossLoads(loader);
    Ref<SceneObject> old(world.FindByName("S"));

    // Ten objects in slices of 3 take four frames (3, 3, 3, 1), once to build them and once to set
    // their fields; with the parse that makes at least 9 progress readings.
    Manager().objects_per_frame = 3;
    SceneLoadHandle load = Manager().LoadSceneAsync(1);
    std::vector<float> progress;
    std::vector<std::string> created_before_done;
    screen.on_frame = [&](Tracer&) { progress.push_back(load->progress); };
    // The limit of 50 frames ends a load that hangs. The trace is cleared each time, so after the
    // loop it holds just the frame that finished.
    for (int frame = 0; frame < 50 && !load->is_done; ++frame) {
        Trace().clear();
        world.Step(0.1f);
        if (!load->is_done)
            for (const auto& line : Trace())
                if (line.find(".create") != std::string::npos) created_before_done.push_back(line);
    }
    ASSERT_TRUE(load->is_done);
    EXPECT_EQ(load->error, "");
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_TRUE(created_before_done.empty());
    EXPECT_EQ(Trace().front(), "loader.frame");  // the kept object ran in the frame that finished the load
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "o9.create 0"), 1);
    // parse, 4 slices of objects, 4 slices of fields: every frame shows more progress
    ASSERT_GE(progress.size(), 9u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1], progress[i]) << "frame " << i;
    EXPECT_LT(progress.back(), 1.0f);

    EXPECT_FALSE(old);
    EXPECT_EQ(world.FindByName("S"), nullptr);
    EXPECT_EQ(world.FindByName("Loader"), &loader);
    EXPECT_EQ(world.ObjectCount(), 11u);
    EXPECT_EQ(Manager().ActiveSceneIndex(), 1);
}

TEST_F(SceneLoadingTest, AFailedLoadIsLoggedAndLeavesNoHalfBuiltScene) {
    WriteBuildList({"splash", "level", "unreadable"});
    WriteContent("scenes/unreadable.json", "{");
    // Object a is valid, so it already exists when b's text value is refused for a float field.
    WriteContent("scenes/level.json", R"({"objects": [{"id": "a", "components": [{"type": "Tracer"}]},
        {"id": "b", "components": [{"type": "Tracer", "fields": {"speed": "fast"}}]}]})");
    LoadNow(0);
    LogCapture log;

    // A file that does not parse fails before anything is unloaded.
    SceneLoadHandle unreadable = Manager().LoadSceneAsync(2);
    world.Step(0.1f);
    EXPECT_TRUE(unreadable->is_done);
    EXPECT_THAT(unreadable->error, ::testing::StartsWith("content/scenes/unreadable.json: not valid JSON: "));
    EXPECT_TRUE(
        log.ContainsPrefix(LogLevel::Error, "Scene 2 (unreadable) failed to load: content/scenes/unreadable.json"));
    EXPECT_NE(world.FindByName("S"), nullptr);
    EXPECT_EQ(Manager().ActiveSceneIndex(), 0);

    // A bad value shows only once objects exist: the partial scene goes, no callback ran.
    Trace().clear();
    Manager().LoadScene(1);
    world.Step(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Scene 1 (level) failed to load: content/scenes/level.json: object \"b\" "
                             "(b): field \"speed\": expected float, found \"fast\""));
    // S started in the step before, so there is no s.start. Object a leaves no create line,
    // although it was built before b failed.
    EXPECT_THAT(Trace(), ElementsAre("s.frame", "s.destroy"));
    EXPECT_EQ(world.ObjectCount(), 0u);
    // The old scene was already unloaded when the build failed, so none is active.
    EXPECT_EQ(Manager().ActiveSceneIndex(), -1);
    EXPECT_FALSE(Manager().IsLoading());
}

}  // namespace
}  // namespace engine::testing
