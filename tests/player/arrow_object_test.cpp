// The bow's arrows: taken from the projectile list, stuck where they land, and
// collectable from hard surfaces only.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "player/weapons/arrow_object.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::RecordingCharacterDamage;
using testing::WeaponsTest;

// Gives the pool a single arrow template in place of the fixture's own projectile list. Since the
// list then has one entry, index 4 in the last test is out of its range.
class ArrowTest : public WeaponsTest {
protected:
    ArrowTest() {
        engine::SceneObject& arrow = world_.CreateTemplate("Arrow");
        // Without gravity the arrow keeps to the line of fire, so a target straight ahead is hit
        // however far the bow is drawn.
        arrow.AddComponent<engine::Rigidbody>().settings.use_gravity = false;
        arrow.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.05f, 0.05f, 0.5f);
        arrow.AddComponent<AmmoPickup>().hasCustomCollider = true;  // its own small box, not a walk-in trigger
        arrow.AddComponent<ArrowObject>();
        pool_->projectiles = {arrow};
    }

    // Fires the bow straight ahead and returns the arrow once it has landed.
    ArrowObject& Shoot() {
        WeaponBehavior& bow = Hold(2);
        // Sets a half draw by hand instead of holding the input, so the extra damage is 30 x 0.5 =
        // 15. The half second after the shot covers the flight to a target 5 m away.
        bow.fireHoldMult = 0.5f;
        bow.fireDamageAddArrow = 30.0f;
        bow.Fire();
        Step(0.5f);
        auto arrows = world_.FindObjectsOfType<ArrowObject>();
        EXPECT_EQ(arrows.size(), 1u);
        return *arrows.front();
    }
};

TEST_F(ArrowTest, AnArrowInStoneBecomesAnAmmunitionPickup) {
    AddTarget("Wall", 5.0f, 0, "Stone");
    ArrowObject& arrow = Shoot();
    engine::SceneObject& object = arrow.Object();
    EXPECT_FALSE(arrow.flying);
    ASSERT_TRUE(arrow.AmmoPickupComponent);
    EXPECT_TRUE(arrow.AmmoPickupComponent->Enabled());
    EXPECT_EQ(arrow.AmmoPickupComponent->type, Helpers::PickupType::AMMO);
    // A collectable arrow is loose again: on layer 0, with no parent, a solid collider and a body
    // that physics moves.
    EXPECT_EQ(object.Layer(), 0);
    EXPECT_EQ(object.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(object.GetComponent<engine::BoxCollider>()->is_trigger);
    EXPECT_FALSE(object.GetComponent<engine::Rigidbody>()->is_kinematic);
    EXPECT_EQ(Weapon(2).ammo, 18);  // 20, one in the string, one fired
}

// Differs from the stone test in that the wall gets no surface tag. The arrow then stays a
// kinematic child of the wall with its pickup switched off.
TEST_F(ArrowTest, AnArrowOnAnUntaggedColliderStaysStuckAndCannotBeTaken) {
    engine::SceneObject& wall = AddTarget("Wall", 5.0f, 0);
    ArrowObject& arrow = Shoot();
    EXPECT_FALSE(arrow.flying);
    EXPECT_FALSE(arrow.AmmoPickupComponent->Enabled());
    EXPECT_EQ(arrow.Object().GetTransform().Parent(), &wall.GetTransform());
    EXPECT_TRUE(arrow.Object().GetComponent<engine::Rigidbody>()->is_kinematic);
}

TEST_F(ArrowTest, AnArrowInAnNpcDealsItsDrawnDamageAndStaysInTheBody) {
    engine::SceneObject& zombie = AddTarget("Zombie", 5.0f, 13);
    auto& npc = zombie.AddComponent<RecordingCharacterDamage>();
    ArrowObject& arrow = Shoot();
    ASSERT_EQ(npc.hits.size(), 1u);
    // The draw's 15 comes on top of the arrow's own damage, which stays unchanged in arrow.damage.
    EXPECT_FLOAT_EQ(std::get<0>(npc.hits[0]), arrow.damage + 15.0f);
    EXPECT_EQ(arrow.Object().Layer(), ArrowObject::kStuckLayer);
    EXPECT_EQ(arrow.Object().GetTransform().Parent(), &zombie.GetTransform());
    EXPECT_GT(player_->hitTime, 0.0f);

    // When the corpse goes, the arrow is released as a pickup.
    arrow.SetReadyToBePickedUp();
    EXPECT_TRUE(arrow.AmmoPickupComponent->Enabled());
    EXPECT_EQ(arrow.Object().GetTransform().Parent(), nullptr);
}

TEST_F(ArrowTest, TheBowDrawsWhileHeldAndShootsOnTheReleaseWithTheDrawsDamage) {
    engine::SceneObject& zombie = AddTarget("Zombie", 5.0f, 13);
    auto& npc = zombie.AddComponent<RecordingCharacterDamage>();
    engine::SceneObject& indicator = world_.CreateObject("Draw");
    WeaponBehavior& bow = Hold(2);
    bow.fireOnRelease = true;
    bow.maxHoldTime = 1.0f;
    bow.fireDamageAddArrow = 30.0f;
    bow.hasIndicatorFireHoleTimer = true;
    bow.indicatorFireHoleTimer = indicator.AddComponent<engine::Image>();
    input_->fireHold = true;
    // Half of the one second in maxHoldTime gives a draw of 0.5, and the indicator image fills by
    // the same amount. No arrow may exist until the release.
    Step(0.5f);
    EXPECT_NEAR(bow.fireHoldMult, 0.5f, 0.03f);
    EXPECT_NEAR(bow.indicatorFireHoleTimer->FillAmount(), bow.fireHoldMult, 1e-6f);
    EXPECT_TRUE(world_.FindObjectsOfType<ArrowObject>().empty());
    input_->fireHold = false;
    Step(0.5f);
    ASSERT_EQ(npc.hits.size(), 1u);
    // 30 x 0.5 adds 15 to a base of 50. A draw that is off by 0.03 shifts this by 0.9, which the
    // tolerance of 1 covers.
    EXPECT_NEAR(std::get<0>(npc.hits[0]), 50.0f + 15.0f, 1.0f);
    // The shot uses up the draw, so the next one starts from zero.
    EXPECT_EQ(bow.fireHoldMult, 0.0f);
}

TEST_F(ArrowTest, APoolIndexThatDoesNotExistIsNamedOnceAndFiresNothing) {
    WeaponBehavior& bow = Hold(2);
    bow.projectilePoolIndex = 4;
    // The capture spans both shots, so a second report of the same index would raise the count to
    // 2.
    engine::LogCapture log;
    bow.Fire();
    Step(0.5f);
    bow.Fire();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WeaponBehavior on 'Bow': no projectile at pool index 4"));
    EXPECT_TRUE(world_.FindObjectsOfType<ArrowObject>().empty());
}

}  // namespace
}  // namespace kestro
