// Objects switched on one after another by the hub, and flipped by scene events.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "levels/trigger_active_object.h"

namespace kestro {
namespace {

// Exercises one trigger that switches a list of lamps on, by entry with a delay between them or by
// a toggle that flips each one. Lights() builds the volume and its lamps, all off, and starts
// them. The tests then enter or toggle, step the clock and count with On().
class TriggerActiveObjectTest : public testing::LevelTest {
protected:
    // The delay and the list are filled in before Started(), so the trigger never starts half
    // configured. A count of zero leaves the list empty.
    TriggerActiveObject& Lights(int count, float delay) {
        engine::SceneObject& volume = Volume("Lights");
        auto& trigger = volume.AddComponent<TriggerActiveObject>();
        trigger.activationDelay = delay;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& lamp = world_.CreateObject("Lamp", &volume.GetTransform());
            lamp.SetActive(false);
            trigger.objectsToActivate.emplace_back(lamp);
        }
        Started();
        return trigger;
    }
    // Each entry is dereferenced, so the list must hold no empty reference here.
    static int On(const TriggerActiveObject& trigger) {
        int on = 0;
        for (const auto& lamp : trigger.objectsToActivate) on += lamp->ActiveSelf() ? 1 : 0;
        return on;
    }
};

TEST_F(TriggerActiveObjectTest, TheLastObjectComesOnAfterTheDelayTimesOneLess) {
    TriggerActiveObject& lights = Lights(3, 0.5f);
    EXPECT_FLOAT_EQ(lights.activationDelay, 0.5f);
    lights.OnTriggerEnter(*player_);
    EXPECT_EQ(On(lights), 1);  // the first at once
    constexpr float kFrame = 0.125f;  // exact in binary, so the deadlines fall on frames
    // Three frames reach 0.375 s, before the first deadline at 0.5 s. The fourth frame lands on it
    // exactly, and the same pattern repeats up to 1.0 s.
    Step(0.375f, kFrame);
    EXPECT_EQ(On(lights), 1);
    Step(0.125f, kFrame);
    EXPECT_EQ(On(lights), 2);
    Step(0.375f, kFrame);
    EXPECT_EQ(On(lights), 2);
    Step(0.125f, kFrame);  // (3 - 1) x 0.5 s after the first
    EXPECT_EQ(On(lights), 3);
    EXPECT_TRUE(lights.objectsToActivate.back()->ActiveSelf());
}

TEST_F(TriggerActiveObjectTest, EveryEntryOfThePlayerSwitchesThemOnAgain) {
    TriggerActiveObject& lights = Lights(2, 0.1f);
    lights.OnTriggerEnter(*player_);
    // Two lamps have a single 0.1 s gap between them, so 0.2 s is enough for both to be on before
    // the toggle.
    Step(0.2f);
    lights.ToggleObjects();
    EXPECT_EQ(On(lights), 0);
    lights.OnTriggerEnter(*player_);
    Step(0.2f);
    EXPECT_EQ(On(lights), 2);
}

TEST_F(TriggerActiveObjectTest, AnEmptyListDoesNothing) {
    TriggerActiveObject& lights = Lights(0, 0.1f);
    lights.OnTriggerEnter(*player_);
    lights.ToggleObjects();
    Step(0.2f);
    // The fixture clears the log before the test, so a count of zero covers the start, the entry
    // and the toggle together.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

TEST_F(TriggerActiveObjectTest, ToggleObjectsTwiceLeavesEveryObjectAsItWas) {
    TriggerActiveObject& lights = Lights(4, 0.1f);
    // Starting from off, on, off, on shows that each lamp is flipped by itself; setting them all
    // to one state would fail.
    lights.objectsToActivate[1]->SetActive(true);
    lights.objectsToActivate[3]->SetActive(true);
    lights.ToggleObjects();
    const bool flipped[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lights.objectsToActivate[i]->ActiveSelf(), flipped[i]) << i;
    lights.ToggleObjects();
    // The second toggle should bring back the starting pattern, which is the inverse of the
    // flipped one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lights.objectsToActivate[i]->ActiveSelf(), !flipped[i]) << i;
}

}  // namespace
}  // namespace kestro
