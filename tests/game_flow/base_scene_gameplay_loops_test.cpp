/*
 * Runs the level driver's endless loops singly: switching zombies by distance, switching or
 * dropping pickups, and spawning random zombies. The fixture turns the driver off and fills in
 * what the loops read, then each test starts a routine and steps the world past its waits. Results
 * are read from the driver's lists and from which objects are active. Several loops act once
 * before their first wait, so some checks come straight after the start without a step.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/persistence/file_io.h"
#include "engine/scene/template.h"
#include "game_flow/base_scene_gameplay.h"
#include "level_fixture.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {
namespace {

// The driver's loops started one at a time, around a player standing at the origin.
class LoopsTest : public testing::LevelTest {
protected:
    LoopsTest() : driver_(Make<BaseSceneGameplay>("Level")) {
        driver_.SetEnabled(false);  // its own level start stays out of the way
        player_->GetTransform().SetPosition({0, 0, 0});
        // With the level start switched off, the player the distances are measured from and the
        // delay between spawn checks have to be set by hand.
        driver_._rfps = player_;
        driver_.wait_for_spawning = engine::Seconds{driver_.spawnWait};
    }
    // The registry is one shared instance, so a template left in it would still be there for the
    // next test.
    ~LoopsTest() override { engine::AssetRegistry::Instance().Clear(); }

    engine::Ref<engine::SceneObject> At(const std::string& name, const engine::Vector3& position) {
        engine::SceneObject& object = world_.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return engine::Ref<engine::SceneObject>(object);
    }
    // Three spawn points and a zombie template to copy, then the spawning loop.
    void StartSpawning(int number, int minimum) {
        // The order matters: the file has to exist, and the registry has to be emptied and pointed
        // at this test's content folder, before Get looks up "Walker". The points share z 20 and
        // stand at x 0, 10 and 20, so x alone tells which point a zombie came from.
        std::filesystem::create_directories(content_ / "templates");
        engine::WriteTextFileAtomic(content_ / "templates" / "Walker.json", R"({"name": "Walker"})");
        engine::AssetRegistry::Instance().Clear();
        engine::AssetRegistry::Instance().SetContentRoot(content_);
        driver_.randZombiesPrfbs = {engine::AssetRegistry::Instance().Get<engine::Template>("Walker")};
        for (int i = 0; i < 3; ++i)
            driver_.randSpawnPoints.emplace_back(At("Spawn" + std::to_string(i), {10.0f * i, 0, 20})->GetTransform());
        driver_.randZombieNumber = number;
        driver_.minRandomZombie = minimum;
        driver_.StartRoutine(driver_.RandomSpawning());
    }
    // A set folds zombies from the same point into one entry: four zombies over three points still
    // give three values.
    std::set<float> SpawnedAt() const {
        std::set<float> xs;
        for (const auto& zombie : driver_.randZombiesUpdated) xs.insert(zombie->GetTransform().Position().x);
        return xs;
    }

    BaseSceneGameplay& driver_;
};

TEST_F(LoopsTest, AZombieIsOnOnlyInsideTheAlertZone) {
    driver_.zombie_alert_zone = 30;
    // Exactly 30 away counts as outside and 29.9 as inside, so the comparison with the zone is
    // strict.
    const auto edge = At("At the edge", {30, 0, 0});
    const auto inside = At("Just inside", {0, 0, 29.9f});
    driver_.initialZombiesInScene = BaseSceneGameplay::Objects{edge, inside};
    driver_.zombie_alert = driver_.StartRoutine(driver_.Zombie_Alert());
    // The loop switches all its zombies off on starting, before its first wait, and only then
    // turns on the near ones.
    EXPECT_FALSE(edge->ActiveSelf());
    EXPECT_FALSE(inside->ActiveSelf());
    Step(0.35f);  // 0.2 s, then one zombie a frame
    EXPECT_FALSE(edge->ActiveSelf());
    EXPECT_TRUE(inside->ActiveSelf());
}

TEST_F(LoopsTest, NoListOfZombiesEndsTheAlertLoopWithItsMessage) {
    // This leaves no list at all, which is not the same as an empty one.
    driver_.initialZombiesInScene.reset();
    engine::LogCapture log;
    driver_.StartRoutine(driver_.Zombie_Alert());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gimme some zombies to work with"));
}

TEST_F(LoopsTest, ARestartedAlertLoopReplacesTheOldOneAndADeadZombieLeavesEveryList) {
    driver_.zombie_alert_zone = 30;
    const auto near = At("Near", {5, 0, 0});
    const auto dead = At("Dead", {6, 0, 0});
    driver_.initialZombiesInScene = BaseSceneGameplay::Objects{near, dead};
    driver_.ToggleZombieAlert(true);
    // If the second call left the first loop running, the later switch-off would stop only one of
    // them, and the other would turn the zombie on again during the last second.
    driver_.ToggleZombieAlert(true);
    // This only takes the zombie out of the lists; its object stays in the world.
    driver_.DepopulateZombies(dead.Get());
    EXPECT_EQ(driver_.initialZombiesInScene->size(), 1u);
    Step(0.5f);
    EXPECT_TRUE(near->ActiveSelf());
    driver_.ToggleZombieAlert(false);
    Step(3.1f);
    EXPECT_FALSE(near->ActiveSelf());
    Step(1.0f);
    EXPECT_FALSE(near->ActiveSelf());  // no loop left to switch it back on
    EXPECT_EQ(driver_.updatedListOfZombies.size(), 1u);
}

TEST_F(LoopsTest, TakenPickupsLeaveTheListAndTheRestFollowTheAwarenessZone) {
    driver_.player_interactable_awareness_zone = 4;
    auto pickup = [&](const char* name, float x, bool taken) {
        auto object = At(name, {x, 0, 0});
        object->SetTag("Usable");
        object->AddComponent<KestroPickup>().should_be_flushed = taken;
        return object;
    };
    // With a zone of 4, the pickup at 3 stays on and the one at 5 goes off. The taken ones at 10
    // would go off as well if the loop still handled them, so their staying on shows that they
    // left the list.
    const auto close = pickup("Close", 3, false);
    const auto taken1 = pickup("Taken 1", 10, true);
    const auto taken2 = pickup("Taken 2", 10, true);  // beside the first: both go in the same pass
    const auto far = pickup("Far", 5, false);
    world_.CreateObject("Sign").SetTag("Usable");  // usable, not a pickup
    driver_.StartRoutine(driver_.SearchForPickups());
    Step(5.1f);
    EXPECT_TRUE(close->ActiveSelf());
    EXPECT_FALSE(far->ActiveSelf());
    EXPECT_TRUE(taken1->ActiveSelf());
    EXPECT_TRUE(taken2->ActiveSelf());
    // With the flag cleared they would count as ordinary far pickups, and a loop that still knew
    // them would switch them off.
    taken1->GetComponent<KestroPickup>()->should_be_flushed = false;
    taken2->GetComponent<KestroPickup>()->should_be_flushed = false;
    Step(0.8f);
    EXPECT_TRUE(taken1->ActiveSelf());  // out of the list for good
    EXPECT_TRUE(taken2->ActiveSelf());
}

TEST_F(LoopsTest, FiveZombiesOverThreePointsSpawnThreeAndTheMinimumAddsAFourthAtOnce) {
    StartSpawning(5, 4);
    // Five over three points is one each in whole numbers, which makes three; the minimum of 4
    // then adds one more. All of this happens in the starting call, with no step.
    ASSERT_EQ(driver_.randZombiesUpdated.size(), 4u);
    EXPECT_EQ(SpawnedAt(), (std::set<float>{0, 10, 20}));
    EXPECT_EQ(driver_.updatedListOfZombies.size(), 4u);
    EXPECT_EQ(driver_.randZombiesUpdated.front()->Name(), "Walker");
    EXPECT_EQ(driver_.randZombiesUpdated.front()->GetTransform().Position().z, 20.0f);
}

TEST_F(LoopsTest, KilledRandomZombiesComeBackOneACheck) {
    StartSpawning(2, 2);
    ASSERT_EQ(driver_.randZombiesUpdated.size(), 2u);
    // The loop walks a copy, because DepopulateZombies removes entries from the list itself.
    for (const auto& zombie : BaseSceneGameplay::Objects(driver_.randZombiesUpdated)) {
        driver_.DepopulateZombies(zombie.Get());
        engine::Destroy(zombie);
    }
    // The checks come every five seconds and add at most one zombie: none at 4.9 s, one at 5.1 s,
    // two at 10.1 s.
    Step(4.9f);
    EXPECT_EQ(driver_.randZombiesUpdated.size(), 0u);
    Step(0.2f);
    EXPECT_EQ(driver_.randZombiesUpdated.size(), 1u);
    Step(5.0f);
    EXPECT_EQ(driver_.randZombiesUpdated.size(), 2u);
}

TEST_F(LoopsTest, BurnedPointsAndNoTemplatesSpawnNothing) {
    // Starting with 0 and 0 spawns nothing, so the minimum can be raised after the points are
    // burned; 10.1 s then covers two checks that want zombies but have no point to use.
    StartSpawning(0, 0);
    for (const auto& point : driver_.randSpawnPoints) driver_.BurnSpawnPoint(point.Get());
    driver_.minRandomZombie = 2;
    Step(10.1f);
    EXPECT_TRUE(driver_.randZombiesUpdated.empty());

    BaseSceneGameplay& bare = Make<BaseSceneGameplay>("Level without templates");
    bare.SetEnabled(false);
    // This driver has usable points but no templates, the opposite shortage.
    bare.randSpawnPoints = driver_.randSpawnPoints;
    bare.randZombieNumber = 2;
    bare.minRandomZombie = 1;
    bare.StartRoutine(bare.RandomSpawning());
    Step(6.0f);
    EXPECT_TRUE(bare.randZombiesUpdated.empty());
}

TEST_F(LoopsTest, EmptyEntriesInTheSceneListsAreSkippedAndAnEmptyTemplateIsReportedOnce) {
    engine::LogCapture log;
    driver_.randSpawnPoints = {engine::Ref<engine::Transform>(), At("Spawn", {4, 0, 4})->GetTransform()};
    driver_.randZombiesPrfbs = {nullptr};
    driver_.randZombieNumber = 2;
    driver_.minRandomZombie = 1;
    driver_.StartRoutine(driver_.RandomSpawning());
    // Eleven seconds spans more than one spawn check, so a report made at each check would be
    // counted more than once.
    Step(11.0f);
    EXPECT_TRUE(driver_.randZombiesUpdated.empty());
    // The empty point is dropped from the working list and the real one stays.
    EXPECT_EQ(driver_.randSpawnPointsUpdated.size(), 1u);
    int reports = 0;
    for (const auto& entry : log.Entries())
        reports += entry.text == "\"Level\": randZombiesPrfbs has an empty entry; nothing spawns from it";
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace kestro
