/*
 * Checks both directions of the level snapshots. When a SaveDataEx starts, it applies its saved
 * fields to the scene: pickups, zones, spots, messages, the area ID, and the camera and fog. When
 * Checkpoint::OnSaveGame is raised, SaveDataEx and SaveDataPrison copy the live state back into
 * those fields. A snapshot has to be stepped once before the event reaches it, because it
 * subscribes as it starts. Live and saved lists are matched by index.
 */
#include "game_flow/save_data_ex.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/lights/render_settings.h"
#include "game_flow/checkpoint.h"
#include "game_flow/save_data_prison.h"
#include "level_fixture.h"
#include "levels/in_game_loading.h"
#include "levels/radio_message.h"
#include "levels/show_inventory.h"
#include "levels/zoned_puzzle_animations.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {
namespace {

class SnapshotTest : public testing::LevelTest {
protected:
    SnapshotTest() {
        engine::SceneObject& camera_object = world_.CreateObject("Main Camera");
        camera_object.SetTag("MainCamera");
        camera_ = &camera_object.AddComponent<engine::Camera>();
        // Camera and fog both begin at 300, a distance no test here saves, so a test can tell
        // whether a snapshot touched them.
        camera_->far_clip_plane = 300.0f;
        engine::RenderSettings::fog_end_distance = 300.0f;
    }
    // The fog settings are static and would otherwise carry over into the next test.
    ~SnapshotTest() override { engine::RenderSettings::Reset(); }

    // Creates an object holding one T and returns a Ref to it. The Ref tests false once its target
    // is destroyed, which is how the tests see that something was removed.
    template <class T>
    engine::Ref<T> Part(const char* name) {
        return engine::Ref<T>(world_.CreateObject(name).AddComponent<T>());
    }

    engine::Camera* camera_ = nullptr;
};

TEST_F(SnapshotTest, AtStartTheSavedStateIsAppliedAsFarAsBothListsGo) {
    SaveDataEx& snapshot = Make<SaveDataEx>("Snapshot");
    const auto kept = Part<KestroPickup>("Kept");
    const auto taken = Part<KestroPickup>("Taken");
    const auto extra = Part<KestroPickup>("Added after the save");
    snapshot.allPickupAbleObjects = {kept, taken, extra};
    // Matched by index: kept has a saved entry, taken has an empty one and is removed, and extra
    // lies past the end of the list and is left alone.
    snapshot.currentPickupAbleObjects = {kept, engine::Ref<KestroPickup>()};
    const auto zone = Part<ZonedPuzzleAnimations>("Zone");
    snapshot.allAnimZone = {Part<ZonedPuzzleAnimations>("Open zone"), zone};
    snapshot.currentAnimZone = {false, true};
    const auto spot = Part<ShowInventory>("Spot");
    snapshot.allShowInventories = {spot};
    snapshot.currentShowInventories = {true, true};  // longer than the spots
    const auto message = Part<RadioMessage>("Message");
    snapshot.allradioMessages = {message};
    // A saved true means the message is done, so it is removed at the start.
    snapshot.currentRadioMessages = {true};
    snapshot.idOfStatusArea = 2;
    snapshot.currentColor = {0.1f, 0.2f, 0.3f, 1.0f};
    snapshot.currentFar = 50.0f;
    snapshot.currentCameraClearFlags = engine::CameraClearFlags::SolidColor;
    engine::LogCapture log;
    // The snapshot starts during this step, after its fields are filled; filling them later would
    // be too late for the state to be applied.
    Step(0.1f);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Subscurbe PreprationForSave"));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(extra);  // nothing saved for it
    EXPECT_TRUE(zone->isSolved);
    EXPECT_FALSE(snapshot.allAnimZone[0]->isSolved);
    EXPECT_TRUE(spot->isSolved);
    EXPECT_FALSE(message);
    EXPECT_EQ(InGameLoading::ID, 2);
    // The one saved colour goes to two places, the camera background and the fog, just as the
    // saved far distance sets both the clip plane and the end of the fog.
    EXPECT_EQ(camera_->background_color, snapshot.currentColor);
    EXPECT_EQ(engine::RenderSettings::fog_color, snapshot.currentColor);
    EXPECT_EQ(camera_->clear_flags, engine::CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(camera_->far_clip_plane, 50.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fog_end_distance, 50.0f);
}

TEST_F(SnapshotTest, AFarDistanceBelowFiveChangesNothingAndBecomesForty) {
    const float saved[] = {3.0f, 0.0f};
    for (float far : saved) {
        // Each round adds a new pair of snapshots to the same scene, and the camera must still be
        // at 300 after the second round.
        SaveDataEx& snapshot = Make<SaveDataEx>("Snapshot");
        snapshot.currentFar = far;
        SaveDataPrison& prison = Make<SaveDataPrison>("Prison snapshot");
        prison.currentFar = far;  // never saved: a far clip of 0 would draw nothing
        Step(0.1f);
        // The replacement 40 goes into the saved field alone; camera and fog are not moved to it.
        EXPECT_FLOAT_EQ(snapshot.currentFar, 40.0f);
        EXPECT_FLOAT_EQ(prison.currentFar, 40.0f);
        EXPECT_FLOAT_EQ(camera_->far_clip_plane, 300.0f);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fog_end_distance, 300.0f);
    }
}

TEST_F(SnapshotTest, TheSaveEventCopiesTheLiveStateIntoTheSavedFields) {
    SaveDataEx& snapshot = Make<SaveDataEx>("Snapshot");
    const auto zone = Part<ZonedPuzzleAnimations>("Zone");
    const auto message = Part<RadioMessage>("Message");
    snapshot.allAnimZone = {zone, Part<ZonedPuzzleAnimations>("Other zone")};
    snapshot.allradioMessages = {message};
    SaveDataPrison& prison = Make<SaveDataPrison>("Prison snapshot");
    // This step lets both snapshots start and subscribe. The live state is changed afterwards, so
    // the new values can reach the saved fields through the event alone.
    Step(0.1f);
    zone->isSolved = true;
    message->isDone = true;
    InGameLoading::ID = 3;
    camera_->background_color = {0.5f, 0.4f, 0.3f, 1.0f};
    camera_->far_clip_plane = 80.0f;
    camera_->clear_flags = engine::CameraClearFlags::DepthOnly;
    engine::LogCapture log;
    Checkpoint::OnSaveGame.Raise();

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "run PreprationForSave"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PreprationForSave savedata prison"));
    // Each saved list is filled from its live list: the solved zone gives true and the other zone
    // false. With no spots in the scene, the list of spots comes out empty.
    EXPECT_EQ(snapshot.currentAnimZone, (std::vector<bool>{true, false}));
    EXPECT_EQ(snapshot.currentRadioMessages, (std::vector<bool>{true}));
    EXPECT_TRUE(snapshot.currentShowInventories.empty());
    EXPECT_EQ(snapshot.idOfStatusArea, 3);
    EXPECT_EQ(snapshot.currentColor, camera_->background_color);
    EXPECT_FLOAT_EQ(snapshot.currentFar, 80.0f);
    EXPECT_EQ(snapshot.currentCameraClearFlags, engine::CameraClearFlags::DepthOnly);
    EXPECT_EQ(prison.currentColor, camera_->background_color);
    EXPECT_FLOAT_EQ(prison.currentFar, 80.0f);

    engine::Destroy(&snapshot.Object());
    // Gives the destroyed snapshot time to go and unsubscribe; a handler left behind would be
    // called on a dead object at the next Raise.
    Step(0.05f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "unsubscirbe PreprationForSave"));
    log.Clear();
    Checkpoint::OnSaveGame.Raise();
    // The prison snapshot is still alive, so the check looks for the line that SaveDataEx logs
    // itself.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "run PreprationForSave"));
}

}  // namespace
}  // namespace kestro
