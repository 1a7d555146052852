/*
 * Steps a World by hand and checks how an Animation component plays, blends, wraps and stops its
 * clips. Time moves only through World::Step, which reaches the component through the
 * AnimationService added to that world. Most tests share a fixture with two clips, then read the
 * clip's AnimationState for weight and normalized time. An EventRecorder on the same object shows
 * which clip events were called. Misuse is judged by the logged text, so a LogCapture is created
 * before the calls it watches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_service.h"
#include "engine/core/log.h"
#include "event_recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// The name set here belongs to the clip itself; AddClip takes a second name to register it under,
// and the two may differ. The length is passed on unchecked, so a test can build a clip of length
// 0.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, WrapMode wrap,
                                    std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>(length, wrap);
    clip->SetName(name);
    clip->events = std::move(events);
    return clip;
}

// Members are initialised in declaration order, so the world must come first, then the object,
// then its components. Moving one up would use a reference that is not bound yet.
struct Player {
    World world;
    AnimationService& animation_service = world.AddService(std::make_unique<AnimationService>(world));
    SceneObject& object = world.CreateObject("gate");
    EventRecorder& recorder = object.AddComponent<EventRecorder>();
    Animation& animation = object.AddComponent<Animation>();

    Player() {
        // The event sits exactly at the clip's end: the last moment when playing forwards, the
        // first when playing backwards.
        animation.AddClip(Clip("open", 1.0f, WrapMode::Once, {{1.0f, "Say", std::string("opened")}}), "open");
        animation.AddClip(Clip("idle", 2.0f, WrapMode::Loop), "idle");
    }
    // 0.25 is exact in binary, so repeated steps land on clip ends and fade ends without rounding
    // error.
    void Steps(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

TEST(AnimationPlayerTest, CrossFadeBlendsTheClipInAndStopsTheOthersWhenFadedOut) {
    Player player;
    player.animation.Play("idle");
    player.Steps(1);
    player.animation.CrossFade("open", 0.5f);
    // One step is half of the 0.5 s fade, so each weight is 0.5. The idle clip has run 0.5 s of
    // its 2 s, which gives 0.25.
    player.Steps(1);
    const AnimationState& idle = *player.animation.State("idle");
    const AnimationState& open = *player.animation.State("open");
    EXPECT_TRUE(player.animation.IsPlaying("idle"));
    EXPECT_TRUE(player.animation.IsPlaying("open"));
    EXPECT_FLOAT_EQ(idle.Weight(), 0.5f);
    EXPECT_FLOAT_EQ(open.Weight(), 0.5f);
    EXPECT_FLOAT_EQ(idle.NormalizedTime(), 0.25f);  // both advance while blending

    // The fade is complete after 0.5 s: the clip that faded out is stopped and rewound to 0, while
    // the new one stands at 0.5 s of 1 s.
    player.Steps(1);
    EXPECT_FALSE(player.animation.IsPlaying("idle"));
    EXPECT_FLOAT_EQ(idle.NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(open.Weight(), 1.0f);
    EXPECT_FLOAT_EQ(open.NormalizedTime(), 0.5f);

    player.Steps(2);  // a clip that plays once stops at its end and reads 0
    EXPECT_THAT(player.recorder.calls, ElementsAre("Say opened"));
    EXPECT_FALSE(player.animation.IsPlaying());
    EXPECT_FLOAT_EQ(open.NormalizedTime(), 0.0f);
}

TEST(AnimationPlayerTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    Player player;
    AnimationState& open = *player.animation.State("open");
    // Set before Play, so that playback begins at the end: 1 - 0.25 = 0.75 after one step.
    open.speed = -1.0f;
    player.animation.Play("open");
    player.Steps(1);
    EXPECT_FLOAT_EQ(open.NormalizedTime(), 0.75f);
    EXPECT_THAT(player.recorder.calls, ElementsAre("Say opened"));  // its event sits at the end: the start here

    // Moving the time by hand keeps the clip playing. From 0.5, two steps reach 0, which is the
    // end for a negative speed, and the event at 1 is not passed again.
    open.SetNormalizedTime(0.5f);
    player.Steps(1);
    EXPECT_FLOAT_EQ(open.NormalizedTime(), 0.25f);
    player.Steps(1);
    EXPECT_FALSE(open.IsPlaying());
    EXPECT_FLOAT_EQ(open.NormalizedTime(), 0.0f);
    EXPECT_THAT(player.recorder.calls, ElementsAre("Say opened"));
}

TEST(AnimationPlayerTest, WrapModesDecideWhatHappensAtTheEnd) {
    // The clip's own wrap mode wins; the component's wrap_mode counts only when the clip says
    // Default. Five steps of 0.25 s on a 1 s clip give 1.25. Loop and PingPong report that uncut,
    // Clamp stays playing at 1, and Once stops and reads 0.
    struct Case {
        WrapMode clip_wrap;
        WrapMode player_wrap;
        bool playing_after;
        float normalized_after;  // after 1.25 clip lengths
    } cases[] = {
        {WrapMode::Once, WrapMode::Loop, false, 0.0f},
        {WrapMode::Loop, WrapMode::Once, true, 1.25f},
        {WrapMode::PingPong, WrapMode::Once, true, 1.25f},
        {WrapMode::Clamp, WrapMode::Once, true, 1.0f},
        {WrapMode::Default, WrapMode::Loop, true, 1.25f},
        {WrapMode::Default, WrapMode::Once, false, 0.0f},
    };
    for (const Case& c : cases) {
        Player player;
        player.animation.wrap_mode = c.player_wrap;
        player.animation.AddClip(Clip("swing", 1.0f, c.clip_wrap), "swing");
        player.animation.Play("swing");
        player.Steps(5);
        const AnimationState& swing = *player.animation.State("swing");
        // The two enum values are printed as numbers to tell which row failed.
        EXPECT_EQ(swing.IsPlaying(), c.playing_after) << int(c.clip_wrap) << " " << int(c.player_wrap);
        EXPECT_FLOAT_EQ(swing.NormalizedTime(), c.normalized_after) << int(c.clip_wrap) << " " << int(c.player_wrap);
    }
}

TEST(AnimationPlayerTest, ClipsAreAddedReplacedAndRemovedByName) {
    Player player;
    EXPECT_EQ(player.animation.ClipCount(), 2);
    // Replacement goes by the registered name, not by the clip's own name "other", so the count
    // stays 2 and the length becomes 3.
    player.animation.AddClip(Clip("other", 3.0f, WrapMode::Loop), "open");  // replaces
    EXPECT_EQ(player.animation.ClipCount(), 2);
    EXPECT_FLOAT_EQ(player.animation.State("open")->Length(), 3.0f);
    player.animation.RemoveClip("idle");
    EXPECT_FALSE(player.animation.HasClip("idle"));

    LogCapture log;
    EXPECT_FALSE(player.animation.Play("idle"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation on 'gate': Play: no clip 'idle'"));
    player.animation.AddClip(Clip("flat", 0.0f, WrapMode::Once), "flat");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Animation on 'gate': AddClip 'flat': the clip's length must be above 0"));
    EXPECT_FALSE(player.animation.HasClip("flat"));
}

TEST(AnimationPlayerTest, DefaultClipPlaysWhenEnabledAndOnlyLiveComponentsAdvance) {
    World world;
    world.AddService(std::make_unique<AnimationService>(world));
    SceneObject& object = world.CreateObject("lamp");
    // Inactive before the component is added, so the default clip can't start until
    // SetActive(true).
    object.SetActive(false);
    Animation& animation = object.AddComponent<Animation>();
    // Assigning the field is enough: the clip is found under its own name without AddClip.
    animation.clip = Clip("flicker", 1.0f, WrapMode::Loop);
    animation.update_mode = AnimationUpdateMode::Unscaled;
    EXPECT_TRUE(animation.HasClip("flicker"));
    EXPECT_FALSE(animation.IsPlaying());

    object.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("flicker"));
    // With the time scale at 0 only unscaled time moves, so the 0.25 s step still counts in full.
    world.GetTime().time_scale = 0.0f;
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(animation.State("flicker")->NormalizedTime(), 0.25f);
    animation.SetEnabled(false);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(animation.State("flicker")->NormalizedTime(), 0.25f);
}

}  // namespace
}  // namespace engine::testing
