// Scene steps against a real scene manager on the session fixture content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "script_world.h"

#include "engine/scene/scene_manager.h"

namespace app {
namespace {

// The script world with a scene manager reading the fixture folder; without that service
// check-scene can only fail.
class SceneSteps : public testing::ScriptSteps {
protected:
    engine::SceneManager& scenes =
        world.AddService(std::make_unique<engine::SceneManager>(world, KESTRO_SESSION_FIXTURE_DIR, "scene_state.json"));
};

TEST_F(SceneSteps, LoadsScenesByBuildIndexAndNamesBadOnes) {
    EXPECT_EQ(Run("load-scene 1\ncheck-scene 1\ncheck Crate.position == [1, 0, 0]"), "");
    EXPECT_EQ(world.GetTime().frame_count, 1u) << "the load is in place after the frame it was asked in";
    EXPECT_THAT(Run("check-scene 0"), ::testing::EndsWith("expected scene 0, found scene 1"));
    // The fixture's build list has two scenes, 0 and 1, so index 5 is refused with the valid range
    // in the message.
    EXPECT_THAT(Run("load-scene 5"),
                ::testing::EndsWith("load-scene 5: scene index 5 is outside the build list (0..1)"));
}

TEST_F(SceneSteps, ExpectQuitWaitsForTheGameToQuit) {
    // Nothing has asked to quit yet, so this wait runs out. After Quit the same step passes.
    EXPECT_THAT(Run("expect-quit timeout 0.5"), ::testing::EndsWith("the game did not quit within 0.5 s"));
    scenes.Quit();
    EXPECT_EQ(Run("expect-quit"), "");
}

}  // namespace
}  // namespace app

