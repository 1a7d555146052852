// The animation-event receiver: hiding the HUD cuts the far clip and bringing it back restores it;
// the level end goes through the level being played.
#include <gtest/gtest.h>

#include "engine/render/camera/camera_component.h"
#include "game_flow/base_scene_gameplay.h"
#include "level_fixture.h"
#include "levels/kestro_animation_events.h"

namespace kestro {
namespace {

// Calls the event receiver's methods directly and checks what they do to the HUD, the main camera
// and the level held by the hub. The fixture lists one HUD child as hidden in hidden mode, and its
// active state tells whether the HUD is hidden. Cameras are added by the tests that need one, so
// the others run without a main camera. CountedEnd stands in as the level and counts how often it
// is told to end.
class CountedEnd : public BaseSceneGameplay {
public:
    int ends = 0;
    void OnEndScene() override { ++ends; }
};

class AnimationEventsTest : public testing::LevelTest {
protected:
    AnimationEventsTest() {
        hidden_ = world_.CreateObject("Hidden in hidden mode", &hub_->HUD->GetTransform());
        hub_->disable_these_in_hidden_hud_mode = {hidden_};
        Building();
        events_ = &world_.CreateObject("Cutscene").AddComponent<KestroAnimationEvents>();
        Started();
    }
    // Makes the tagged camera on demand and runs a frame before handing it back, so a test can
    // choose whether the HUD is hidden before or after a main camera exists.
    engine::Camera& MainCamera(float far_clip) {
        engine::SceneObject& object = world_.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        auto& camera = object.AddComponent<engine::Camera>();
        camera.far_clip_plane = far_clip;
        Step(0.05f);
        return camera;
    }

    engine::Ref<engine::SceneObject> hidden_;
    KestroAnimationEvents* events_ = nullptr;
};

TEST_F(AnimationEventsTest, WithoutAMainCameraOnlyTheHudIsHidden) {
    events_->Enable_Hidden_HUD();
    EXPECT_FALSE(hidden_->ActiveSelf());
    // Zero marks that no far clip is stored, which is how the later call knows to leave the new
    // camera's 300 alone.
    EXPECT_FLOAT_EQ(events_->cameraFarDistanceRendering, 0.0f);
    engine::Camera& camera = MainCamera(300.0f);
    events_->Disable_Hidden_HUD();  // nothing was stored, so the far clip stays
    EXPECT_TRUE(hidden_->ActiveSelf());
    EXPECT_FLOAT_EQ(camera.far_clip_plane, 300.0f);
}

TEST_F(AnimationEventsTest, BringingTheHudBackRestoresTheFarClipFromBeforeTheFirstHide) {
    engine::Camera& camera = MainCamera(300.0f);
    events_->Enable_Hidden_HUD();
    EXPECT_FLOAT_EQ(camera.far_clip_plane, 1.0f);
    EXPECT_FLOAT_EQ(events_->cameraFarDistanceRendering, 300.0f);
    // The far clip is already 1 here. Storing it again would overwrite the 300 and leave the
    // camera cut short after the HUD returns.
    events_->Enable_Hidden_HUD();
    EXPECT_FLOAT_EQ(events_->cameraFarDistanceRendering, 300.0f);
    events_->Disable_Hidden_HUD();
    EXPECT_FLOAT_EQ(camera.far_clip_plane, 300.0f);
    // The first restore used up the stored value. If 300 were still held, the second call would
    // undo this change to 250.
    camera.far_clip_plane = 250.0f;
    events_->Disable_Hidden_HUD();
    EXPECT_FLOAT_EQ(camera.far_clip_plane, 250.0f);
}

TEST_F(AnimationEventsTest, GoToNextSceneEndsTheLevelBeingPlayed) {
    auto& driver = world_.CreateObject("Level").AddComponent<CountedEnd>();
    // The receiver finds the level through the hub, so the driver has to be registered there
    // before the event is raised.
    hub_->current_scene_gameplay = driver;
    events_->GoToNextScene();
    EXPECT_EQ(driver.ends, 1);
    EXPECT_FALSE(hidden_->ActiveSelf());
}

TEST_F(AnimationEventsTest, GoToNextSceneWithNoLevelBeingPlayedOnlyHidesTheHud) {
    hub_->current_scene_gameplay.Reset();
    events_->GoToNextScene();
    EXPECT_FALSE(hidden_->ActiveSelf());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                              "KestroAnimationEvents on 'Cutscene': GoToNextScene with no level being played"));
}

TEST_F(AnimationEventsTest, GotoMainMenuEndsTheLevelWithoutAdvancingOrSaving) {
    hub_->current_saved_game.current_level = 2;
    hub_->scene_is_being_played = true;
    events_->GotoMainMenu();
    EXPECT_FALSE(hub_->scene_is_being_played);
    // The call itself leaves a scene load pending; the active scene is checked after that load has
    // been run.
    RunLoad();
    EXPECT_EQ(ActiveScene(), 1);
    // The saved game still points at level 2 and nothing has been written, so leaving for the menu
    // does not count as finishing the level.
    EXPECT_EQ(hub_->current_saved_game.current_level, 2);
    EXPECT_EQ(SavedText(), "(none)");
}

}  // namespace
}  // namespace kestro
