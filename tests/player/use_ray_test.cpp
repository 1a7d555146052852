// The use ray: what a tap of "Use" uses, and when.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/ai.h"
#include "engine/ui/image.h"
#include "player/inventory/puzzle_item.h"
#include "player/pickup_night_vision.h"
#include "levels/puzzle_system.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::WeaponsTest;

// Stands in for a real usable: Action writes the name of the object it sits on into a list owned
// by the test. The pointer starts null and Action writes through it, so calls must be set before
// the first tap, as AddUsable does.
class RecordingUsable : public PuzzleSystem {
public:
    void Action() override { calls->push_back("Action " + Object().Name()); }
    std::vector<std::string>* calls = nullptr;
};

// Writes into the same list as RecordingUsable, so the order of the entries shows which of the two
// calls came first.
class RecordingItem : public PuzzleItem {
public:
    void AddToInventory() override { calls->push_back("AddToInventory " + Object().Name()); }
    std::vector<std::string>* calls = nullptr;
};

class UseRayTest : public WeaponsTest {
protected:
    UseRayTest() {
        Hold(0);
        AddUsable("Box", {0.0f, 1.6f, 1.5f});
        AddUsable("Other", {1.5f, 1.6f, 0.0f});
    }

    engine::SceneObject& AddUsable(const std::string& name, const engine::Vector3& position) {
        engine::SceneObject& usable = world_.CreateObject(name);
        usable.GetTransform().SetPosition(position);
        usable.SetTag("Usable");
        usable.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.5f);
        usable.AddComponent<RecordingUsable>().calls = &calls_;
        world_.Step(0.02f);
        return usable;
    }

    // Holds "Use" for the given seconds, then releases it.
    void Tap(float seconds) {
        input_->useHold = true;
        Step(seconds);
        // No frame runs after this, so the release is noticed only when the test steps again. Each
        // test that calls Tap therefore steps before it checks the result.
        input_->useHold = false;
    }

    float Now() { return static_cast<float>(world_.GetTime().time); }

    void TurnRight() { weapons_->mainCamTransform->SetEulerAngles({0.0f, 90.0f, 0.0f}); }

    std::vector<std::string> calls_;
};

TEST_F(UseRayTest, ATapUsesWhatItBeganOnOnTheFrameAfterTheRelease) {
    const struct {
        const char* name;
        float hold;
        bool turn_before_release;
        std::vector<std::string> used;
    } cases[] = {
        {"a 0.3 s tap", 0.3f, false, {"Action Box"}},
        {"a 0.5 s hold", 0.5f, false, {}},
        {"turned to another usable", 0.3f, true, {}},
    };
    for (const auto& c : cases) {
        // Undoes a turn made by an earlier case and gives the ray 0.1 s to settle, so that every
        // tap begins on Box.
        weapons_->mainCamTransform->SetEulerAngles({0.0f, 0.0f, 0.0f});
        Step(0.1f);
        calls_.clear();
        input_->useHold = true;
        // Keeps the last held frame for after the turn: 0.3 s is 14 frames here and 1 below, so in
        // the turning case the view leaves Box while "Use" is still down.
        Step(c.hold - 0.02f);
        if (c.turn_before_release) TurnRight();
        Step(0.02f);
        input_->useHold = false;
        // Exactly one frame, the one that sees the release. The 0.5 s further down covers the
        // frame that uses the object and would also let an unwanted second use show up in the
        // list.
        world_.Step(0.02f);
        EXPECT_TRUE(calls_.empty()) << c.name << ": the release frame itself uses nothing";
        Step(0.5f);
        EXPECT_EQ(calls_, c.used) << c.name;
    }
}

TEST_F(UseRayTest, AnUntaggedColliderShowsTheNormalReticleAndIsNeverUsed) {
    engine::Ref<engine::SceneObject> box = world_.FindByName("Box");
    box->SetTag("Untagged");
    Step(0.1f);
    EXPECT_FALSE(player_->crosshairTextureState);
    Tap(0.2f);
    Step(0.2f);
    EXPECT_TRUE(calls_.empty());

    // Only the tag changes between the two halves, so the reticle turning on shows that the
    // collider was within reach all along.
    box->SetTag("Usable");
    Step(0.1f);
    EXPECT_TRUE(player_->crosshairTextureState);
}

TEST_F(UseRayTest, TheRayIsOffWhileTheWeaponReloads) {
    // Weapon 0 is the one the constructor selected. Box stays straight ahead, so the flag is the
    // only thing that can keep this tap from using it.
    Weapon(0).reloading = true;
    Tap(0.2f);
    Step(0.2f);
    EXPECT_TRUE(calls_.empty());
}

// canRun and a forward inputY turn the ray off only together; the walking and standing cases each
// have one of them and still use Box. A use also sets cancelSprint, so that flag is expected to
// follow the same column.
TEST_F(UseRayTest, TheRayIsOffWhileHoldingAnObjectRunningAndJustAfterASprint) {
    const struct {
        const char* name;
        std::function<void(FPSRigidBodyWalker&)> set;
        bool used;
    } cases[] = {
        {"walking", [](FPSRigidBodyWalker& w) { w.inputY = 1.0f; }, true},
        {"holding an object", [](FPSRigidBodyWalker& w) { w.holdingObject = true; }, false},
        {"running forward", [](FPSRigidBodyWalker& w) { w.canRun = true, w.inputY = 1.0f; }, false},
        {"sprint held but standing", [](FPSRigidBodyWalker& w) { w.canRun = true; }, true},
        // The sprint ends as "Use" goes down: the ray stays off for as long as a tap may last.
        {"just after a sprint", [this](FPSRigidBodyWalker& w) { w.sprintStopTime = Now() + 0.03f; }, false},
    };
    for (const auto& c : cases) {
        FPSRigidBodyWalker& walker = Walker();
        // All cases share one walker, so each starts from a neutral state. A stop time of -8 is
        // too long ago to count as a recent sprint.
        walker.holdingObject = walker.canRun = walker.cancelSprint = false;
        walker.inputY = 0.0f;
        walker.sprintStopTime = -8.0f;
        c.set(walker);
        calls_.clear();
        Tap(0.2f);
        Step(0.1f);
        EXPECT_EQ(calls_.size(), c.used ? 1u : 0u) << c.name;
        EXPECT_EQ(walker.cancelSprint, c.used) << c.name;
    }
}

TEST_F(UseRayTest, AMeleeWeaponCanStabAnNpcFromBehindWhileItLives) {
    Weapon(1).meleeSwingDelay = 0.25f;
    Hold(1);
    engine::SceneObject& body = AddTarget("Zombie", 1.5f, 13);
    // The leg's near face is at 1.2 - 0.25 = 0.95 and the body's at 1.25, so the ray meets the leg
    // first and has to find the AI through LocationDamage.
    engine::SceneObject& part = AddTarget("Leg", 1.2f, 13);
    part.GetTransform().SetParent(&body.GetTransform());
    auto& brain = body.AddComponent<AI>();
    brain.factionNum = 2;
    auto& health = body.AddComponent<CharacterDamage>();
    brain.CharacterDamageComponent = health;
    part.AddComponent<LocationDamage>().AIComponent = brain;
    brain.playerIsBehind = true;
    Step(0.04f);
    EXPECT_TRUE(player_->canBackstab);  // through the body part to its brain
    EXPECT_EQ(player_->AIComponent.Get(), &brain);
    brain.playerIsBehind = false;
    Step(0.04f);
    EXPECT_FALSE(player_->canBackstab);
    // Behind again, so that zero hit points are the only reason left for the backstab to be off.
    // The hit points are restored below for the same reason before the gun is tried.
    brain.playerIsBehind = true;
    health.hitPoints = 0.0f;
    Step(0.04f);
    EXPECT_FALSE(player_->canBackstab);
    health.hitPoints = 100.0f;
    Hold(3);  // a gun cannot
    Step(0.04f);
    EXPECT_FALSE(player_->canBackstab);
}

TEST_F(UseRayTest, UseCommandsAnAllyAndSendsFollowersWhereThePlayerPoints) {
    // The ally's near face at 0.95 covers Box at 1.25, so "Use" falls on the ally.
    engine::SceneObject& npc = AddTarget("Ally", 1.2f, 13);
    auto& ally = npc.AddComponent<AI>();
    ally.followOnUse = true;
    input_->useHold = true;
    Step(0.1f);
    input_->useHold = false;
    Step(0.1f);
    EXPECT_TRUE(ally.followPlayer);  // commanded on the press, once
    EXPECT_TRUE(player_->crosshairTextureState);
    ally.factionNum = 2;
    Tap(0.1f);
    Step(0.6f);
    EXPECT_TRUE(ally.followPlayer);  // a hostile one is not commanded
    EXPECT_FALSE(player_->crosshairTextureState);
    ally.factionNum = 1;
    npc.GetComponent<engine::Collider>()->SetEnabled(false);  // out of the way, still following
    // With the ally's collider off, Box would be the next thing in reach and would take the tap.
    world_.Destroy(world_.FindByName("Box").Get());
    Step(0.04f);

    // Nothing in reach: the long ray finds the ground far ahead.
    Tap(0.1f);  // no register in this level: nothing happens
    Step(0.1f);
    auto& registry = world_.CreateObject("Registry").AddComponent<NPCRegistry>();
    registry.Npcs = {ally};
    player_->NPCRegistryComponent = registry;
    AddTarget("Ground", 30.0f, 10);
    // The tap without a register starts no wait: this press comes about 0.22 s after it and is
    // still obeyed. The order goes to the near face of the ground box, 30 - 0.25 = 29.75.
    Tap(0.1f);
    Step(0.1f);
    EXPECT_FALSE(ally.followPlayer);
    EXPECT_TRUE(ally.orderedMove);
    EXPECT_NEAR(ally.startPosition.z, 29.75f, 1e-3f);
    // A marker value: a tap that was obeyed would overwrite it with the ground point.
    ally.startPosition = engine::Vector3(0.0f);
    Tap(0.1f);  // again within half a second: nobody moves
    Step(0.1f);
    EXPECT_EQ(ally.startPosition, engine::Vector3(0.0f));
    Step(0.5f);
    Tap(0.1f);
    Step(0.1f);
    EXPECT_NEAR(ally.startPosition.z, 29.75f, 1e-3f);
}

TEST_F(UseRayTest, TheUsableActsBeforeItsItemGoesToTheInventory) {
    engine::SceneObject& box = *world_.FindByName("Box");
    box.AddComponent<RecordingItem>().calls = &calls_;
    Tap(0.2f);
    Step(0.1f);
    // Comparing the whole list checks the order and also fails on a repeated call.
    EXPECT_EQ(calls_, (std::vector<std::string>{"Action Box", "AddToInventory Box"}));
}

TEST_F(UseRayTest, UsedNightVisionLeavesAndShowsItsPictureOnTheHud) {
    engine::SceneObject& prompt = world_.CreateObject("Prompt");
    // The picture hangs under an inactive prompt, so the pickup must set the sprite and also
    // switch the parent on.
    hub_->itemIndicatorButton = world_.CreateObject("Picture", &prompt.GetTransform()).AddComponent<engine::Image>();
    prompt.SetActive(false);
    engine::SceneObject& goggles = world_.CreateObject("Night vision");
    // The near face is at 1.0 - 0.15 = 0.85, in front of Box, so the tap reaches the goggles.
    goggles.GetTransform().SetPosition({0.0f, 1.6f, 1.0f});
    goggles.SetTag("Usable");
    goggles.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.3f);
    engine::SceneObject& sign = world_.CreateObject("Sign");
    auto& pickup = goggles.AddComponent<PickupNightVision>();
    pickup.sign = sign;
    // An empty asset is enough, since the check at the end compares only the pointer.
    pickup.itemIndicatorImage = std::make_shared<engine::Asset>();
    Step(0.1f);
    Tap(0.2f);
    Step(0.1f);
    // The goggles are switched off and not destroyed, so they and their pickup can still be read
    // here.
    EXPECT_FALSE(goggles.ActiveSelf());
    EXPECT_EQ(goggles.Tag(), "Untagged");
    EXPECT_FALSE(sign.ActiveSelf());
    EXPECT_TRUE(prompt.ActiveSelf());
    EXPECT_EQ(hub_->itemIndicatorButton->sprite, pickup.itemIndicatorImage);
}

}  // namespace
}  // namespace kestro
