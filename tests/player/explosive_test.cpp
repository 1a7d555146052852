// Explosive props and the explosive arrow: what their blast reaches, and how hard.
#include <gtest/gtest.h>

#include "player/weapons/arrow_object.h"
#include "player/weapons/explosive_object.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::RecordingBreakable;
using testing::RecordingCharacterDamage;
using testing::WeaponsTest;

class ExplosiveTest : public WeaponsTest {
protected:
    // Places a half-metre box centred on the given point. The tests pass layer 13 for characters
    // and keep the default 0 for props.
    engine::SceneObject& AddBox(const std::string& name, const engine::Vector3& at, int layer = 0) {
        engine::SceneObject& box = world_.CreateObject(name);
        box.GetTransform().SetPosition(at);
        box.SetLayer(layer);
        box.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.5f);
        return box;
    }
};

// The damage falls in a straight line from the centre to nothing at the radius: 100 x (1 - 1/5) =
// 80 for the near zombie and 100 x (1 - 4/5) = 20 for the far one. The one at z 12 is 8 m away and
// gets no hit.
TEST_F(ExplosiveTest, ShootingABarrelEmptyBlowsItUpAndTheBlastFallsOffWithDistance) {
    engine::SceneObject& barrel = AddTarget("Barrel", 4.0f, 0, "Metal");
    auto& explosive = barrel.AddComponent<ExplosiveObject>();
    explosive.hitPoints = 30.0f;
    explosive.radius = 5.0f;
    explosive.damage = 100.0f;
    auto& near_npc = AddBox("Near zombie", {0.0f, 1.6f, 5.0f}, 13).AddComponent<RecordingCharacterDamage>();
    auto& far_npc = AddBox("Far zombie", {0.0f, 1.6f, 8.0f}, 13).AddComponent<RecordingCharacterDamage>();
    auto& out_of_reach = AddBox("Outside", {0.0f, 1.6f, 12.0f}, 13).AddComponent<RecordingCharacterDamage>();
    auto& crate = AddBox("Crate", {1.0f, 1.6f, 4.0f}).AddComponent<RecordingBreakable>();
    auto& body = AddBox("Loose box", {-2.0f, 1.6f, 4.0f}).AddComponent<engine::Rigidbody>();
    body.settings.use_gravity = false;
    world_.Step(0.02f);

    WeaponBehavior& colt = Hold(3);
    // Two shots of 20 against 30 hit points leave 10 and then -10, so the second one sets off the
    // barrel.
    colt.damage = 20.0f;
    colt.Fire();
    EXPECT_FALSE(explosive.exploded);  // 10 left
    // Fire is called directly, so no input lets go of the trigger here. Clearing semiState and
    // waiting 0.4 s lets the second shot go off.
    colt.semiState = false;
    Step(0.4f);
    colt.Fire();
    ASSERT_TRUE(explosive.exploded);
    // The barrel is gone after this step, so its explosive component must not be read below this
    // line.
    world_.Step(0.02f);
    EXPECT_FALSE(world_.FindByName("Barrel"));

    ASSERT_EQ(near_npc.hits.size(), 1u);
    ASSERT_EQ(far_npc.hits.size(), 1u);
    EXPECT_NEAR(std::get<0>(near_npc.hits[0]), 80.0f, 1.0f);  // 1 m of 5
    EXPECT_NEAR(std::get<0>(far_npc.hits[0]), 20.0f, 1.0f);   // 4 m of 5
    EXPECT_TRUE(std::get<1>(near_npc.hits[0]));                // the player's blast
    EXPECT_TRUE(out_of_reach.hits.empty());
    ASSERT_EQ(crate.hits.size(), 1u);
    // The box stands 2 m to the negative x side of the barrel, so a push away from the blast gives
    // it a negative x speed.
    EXPECT_LT(body.Velocity().x, -1.0f);  // pushed away
    EXPECT_GT(player_->hitTime, 0.0f);
}

TEST_F(ExplosiveTest, ABlastSetsOffTheNextBarrelAndHurtsThePlayerInReach) {
    auto& first = AddBox("First", {0.0f, 1.0f, 3.0f}).AddComponent<ExplosiveObject>();
    auto& second = AddBox("Second", {0.0f, 1.0f, 6.0f}).AddComponent<ExplosiveObject>();
    first.radius = second.radius = 4.0f;
    first.damage = second.damage = 200.0f;  // 50 at the second, 3 m away, is more than its health
    // Gives the player a collider for the blast to reach.
    player_->Object().AddComponent<engine::CapsuleCollider>();
    world_.Step(0.02f);
    first.Detonate();
    // No world step lies between the call and this check, so the second barrel has to go off
    // within the first one's Detonate.
    EXPECT_TRUE(second.exploded);
    EXPECT_LT(player_->hitPoints, 100.0f);  // 3 m from the first
    first.Detonate();                         // only once
}

// The template carries both the explosive and the arrow component. After landing no arrow may be
// left in the world, so nothing remains to collect.
TEST_F(ExplosiveTest, AnExplosiveArrowBlowsUpWhereItLandsAndLeavesNoPickup) {
    engine::SceneObject& arrow = world_.CreateTemplate("Explosive arrow");
    arrow.AddComponent<engine::Rigidbody>().settings.use_gravity = false;
    arrow.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.05f, 0.05f, 0.5f);
    arrow.AddComponent<ExplosiveObject>().radius = 3.0f;
    arrow.AddComponent<ArrowObject>();
    pool_->projectiles = {arrow};
    AddTarget("Wall", 8.0f, 0, "Stone");
    // Stands 1 m to the side of the line of fire and 1 m in front of the wall. The arrow flies
    // past it, so its single hit comes from the blast, whose radius is 3 m.
    auto& npc = AddBox("Zombie", {1.0f, 1.6f, 7.0f}, 13).AddComponent<RecordingCharacterDamage>();
    world_.Step(0.02f);
    Hold(2).Fire();
    Step(0.6f);
    EXPECT_TRUE(world_.FindObjectsOfType<ArrowObject>().empty());
    EXPECT_EQ(npc.hits.size(), 1u);
}

}  // namespace
}  // namespace kestro
