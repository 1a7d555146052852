// The usable frame: a close-up disarms its object and hides the HUD until it is left;
// a refusal says why, switches its task triggers on and leaves the object armed.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_generator.h"
#include "engine/ui/text.h"
#include "level_fixture.h"
#include "levels/usable_frame.h"

namespace kestro {
namespace {

// Checks the shared steps of using an object: arming it, entering and leaving its close-up, and
// refusing the player. The constructor wires the hub with a HUD child to hide, a text for messages
// and an audio manager, then arms a keypad and switches its camera and canvas off. The close-up
// test follows the armed state and the tag along with what is visible. The refusal test follows
// the sound, the message and its timing.
class UsableFrameTest : public testing::LevelTest {
protected:
    UsableFrameTest() {
        hidden_ = world_.CreateObject("Hidden in hidden mode", &hub_->HUD->GetTransform());
        hub_->disable_these_in_hidden_hud_mode = {hidden_};
        interact_ = &world_.CreateObject("Interact", &hub_->HUD->GetTransform()).AddComponent<engine::Text>();
        hub_->subTextInteract = interact_;
        auto& audio = hub_->Object().AddComponent<AudioManager>();
        audio.asource = hub_->Object().AddComponent<engine::AudioSource>();
        hub_->audioManager = audio;
        keypad_ = &world_.CreateObject("Keypad");
        Arm(*keypad_);
        camera_ = world_.CreateObject("Closeup camera");
        canvas_ = world_.CreateObject("Closeup canvas");
        // Both start switched off, so finding them on later is due to entering the close-up.
        camera_->SetActive(false);
        canvas_->SetActive(false);
        Step(0.05f);
    }

    engine::Ref<engine::SceneObject> hidden_, camera_, canvas_;
    engine::Text* interact_ = nullptr;
    engine::SceneObject* keypad_ = nullptr;
};

TEST_F(UsableFrameTest, ACloseUpDisarmsAndHidesTheHudUntilItIsLeft) {
    for (const bool solved : {false, true}) {
        SCOPED_TRACE(solved ? "solved" : "not solved");
        // Arming again gives both rounds the same start, whatever state the previous round left
        // the keypad in.
        Arm(*keypad_);
        EnterCloseUp(*keypad_, {camera_, canvas_});
        EXPECT_FALSE(IsArmed(*keypad_));
        EXPECT_EQ(keypad_->Tag(), "Untagged");
        EXPECT_TRUE(camera_->ActiveSelf());
        EXPECT_TRUE(canvas_->ActiveSelf());
        EXPECT_FALSE(hidden_->ActiveSelf());

        LeaveCloseUp(*keypad_, {camera_, canvas_}, solved);
        // Leaving without solving arms the keypad again for another try, while a solved one stays
        // disarmed.
        EXPECT_EQ(IsArmed(*keypad_), !solved);
        EXPECT_FALSE(camera_->ActiveSelf());
        EXPECT_FALSE(canvas_->ActiveSelf());
        EXPECT_TRUE(hidden_->ActiveSelf());
    }
}

TEST_F(UsableFrameTest, ARefusalSaysWhyForTwoSecondsAndLeavesTheObjectArmed) {
    const auto locked = engine::AudioClipAsset::Make(engine::GenerateTone("locked", 200.0f, {.seconds = 0.1}));
    engine::SceneObject& task = world_.CreateObject("Find the key task");
    task.SetActive(false);
    // The empty entry in the task list is passed over, and the task before it is still switched
    // on.
    Refuse({.clip = locked, .text = "It is locked.", .task_triggers = {task, nullptr}});
    EXPECT_EQ(hub_->audioManager->asource->clip, locked);
    EXPECT_EQ(interact_->text, "It is locked.");
    EXPECT_TRUE(task.ActiveSelf());
    EXPECT_TRUE(IsArmed(*keypad_));
    // At 1.9 s the message is still up. The next 0.2 s carries the clock to 2.1 s, past the
    // two-second limit, and the text is empty again.
    Step(1.9f);
    EXPECT_EQ(interact_->text, "It is locked.");
    Step(0.2f);
    EXPECT_EQ(interact_->text, "");

    // An object with its own refusal sound plays that one instead.
    auto& own = keypad_->AddComponent<engine::AudioSource>();
    // Without this the source could start by itself and look as if the refusal had played it.
    own.play_on_awake = false;
    own.clip = locked;
    // The first refusal left its clip here. Clearing it means a null clip at the end proves that
    // the manager was not used.
    hub_->audioManager->asource->clip = nullptr;
    Refuse({.own_sound = own, .text = "No power."});
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_EQ(hub_->audioManager->asource->clip, nullptr);
}

}  // namespace
}  // namespace kestro
