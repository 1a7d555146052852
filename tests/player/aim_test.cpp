// Zoom by mode and the hit marker.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::WeaponsTest;

class AimTest : public WeaponsTest {
protected:
    // Holds "Zoom" for the given seconds and says whether the player was zoomed while held and after the release.
    std::pair<bool, bool> Press(float seconds) {
        input_->zoomHold = true;
        Step(seconds);
        const bool held = player_->zoomed;
        input_->zoomHold = false;
        Step(0.1f);
        return {held, player_->zoomed};
    }
};

TEST_F(AimTest, ZoomFollowsItsModeThroughTapsAndHolds) {
    const struct {
        int mode;
        float first, second;
        std::pair<bool, bool> after_first, after_second;
    } cases[] = {
        {2, 0.2f, 0.2f, {true, true}, {false, false}},  // a tap toggles on, the next off
        {2, 1.0f, 0.2f, {true, false}, {true, true}},   // a hold zooms only while held
        {0, 0.2f, 1.0f, {true, false}, {true, false}},  // zooms while held
        {1, 1.0f, 0.2f, {true, true}, {false, false}},  // each press toggles
    };
    for (const auto& c : cases) {
        Hold(3);
        player_->zoomed = false;
        ironsights_->zoomMode = c.mode;
        EXPECT_EQ(Press(c.first), c.after_first) << c.mode << " " << c.first;
        EXPECT_EQ(Press(c.second), c.after_second) << c.mode << " " << c.second;
    }
}

TEST_F(AimTest, ARangedHitShowsTheMarkerForAMomentAndAMeleeHitShowsNothing) {
    engine::SceneObject& marker = world_.CreateObject("Hit marker");
    marker.SetActive(false);
    player_->hitMarkerText = marker;
    // The HUD's read-out shows its mark too.
    engine::SceneObject& read_out = world_.CreateObject("Hitmarker read-out");
    auto& mark = read_out.AddComponent<engine::Text>();
    mark.SetEnabled(false);
    player_->hitmarkerGuiObjInstance = read_out;
    for (const int number : {3, 1}) {
        engine::SceneObject& target = AddTarget("Zombie", 1.5f, 13);
        target.AddComponent<testing::RecordingCharacterDamage>();
        Hold(number).Fire();
        Step(0.1f);
        EXPECT_EQ(marker.ActiveSelf(), number == 3) << number;
        EXPECT_EQ(mark.Enabled(), number == 3) << number;
        EXPECT_TRUE(player_->hitMarkerState) << number;
        Step(0.3f);
        EXPECT_FALSE(marker.ActiveSelf()) << number;
        EXPECT_FALSE(mark.Enabled()) << number;
        world_.Destroy(&target);
    }
}

}  // namespace
}  // namespace kestro
