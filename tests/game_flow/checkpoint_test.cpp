/*
 * Follows a checkpoint from the walk-in to the files on disk. Saving takes a second: the event is
 * raised halfway, then the scene state is written, and the progress record too if the checkpoint
 * differs from the last one recorded. A successful record write starts the indicator on the HUD.
 * The fixture builds a level with two checkpoints, and the tests tell the two kinds of write apart
 * by the scene file and by counting log messages.
 */
#include "game_flow/checkpoint.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game_flow/save_ui_indicator.h"
#include "level_fixture.h"

namespace kestro {
namespace {

using testing::LevelTest;

// The record stores this hash to know a checkpoint again, so the expected numbers are fixed here:
// a change to the formula would no longer match the hashes in existing saves.
TEST_F(LevelTest, ACheckpointsHashIsItsPositionHashPlusItsNameHash) {
    const struct {
        engine::Vector3 position;
        const char* name;
        int hash;
    } cases[] = {
        {{0, 1, 6}, "Checkpoint A", 1347780243},
        {{8, 1, -6}, "Checkpoint B", 1409086254},
        {{-0.0f, 0, 0}, "A", 372029405},  // -0 hashes as 0
        {{0, 0, 0}, "A", 372029405},
        {{1.5f, -2.25f, 1e6f}, "Checkpoint A", -1878882413},  // the sum wraps
    };
    for (const auto& c : cases) {
        const Checkpoint& checkpoint = Make<Checkpoint>(c.name, c.position);
        EXPECT_EQ(checkpoint.hash, c.hash) << c.name;
        EXPECT_EQ(checkpoint.cp_position, c.position);
    }
}

TEST_F(LevelTest, ACheckpointToWalkIntoWithoutAColliderIsNamedInTheLog) {
    engine::LogCapture log;
    StartLevel(R"({"id": "cp", "name": "Checkpoint C",
                   "components": [{"type": "Checkpoint", "fields": {"hasTrigger": true}}]})");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Checkpoint \"Checkpoint C\" has no box collider to walk into"));
}

class CheckpointTest : public LevelTest {
protected:
    CheckpointTest() {
        // Each call gives one JSON object, and the comma between them makes the two a list that
        // StartLevel can take.
        StartLevel(Walkable("a", "Checkpoint A", "[0, 1, 6]") + "," + Walkable("b", "Checkpoint B", "[8, 1, -6]"));
        foot_ = &player_->Object().AddComponent<engine::BoxCollider>();
        engine::SceneObject& ring = world_.CreateObject("SaveIndicator", &hub_->HUD->GetTransform());
        fill_ = &ring.AddComponent<engine::Image>();
        hub_->saveIndicator = ring.AddComponent<SaveUIIndicator>();
        // The indicator does nothing while the HUD is hidden, so the HUD has to be on before any
        // test saves.
        hub_->HUD->SetActive(true);
        player_->GetTransform().SetPosition({1, 1, 5});
        Step(0.05f);
    }
    // The event is static and outlives the test, so listeners registered under this hub must go
    // before the hub does.
    ~CheckpointTest() override { Checkpoint::OnSaveGame.RemoveAll(*hub_); }

    static std::string Walkable(const std::string& id, const std::string& name, const std::string& position) {
        return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "position": )" + position +
               R"(, "components": [{"type": "BoxCollider", "fields": {"is_trigger": true}},
                                   {"type": "Checkpoint", "fields": {"hasTrigger": true}}]})";
    }
    // The name must exist, since neither the object nor the component is tested for null.
    Checkpoint& Named(const std::string& name) { return *world_.FindByName(name)->GetComponent<Checkpoint>(); }
    // Counts writes of the progress record only; the scene file can be written without adding to
    // it.
    int Writes() const {
        int count = 0;
        for (const auto& entry : log_.Entries()) count += entry.text.starts_with("Game saved successfully");
        return count;
    }

    engine::LogCapture log_;
    engine::BoxCollider* foot_ = nullptr;
    engine::Image* fill_ = nullptr;
};

TEST_F(CheckpointTest, WalkingInRaisesTheEventAtHalfASecondThenSavesTheSceneAndTheRecordAtOne) {
    int raised = 0;
    Checkpoint::OnSaveGame.Add(*hub_, "count", [&] { ++raised; });
    Checkpoint& a = Named("Checkpoint A");
    a.OnTriggerEnter(*foot_);
    EXPECT_FALSE(a.GetComponent<engine::BoxCollider>()->Enabled());  // once per visit
    player_->GetTransform().SetPosition({30, 0, 30});  // the pose saved is the one at the entry

    // The steps add up to 0.45, 0.55, 0.95 and 1.05 s, so they close in on the event at 0.5 s and
    // on both writes at 1 s from either side.
    Step(0.45f);
    EXPECT_EQ(raised, 0);
    Step(0.1f);
    EXPECT_EQ(raised, 1);
    Step(0.4f);
    EXPECT_FALSE(std::filesystem::exists(data_ / "SaveFile.es3"));
    EXPECT_EQ(SavedText(), "(none)");
    Step(0.1f);
    EXPECT_TRUE(std::filesystem::exists(data_ / "SaveFile.es3"));
    const GameProgressionRecord saved = SavedRecord();
    EXPECT_EQ(saved.last_checkpoint.checkpoint_hash, a.hash);
    EXPECT_EQ(saved.last_checkpoint.position, engine::Vector3(1, 1, 5));
    EXPECT_TRUE(hub_->saveIndicator->is_saving);
}

TEST_F(CheckpointTest, AColliderNotTaggedPlayerChangesNothing) {
    // The collider belongs to the player's object, so changing that object's tag is enough to make
    // it a stranger.
    player_->Object().SetTag("Untagged");
    Checkpoint& a = Named("Checkpoint A");
    a.OnTriggerEnter(*foot_);
    Step(1.5f);
    EXPECT_TRUE(a.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(Writes(), 0);
}

TEST_F(CheckpointTest, ACheckpointDestroyedBeforeTheSecondIsOverSavesNothing) {
    Named("Checkpoint A").Save();
    // At 0.7 s the event is past but the writes are not, so destroying the checkpoint now has to
    // cancel them.
    Step(0.7f);
    engine::Destroy(&Named("Checkpoint A").Object());
    Step(1.0f);
    EXPECT_FALSE(std::filesystem::exists(data_ / "SaveFile.es3"));
    EXPECT_EQ(Writes(), 0);
}

TEST_F(CheckpointTest, EachNewCheckpointWritesTheRecordAndTheLastOneAgainDoesNot) {
    // The second visit to A counts as new because only the last checkpoint is compared, not every
    // one visited: A, B, A makes three writes.
    for (const char* name : {"Checkpoint A", "Checkpoint B", "Checkpoint A"}) {
        Named(name).Save();
        Step(1.1f);
    }
    EXPECT_EQ(Writes(), 3);
    EXPECT_EQ(SavedRecord().last_checkpoint.checkpoint_hash, Named("Checkpoint A").hash);

    // With the old file gone, finding it again shows that the repeated save did write the scene
    // state.
    std::filesystem::remove(data_ / "SaveFile.es3");
    // The fill from the earlier saves has to end first, or is_saving would still be true without
    // the repeated save having started anything.
    Step(3.0f);  // the indicator's fill runs out
    Named("Checkpoint A").Save();
    Step(1.1f);
    EXPECT_EQ(Writes(), 3);
    EXPECT_TRUE(std::filesystem::exists(data_ / "SaveFile.es3"));  // the scene state is written all the same
    EXPECT_FALSE(hub_->saveIndicator->is_saving);
}

TEST_F(CheckpointTest, AFailedWriteKeepsTheOldCheckpointShowsNothingAndIsTriedAgainThere) {
    // A folder under the file's own name makes the write fail without touching the rest of the
    // data folder.
    std::filesystem::create_directory(data_ / "savegame.json");  // no file can be written there
    Named("Checkpoint A").Save();
    Step(1.1f);
    // The record in memory takes the new checkpoint only once the write succeeds. Had it changed
    // here, the second try would count as a repeat and write nothing.
    EXPECT_EQ(hub_->current_saved_game.last_checkpoint.checkpoint_hash, -1);
    EXPECT_FALSE(hub_->saveIndicator->is_saving);

    std::filesystem::remove(data_ / "savegame.json");
    Named("Checkpoint A").Save();
    Step(1.1f);
    EXPECT_EQ(SavedRecord().last_checkpoint.checkpoint_hash, Named("Checkpoint A").hash);
    EXPECT_TRUE(hub_->saveIndicator->is_saving);
}

TEST_F(CheckpointTest, TheIndicatorFillsOnceAtATimeAndShowsAgainAfterBeingSwitchedOff) {
    SaveUIIndicator& indicator = *hub_->saveIndicator;
    indicator.ShowSaveProgressBar();
    Step(0.3f);
    const float part = fill_->FillAmount();
    EXPECT_GT(part, 0.2f);
    indicator.ShowSaveProgressBar();  // ignored while filling: no restart from 0
    EXPECT_GE(fill_->FillAmount(), part);
    Step(10.0f);
    EXPECT_GE(fill_->FillAmount(), 0.99f);
    EXPECT_FALSE(indicator.is_saving);

    indicator.ShowSaveProgressBar();
    EXPECT_TRUE(indicator.is_saving);
    hub_->HUD->SetActive(false);  // a level end hides the HUD mid-fill
    // Hiding the HUD has to clear the flag as well, because a show is ignored while it is set and
    // the indicator could then never start again.
    EXPECT_FALSE(indicator.is_saving);
    indicator.ShowSaveProgressBar();  // off: nothing to show on
    EXPECT_FALSE(indicator.is_saving);
    hub_->HUD->SetActive(true);
    indicator.ShowSaveProgressBar();
    EXPECT_TRUE(indicator.is_saving);
    EXPECT_LT(fill_->FillAmount(), 0.1f);  // from 0, one frame's step taken at once
}

}  // namespace
}  // namespace kestro
