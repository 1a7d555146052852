// Trigger and collision callbacks delivered to components after each step.
#include <gtest/gtest.h>

#include <functional>

#include "component_scene.h"
#include "engine/physics/character_controller.h"

namespace engine {
namespace {

using test::ComponentScene;
using test::ContactLog;
using Events = std::vector<std::string>;

// A 4 m trigger zone at the origin with a log, and a player (character
// controller) with a log standing in it from the start.
class TriggerScene : public ::testing::Test, public ComponentScene {
protected:
    // Takes no step, so a test can still change layers, filters or components before the first
    // overlap is noticed.
    void SetUp() override {
        zone = &Box("zone", {0, 0, 0}, Vector3(4), true);
        zone_log = &AddLog(*zone);
        SceneObject& player_object = Object("player", {0, 0, 0});
        player = &player_object.AddComponent<CharacterController>();
        player->height = 1.8f;
        player->radius = 0.4f;
        player_log = &player_object.AddComponent<ContactLog>();
    }

    BoxCollider* zone = nullptr;
    CharacterController* player = nullptr;
    ContactLog* zone_log = nullptr;
    ContactLog* player_log = nullptr;
};

TEST_F(TriggerScene, AlreadyInsideEntersOnTheFirstStepOnBothSidesThenStays) {
    Steps(1);
    // Take empties the log, so each later check sees only the events since the one before.
    EXPECT_EQ(zone_log->Take(), Events{"enter player"});
    EXPECT_EQ(player_log->Take(), Events{"enter zone"});
    EXPECT_EQ(Physics::OverlapCount(zone->Object(), player->Object()), 1);
    Steps(2);
    EXPECT_EQ(zone_log->Take(), (Events{"stay player", "stay player"}));

    player->GetTransform().SetPosition({10, 0, 0});  // a teleport out
    Steps(1);
    EXPECT_EQ(zone_log->Take(), Events{"exit player"});
    // This log was last emptied after the first step, so it still holds both stays ahead of the
    // exit.
    EXPECT_EQ(player_log->Take(), (Events{"stay zone", "stay zone", "exit zone"}));
    EXPECT_EQ(Physics::OverlapCount(zone->Object(), player->Object()), 0);

    // Coming back counts as a new overlap and starts with an enter again.
    player->GetTransform().SetPosition({0.5f, 0, 0});  // and back in
    Steps(1);
    EXPECT_EQ(zone_log->Take(), Events{"enter player"});
}

TEST_F(TriggerScene, SwitchingOffRaisesNoExitAndSwitchingOnEntersAgain) {
    struct Case {
        const char* label;
        std::function<void(bool)> set_on;
    };
    // Each way of switching off is tried on both sides of the pair, as a component and as a whole
    // object; all four must behave alike.
    const std::vector<Case> cases = {
        {"the trigger collider", [&](bool on) { zone->SetEnabled(on); }},
        {"the trigger object", [&](bool on) { zone->Object().SetActive(on); }},
        {"the other collider", [&](bool on) { player->SetEnabled(on); }},
        {"the other object", [&](bool on) { player->Object().SetActive(on); }},
    };
    Steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops what the first step or the previous case left behind.
        zone_log->Take();
        player_log->Take();
        c.set_on(false);
        Steps(2);
        // The overlap ends silently: neither an exit nor a further stay arrives while one side is
        // off.
        EXPECT_EQ(zone_log->Take(), Events{});
        EXPECT_EQ(player_log->Take(), Events{});
        c.set_on(true);
        Steps(1);
        EXPECT_EQ(zone_log->Take(), Events{"enter player"});
        EXPECT_EQ(player_log->Take(), Events{"enter zone"});

        // Off and on again between two steps: still a fresh enter, not a stay.
        c.set_on(false);
        // The count falls at once, with no step in between, which is how the next step comes to
        // raise an enter.
        EXPECT_EQ(Physics::OverlapCount(zone->Object(), player->Object()), 0);
        c.set_on(true);
        Steps(1);
        EXPECT_EQ(zone_log->Take(), Events{"enter player"});
        EXPECT_EQ(player_log->Take(), Events{"enter zone"});
    }
}

TEST_F(TriggerScene, DisabledReceiversGetNothingWhileTheOtherSideDoes) {
    // Only the receiving component is switched off; the controller still overlaps the zone, so the
    // zone's log hears of it.
    player_log->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(player_log->Take(), Events{});
    EXPECT_EQ(zone_log->Take(), Events{"enter player"});
}

TEST_F(TriggerScene, DestroyingOneSideSendsAnExitToTheOtherOnly) {
    Steps(1);
    zone_log->Take();
    player_log->Take();
    world.Destroy(&player->Object());
    Steps(1);  // the destroy happens at the end of this frame
    // The player is still there when the step runs, so a stay comes first and the exit follows
    // when the object goes. player_log was destroyed with the player and must not be read from
    // here on.
    EXPECT_EQ(zone_log->Take(), (Events{"stay player", "exit player"}));
    Steps(1);
    EXPECT_EQ(zone_log->Take(), Events{});
}

TEST_F(TriggerScene, EachColliderOfAnObjectEntersAndTheObjectCountTracksThem) {
    // Lean has its own collider and kinematic body. Although it is a child of the player, its
    // events carry its own name and its overlaps are counted apart from the player's.
    SceneObject& lean = Object("lean", {0, 0, 0});
    lean.AddComponent<BoxCollider>().size = Vector3(0.2f);
    lean.AddComponent<Rigidbody>().is_kinematic = true;
    lean.GetTransform().SetParent(&player->GetTransform());
    Steps(1);
    EXPECT_EQ(zone_log->Take(), (Events{"enter player", "enter lean"}));
    EXPECT_EQ(Physics::OverlapCount(zone->Object(), player->Object()), 1);
    EXPECT_EQ(Physics::OverlapCount(player->Object(), zone->Object()), 1) << "either order";
    EXPECT_EQ(Physics::OverlapCount(zone->Object(), lean), 1);
}

TEST_F(TriggerScene, StaticCollidersInAStaticTriggerRaiseNothing) {
    // With the player out of the way, the crate is the only thing in the zone, and neither of them
    // has a rigid body or a controller.
    player->Object().SetActive(false);
    BoxCollider& crate = Box("crate", {1, 0, 0}, Vector3(1));
    AddLog(crate);
    Steps(2);
    EXPECT_EQ(zone_log->Take(), Events{});
    EXPECT_EQ(ComponentScene::Log(crate).Take(), Events{});
}

TEST_F(TriggerScene, ExcludedLayersAndIgnoredPairsKeepTriggersQuiet) {
    // The mask has one bit per layer, so 1 << 11 shuts out the layer the player is put on next.
    zone->exclude_layers = 1 << 11;
    player->Object().SetLayer(11);
    Steps(1);
    EXPECT_EQ(zone_log->Take(), Events{});

    // Lifts the first filter, so that the silence after the next step is due to the ignored pair
    // alone.
    zone->exclude_layers = 0;
    Physics::IgnoreCollision(*zone, *player);
    // Asked with the arguments swapped, since the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*player, *zone));
    Steps(1);
    EXPECT_EQ(zone_log->Take(), Events{});

    Physics::IgnoreCollision(*zone, *player, false);
    Steps(1);
    // The overlap was there all along but never reported, so it begins with an enter.
    EXPECT_EQ(zone_log->Take(), Events{"enter player"});
}

TEST_F(TriggerScene, NoStepsAndNoEventsAtTimeScaleZero) {
    world.GetTime().time_scale = 0.0f;
    Rigidbody& crate = Body("crate", {5, 5, 0}, Vector3(1));
    // The world is stepped five times, yet the crate must not move at all and the player in the
    // zone stays unreported.
    Steps(5);
    EXPECT_EQ(zone_log->Take(), Events{});
    EXPECT_EQ(crate.GetTransform().Position(), Vector3(5, 5, 0));
    world.GetTime().time_scale = 1.0f;
    Steps(1);
    EXPECT_EQ(zone_log->Take(), Events{"enter player"});
    EXPECT_LT(crate.GetTransform().Position().y, 5.0f);
}

// A 20 m floor on layer 9 with a log.
class FallScene : public ::testing::Test, public ComponentScene {
protected:
    void SetUp() override {
        floor = &Box("floor", {0, -0.5f, 0}, {20, 1, 20}, false, 9);
        AddLog(*floor);
    }

    BoxCollider* floor = nullptr;
};

TEST_F(FallScene, DynamicBodyLandsWithCollisionEnterOnBothSides) {
    Rigidbody& crate = Body("crate", {0, 1.0f, 0}, Vector3(1));
    // Stops at the first event, so last_collision still describes the landing. The crate has 0.5 m
    // to fall, about 0.32 s or 16 steps; the cap of 60 ends the loop if it never lands.
    for (int i = 0; i < 60 && ComponentScene::Log(crate).events.empty(); ++i) Steps(1);
    ASSERT_EQ(ComponentScene::Log(crate).Take(), Events{"collision floor"});
    EXPECT_EQ(ComponentScene::Log(*floor).Take(), Events{"collision crate"});

    const Collision& on_crate = ComponentScene::Log(crate).last_collision;
    EXPECT_EQ(on_crate.collider, floor);
    // The floor has only a collider, so the crate is told of no rigid body, while the floor is
    // told of the crate's.
    EXPECT_EQ(on_crate.rigidbody, nullptr);
    EXPECT_NEAR(on_crate.normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
    // The other side's velocity minus the receiver's own: after 0.5 m of fall the crate moves at
    // about -3.1, so 0 - (-3.1) is positive.
    EXPECT_GT(on_crate.relative_velocity.y, 0.5f) << "the floor rises towards the falling crate";
    const Collision& on_floor = ComponentScene::Log(*floor).last_collision;
    EXPECT_EQ(on_floor.rigidbody, &crate);
    // Both sides report the same contact, with the normal turned round for each receiver.
    EXPECT_NEAR(on_floor.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(on_floor.point.y, 0.0f, 0.05f);

    Steps(30);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f) << "the pose is written back";
    EXPECT_EQ(ComponentScene::Log(crate).Take(), Events{}) << "enter only once";
}

TEST_F(FallScene, FilteredCratesFallThroughTheFloor) {
    struct Case {
        const char* label;
        std::function<void(Rigidbody&)> filter;
    };
    const std::vector<Case> cases = {
        {"excluded layer", [](Rigidbody& body) { body.GetComponent<BoxCollider>()->exclude_layers = 1 << 9; }},
        {"ignored layer pair", [](Rigidbody& body) {
             body.Object().SetLayer(12);
             Physics::IgnoreLayerCollision(12, 9);
         }},
        {"ignored collider pair",
         [&](Rigidbody& body) { Physics::IgnoreCollision(*body.GetComponent<BoxCollider>(), *floor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rigidbody& crate = Body(c.label, {0, 1.0f, 0}, Vector3(1));
        c.filter(crate);
        Steps(40);
        // Forty steps are 0.8 s and about 3 m of free fall, which takes an unblocked crate from y
        // = 1 to well below -1.
        EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
        EXPECT_EQ(ComponentScene::Log(crate).Take(), Events{});
        world.Destroy(&crate.Object());
        // A layer rule is not tied to the crate that asked for it, so it is undone after each
        // round; where it was never set this changes nothing.
        Physics::IgnoreLayerCollision(12, 9, false);
    }
}

}  // namespace
}  // namespace engine
