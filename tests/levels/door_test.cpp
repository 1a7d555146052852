// The automatic door opens from closed and closes backwards from where it stands.
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "level_fixture.h"
#include "levels/door.h"

namespace kestro {
namespace {

// Drives a door through enter and exit calls and follows its one-second clip by normalized time
// and speed. The constructor puts the animation, its clip and the door on one volume before
// starting them, because the door picks up the clip's name at its start. At speed 2 each 0.125 s
// frame moves the clip by a quarter of its length.
class DoorTest : public testing::LevelTest {
protected:
    DoorTest() {
        auto clip = std::make_shared<engine::AnimationClip>(1.0f, engine::WrapMode::Once);
        clip->SetName("door_open");
        engine::SceneObject& volume = Volume("Door");
        anim_ = &volume.AddComponent<engine::Animation>();
        // With automatic play left on, the clip could run before the player has entered.
        anim_->play_automatically = false;
        anim_->clip = clip;
        door_ = &volume.AddComponent<Door>();
        door_->AnimSpeed = 2.0f;
        Started();
    }
    const engine::AnimationState& Clip() const { return *anim_->State("door_open"); }

    engine::Animation* anim_ = nullptr;
    Door* door_ = nullptr;
};

TEST_F(DoorTest, ItTakesItsClipWhenItStarts) {
    EXPECT_EQ(door_->anim, anim_);
    EXPECT_EQ(door_->_animName, "door_open");
}

TEST_F(DoorTest, LeftWhileOpeningItClosesFromWhereItStands) {
    door_->OnTriggerEnter(*player_);
    Step(0.25f, 0.125f);  // half open at speed 2
    EXPECT_FLOAT_EQ(Clip().NormalizedTime(), 0.5f);
    door_->OnTriggerExit(*player_);
    EXPECT_FLOAT_EQ(Clip().speed, -2.0f);
    EXPECT_FLOAT_EQ(Clip().NormalizedTime(), 0.5f);
    // One frame backwards at speed 2 takes off 0.125 x 2 = 0.25, from 0.5 down to 0.25.
    Step(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(Clip().NormalizedTime(), 0.25f);
}

TEST_F(DoorTest, LeftWhenFullyOpenItClosesFromTheOpenEnd) {
    door_->OnTriggerEnter(*player_);
    Step(1.0f, 0.125f);  // the opening ran to its end and rewound
    EXPECT_FALSE(anim_->IsPlaying());
    EXPECT_FLOAT_EQ(Clip().NormalizedTime(), 0.0f);
    door_->OnTriggerExit(*player_);
    // The rewound clip stands at 0, where playing backwards would have nowhere to go, so the exit
    // moves it to the end first.
    EXPECT_FLOAT_EQ(Clip().NormalizedTime(), 1.0f);
    EXPECT_TRUE(anim_->IsPlaying("door_open"));
    Step(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(Clip().NormalizedTime(), 0.75f);
}

}  // namespace
}  // namespace kestro
