// The reticle's strength, when it shows and its colours; the weapon root's aim, sway and bob.
#include <functional>

#include <gtest/gtest.h>

#include "engine/render/camera/camera_component.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/ui/image.h"
#include "player/weapons/ironsights.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::WeaponsTest;

TEST(ReticleAlpha, FollowsTheAimingModes) {
    // Starts from the default modes and applies one change, so a case names just what differs from
    // the plain reticle.
    const auto modes = [](std::function<void(ReticleModes&)> set) {
        ReticleModes m;
        set(m);
        return m;
    };
    // Covers the order of the rules. Dead-zone zooming alone hides the reticle, but the
    // third-person view or a leading sway brings back 0.25, and being zoomed raises it to 0.5.
    const struct {
        const char* name;
        ReticleModes modes;
        float alpha;
    } cases[] = {
        {"plain", modes([](ReticleModes&) {}), 0.25f},
        {"off", modes([](ReticleModes& m) { m.crosshairEnabled = false; }), 0.0f},
        {"weapon shows none", modes([](ReticleModes& m) { m.showAimingCrosshair = false; }), 0.0f},
        {"dead-zone looking", modes([](ReticleModes& m) { m.deadzoneLooking = true; }), 0.5f},
        {"dead-zone zooming", modes([](ReticleModes& m) { m.deadzoneZooming = true; }), 0.0f},
        {"dead-zone zooming, third person", modes([](ReticleModes& m) { m.deadzoneZooming = m.thirdPerson = true; }), 0.25f},
        {"dead-zone zooming, zoomed", modes([](ReticleModes& m) { m.deadzoneZooming = m.zoomed = true; }), 0.5f},
        {"dead-zone zooming, sway leading", modes([](ReticleModes& m) { m.deadzoneZooming = m.swayLeadingMode = true; }),
         0.25f},
    };
    // Exact comparison works because 0, 0.25 and 0.5 have exact float values.
    for (const auto& c : cases) EXPECT_EQ(ReticleAlpha(c.modes), c.alpha) << c.name;
}

class ReticleTest : public WeaponsTest {
protected:
    // The two colours differ in every channel but green, so a test can tell which one was applied.
    ReticleTest() {
        engine::SceneObject& reticle = world_.CreateObject("Reticle");
        image_ = &reticle.AddComponent<engine::Image>();
        player_->CrosshairGuiObjInstance = reticle;
        player_->reticleColor = {1.0f, 1.0f, 1.0f, 0.25f};
        player_->pickupReticleColor = {0.2f, 1.0f, 0.2f, 0.5f};
    }
    engine::Image* image_ = nullptr;
};

TEST_F(ReticleTest, TheReticleHidesWhileReloadingOrAimingAndReturnsAMomentAfterTheAim) {
    WeaponBehavior& colt = Hold(3);
    Step(0.3f);
    EXPECT_TRUE(image_->Enabled());
    // Both reload flags are set and cleared together, so the reticle sees a reload that is fully
    // on or fully over.
    colt.reloading = colt.lastReload = true;
    Step(0.04f);
    EXPECT_FALSE(image_->Enabled());
    colt.reloading = colt.lastReload = false;
    Step(0.04f);
    EXPECT_TRUE(image_->Enabled());

    player_->zoomed = true;
    Step(0.04f);
    EXPECT_FALSE(image_->Enabled());
    colt.showZoomedCrosshair = true;  // a weapon may keep it while aiming
    Step(0.04f);
    EXPECT_TRUE(image_->Enabled());
    colt.showZoomedCrosshair = false;
    // Hides the reticle again before the aim ends, since the delay can be seen only from a hidden
    // state.
    Step(0.04f);
    player_->zoomed = false;
    Step(0.1f);
    EXPECT_FALSE(image_->Enabled());  // not yet: the aim ended a moment ago
    // The reticle is still hidden 0.1 seconds after the aim and back by 0.3, so the delay ends
    // between the two.
    Step(0.2f);
    EXPECT_TRUE(image_->Enabled());

    // Blades and bare hands keep whatever the reticle showed.
    Weapon(1).meleeSwingDelay = 0.25f;
    Hold(1);
    player_->zoomed = true;
    Step(0.04f);
    EXPECT_TRUE(image_->Enabled());
}

TEST_F(ReticleTest, TheReticleTakesThePickupColourOverAUsable) {
    Hold(3);
    // The argument false selects the pickup colour and true the ordinary one.
    player_->UpdateReticle(false);
    EXPECT_EQ(image_->color, player_->pickupReticleColor);
    player_->UpdateReticle(true);
    EXPECT_EQ(image_->color, player_->reticleColor);
    // After the next frames the alpha is 0.25, the strength ReticleAlpha gives for the plain
    // modes.
    Step(0.02f);
    EXPECT_EQ(image_->color.a, 0.25f);
}

TEST_F(WeaponsTest, AimingRaisesTheWeaponToTheSightsAndNarrowsTheView) {
    engine::Camera& camera = weapons_->mainCamTransform->Object().AddComponent<engine::Camera>();
    camera.field_of_view = 60.0f;
    // Called by hand because the camera was added after the fixture was built. The view angle of
    // 60 must be set first, as the end of the aim is expected to return to it.
    ironsights_->OnStart();
    Hold(3);
    player_->zoomed = true;
    Step(0.3f);
    // Compared exactly: the zoom has to arrive at its end value within 0.3 seconds and not just
    // come close.
    EXPECT_EQ(ironsights_->zoomAmount, 1.0f);
    EXPECT_NEAR(glm::length(ironsights_->GetTransform().LocalPosition() - ironsights_->aimOffset), 0.0f, 1e-3f);
    EXPECT_EQ(camera.field_of_view, ironsights_->zoomFov);
    player_->zoomed = false;
    Step(0.3f);
    EXPECT_EQ(camera.field_of_view, 60.0f);
    EXPECT_NEAR(glm::length(ironsights_->GetTransform().LocalPosition()), 0.0f, 1e-3f);
}

TEST_F(WeaponsTest, TheWeaponSwaysAgainstATurnOfTheViewAndBobsWithTheWalk) {
    SmoothMouseLook& look = Look();
    look.horizontalDelta = 5.0f;  // turning right this frame
    // Runs a single frame of the weapon root alone, so that the turn set by hand is what it reads.
    ironsights_->OnFrame();
    // A turn to the right pushes the weapon to the left, hence the negative offset.
    EXPECT_LT(ironsights_->swayOffset.x, 0.0f);
    look.horizontalDelta = 0.0f;
    Step(1.0f);
    EXPECT_NEAR(ironsights_->swayOffset.x, 0.0f, 1e-4f);

    // The bob is read through the player's camera link, so it must be set before the phase has an
    // effect. The sway has settled to zero by now, which leaves the bob alone in the position.
    player_->CameraControlComponent = *camera_;
    camera_->bobPhase = 0.25f;  // a quarter into a stride
    ironsights_->OnFrame();
    // At a quarter of a stride the sideways part is at the full bobSide and the height at -bobUp.
    EXPECT_NEAR(ironsights_->GetTransform().LocalPosition().x, ironsights_->bobSide, 1e-4f);
    EXPECT_NEAR(ironsights_->GetTransform().LocalPosition().y, -ironsights_->bobUp, 1e-4f);
}

TEST_F(WeaponsTest, TheWeaponsInHandAreOutOfSightInTheThirdPersonView) {
    // The model is hidden through its renderer, so the weapon object itself need not be switched
    // off.
    auto& model = Weapon(3).Object().AddComponent<engine::MeshRenderer>();
    Hold(3);
    Look().thirdPerson = true;
    ironsights_->OnFrame();
    EXPECT_FALSE(model.Enabled());
    Look().thirdPerson = false;
    ironsights_->OnFrame();
    EXPECT_TRUE(model.Enabled());
}

}  // namespace
}  // namespace kestro
