// What a shot shows: the weapon's flash, shell and kick, the tracer and the mark it leaves.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "player/weapons/ironsights.h"
#include "player/weapons/weapon_view_model.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::WeaponsTest;

// Gives the Colt a view model and the effects a mark to copy, so that a shot leaves things in the
// world that can be counted. Shells and Marks look for the names given to the two templates here,
// so a renamed template must be renamed there too.
class WeaponViewTest : public WeaponsTest {
protected:
    WeaponViewTest() {
        engine::SceneObject& colt = Weapon(3).Object();
        flash_ = &world_.CreateObject("Muzzle flash", &colt.GetTransform());
        // Starts hidden, so finding it active after Fire proves that the shot switched it on.
        flash_->SetActive(false);
        engine::SceneObject& shell = world_.CreateTemplate("Shell");
        // Shells searches by Rigidbody, so without this body a thrown shell would not be counted.
        shell.AddComponent<engine::Rigidbody>();
        shell.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.01f);
        model_ = &colt.AddComponent<WeaponViewModel>();
        model_->muzzleFlash = *flash_;
        model_->shell = shell;
        model_->shellEjectPosition = colt.GetTransform();
        model_->IronsightsComponent = *ironsights_;
        Weapon(3).viewModel = *model_;
        effects_->bulletMark = world_.CreateTemplate("Bullet mark");
    }

    // The tests expect 1 after a shot and 0 once the shell is gone, so the count relies on the
    // template itself not turning up in the search.
    size_t Shells() {
        size_t count = 0;
        for (const auto& body : world_.FindObjectsOfType<engine::Rigidbody>())
            if (body->Object().Name() == "Shell") ++count;
        return count;
    }

    // Searches by Transform because the mark template is given no other component to look for. The
    // pointers are good only as long as the world keeps the marks.
    std::vector<engine::SceneObject*> Marks() {
        std::vector<engine::SceneObject*> marks;
        for (const auto& transform : world_.FindObjectsOfType<engine::Transform>())
            if (transform->Object().Name() == "Bullet mark") marks.push_back(&transform->Object());
        return marks;
    }

    engine::SceneObject* flash_ = nullptr;
    WeaponViewModel* model_ = nullptr;
};

TEST_F(WeaponViewTest, AShotFlashesBrieflyThrowsAShellAndKicksTheWeapon) {
    Hold(3).Fire();
    EXPECT_TRUE(flash_->ActiveSelf());
    EXPECT_EQ(Shells(), 1u);
    EXPECT_LT(ironsights_->kickOffset.z, 0.0f);
    EXPECT_GT(ironsights_->kickPitch, 0.0f);
    Step(0.1f);
    EXPECT_FALSE(flash_->ActiveSelf());
    Step(0.5f);
    EXPECT_NEAR(ironsights_->kickPitch, 0.0f, 0.05f);  // the kick settles
    // Together with the steps above this makes 3.6 s since the shot, by which time the shell must
    // have been removed.
    Step(3.0f);
    EXPECT_EQ(Shells(), 0u);  // spent shells do not pile up

    // Seen from behind the player, a shot shows no flash of the first-person weapon.
    Look().thirdPerson = true;
    Hold(3).Fire();
    EXPECT_FALSE(flash_->ActiveSelf());
    // The shell is thrown in this view as well; the count is 1 because the first one had already
    // gone.
    EXPECT_EQ(Shells(), 1u);
}

TEST_F(WeaponViewTest, TheBowsArrowComesBackAsItIsDrawn) {
    engine::SceneObject& bow = Weapon(2).Object();
    engine::SceneObject& arrow = world_.CreateObject("Nocked arrow", &bow.GetTransform());
    // This is the rest position. Half a draw over a distance of 0.1 pulls the arrow back by 0.05,
    // so z goes from 0.3 to 0.25.
    arrow.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.3f});
    auto& model = bow.AddComponent<WeaponViewModel>();
    model.drawnPart = arrow.GetTransform();
    model.drawDistance = 0.1f;
    WeaponBehavior& held = Hold(2);
    held.fireHoldMult = 0.5f;
    Step(0.02f);
    EXPECT_NEAR(arrow.GetTransform().LocalPosition().z, 0.25f, 1e-4f);
    // Coming back to exactly 0.3 shows that the pull is measured from the rest position and does
    // not add up from frame to frame.
    held.fireHoldMult = 0.0f;
    Step(0.02f);
    EXPECT_NEAR(arrow.GetTransform().LocalPosition().z, 0.3f, 1e-4f);
}

TEST_F(WeaponViewTest, ShotsLeaveMarksButNotOnWhatTakesNoneAndNotByBlows) {
    // Stone is listed both as a shot and as a blow, so only the blow can explain the missing mark.
    const struct {
        const char* tag;
        bool melee;
        bool marked;
    } cases[] = {
        {"Stone", false, true},    {"Untagged", false, true}, {"Stone", true, false},  {"PickUp", false, false},
        {"NoHitMark", false, false}, {"Water", false, false}, {"Flesh", false, false},
    };
    for (const auto& c : cases) {
        engine::SceneObject& wall = AddTarget("Wall", 3.0f, 0, c.tag);
        const auto collider = wall.GetComponent<engine::Collider>();
        // Marks of earlier cases may still be in the world, so the test checks the change in their
        // number and not the total.
        const size_t before = Marks().size();
        // The hit is handed in directly: 2.75 is the near face of a wall at 3 that is 0.5 deep,
        // and the last vector points from the wall back toward the camera.
        effects_->ImpactEffects(collider, {0.0f, 1.6f, 2.75f}, false, c.melee, {0.0f, 0.0f, -1.0f});
        EXPECT_EQ(Marks().size(), before + (c.marked ? 1u : 0u)) << c.tag << " " << c.melee;
        world_.Destroy(&wall);
        world_.Step(0.02f);
    }
}

TEST_F(WeaponViewTest, TheOldestMarkMovesToTheNewestHitAndMarksRideOnWhatMoves) {
    effects_->maxBulletMarks = 2;
    engine::SceneObject& wall = AddTarget("Wall", 3.0f, 0, "Stone");
    const auto collider = wall.GetComponent<engine::Collider>();
    // Three hits against a limit of two: the marks at -0.5 and 0 use it up, the third hit takes
    // over the first mark, and 0 and 0.5 remain.
    for (const float x : {-0.5f, 0.0f, 0.5f})
        effects_->ImpactEffects(collider, {x, 1.6f, 2.75f}, false, false, {0.0f, 0.0f, -1.0f});
    const auto marks = Marks();
    EXPECT_EQ(marks.size(), 2u);
    // The test does not rely on the order of the marks: one of them must be at 0.5 and none at
    // -0.5.
    bool newest_shown = false, oldest_gone = true;
    for (engine::SceneObject* mark : marks) {
        const engine::Vector3 at = mark->GetTransform().Position();
        EXPECT_NEAR(at.z, 2.75f - 0.004f, 1e-4f);  // just off the surface, toward the shot
        newest_shown |= std::abs(at.x - 0.5f) < 1e-4f;
        oldest_gone &= std::abs(at.x + 0.5f) > 1e-4f;
    }
    EXPECT_TRUE(newest_shown);
    EXPECT_TRUE(oldest_gone);

    // The wall stands between the camera and this crate, which does not matter because
    // ImpactEffects is given the collider and the point. The Rigidbody makes the crate something
    // that can move, so its mark has to become a child of it.
    engine::SceneObject& crate = AddTarget("Crate", 5.0f, 0, "Wood");
    crate.AddComponent<engine::Rigidbody>();
    effects_->ImpactEffects(crate.GetComponent<engine::Collider>(), {0.0f, 1.6f, 4.75f}, false, false,
                            {0.0f, 0.0f, -1.0f});
    ASSERT_EQ(crate.GetTransform().ChildCount(), 1);
    EXPECT_EQ(crate.GetTransform().GetChild(0)->Object().Name(), "Bullet mark");
}

TEST_F(WeaponViewTest, TracersShowForNpcShotsAndThePlayersOnlyInTheThirdPersonView) {
    engine::SceneObject& tracer = world_.CreateObject("Tracer");
    engine::SceneObject& bubbles = world_.CreateObject("Bubbles");
    // Both objects start at the origin, so a position of zero means that the effect was not used.
    effects_->npcTracerParticles = tracer;
    effects_->bubbleParticles = bubbles;
    const engine::Vector3 start{0.0f, 1.0f, 0.0f}, along{1.0f, 0.0f, 0.0f};
    const auto where = [](engine::SceneObject& o) { return o.GetTransform().Position(); };

    effects_->BulletTracers(along, start, 2.0f, 1.0f, true);  // the player's own shot, first person
    EXPECT_EQ(where(tracer), engine::Vector3(0.0f));
    effects_->BulletTracers(along, start, 2.0f, 1.0f, false);  // an NPC's
    // The third argument is the distance ahead of the start: start + 2 * along = (2, 1, 0).
    EXPECT_EQ(where(tracer), engine::Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_NEAR(glm::dot(tracer.GetTransform().Forward(), along), 1.0f, 1e-4f);
    Look().thirdPerson = true;
    // A distance of 3 instead of 2 makes this tracer's place differ from the one the NPC's shot
    // left behind.
    effects_->BulletTracers(along, start, 3.0f, 1.0f, true);
    EXPECT_EQ(where(tracer), engine::Vector3(3.0f, 1.0f, 0.0f));
    // Under water the shot leaves bubbles behind its start instead.
    Walker().holdingBreath = true;
    // The fourth argument is the distance behind the start: start - 1 * along = (-1, 1, 0).
    effects_->BulletTracers(along, start, 3.0f, 1.0f, true);
    EXPECT_EQ(where(bubbles), engine::Vector3(-1.0f, 1.0f, 0.0f));
    EXPECT_EQ(where(tracer), engine::Vector3(3.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace kestro
