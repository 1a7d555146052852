/*
 * Checks sound playback in a stepped world: fades on single sources and on the global listener,
 * the reports for missing clips, and the ambience that outlives scene loads. AudioTest builds one
 * object with a source and an AudioManager, and AmbienceTest adds AmbienManager objects on top.
 * Fades run as routines whose first step is taken inside the starting call, and the rest advance
 * only as the tests step the world. The expected volumes therefore depend on the frame length as
 * well as on the total time.
 */
#include "game_flow/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_generator.h"
#include "engine/core/log.h"
#include "game_flow/ambien_manager.h"
#include "hub_fixture.h"

namespace kestro {
namespace {

using testing::HubTest;

// The default 30 seconds outlasts what these tests step, so a source found silent was stopped and
// did not just run out.
engine::AssetRef<engine::AudioClipAsset> Tone(const char* name, double seconds = 30.0) {
    return engine::AudioClipAsset::Make(engine::GenerateTone(name, 440.0f, {.seconds = seconds}));
}

class AudioTest : public HubTest {
protected:
    // The fields are filled before the step, because the manager's own start, which routes the
    // sources through the mixer group, must find them set. With play_on_awake off, a playing
    // source can only be the work of the call under test.
    AudioTest() {
        engine::SceneObject& object = world_.CreateObject("Audio");
        source_ = &object.AddComponent<engine::AudioSource>();
        source_->play_on_awake = false;
        audio_ = &object.AddComponent<AudioManager>();
        audio_->asource = source_;
        audio_->_mixerGroup = "SFX";
        world_.Step(0.05f);
    }

    // Steps frames of `frame` seconds, recording the volume after each.
    std::vector<float> Volumes(engine::AudioSource& source, int frames, float frame = 0.1f) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            world_.Step(frame);
            seen.push_back(source.Volume());
        }
        return seen;
    }

    engine::AudioSource* source_ = nullptr;
    AudioManager* audio_ = nullptr;
};

TEST_F(AudioTest, FadeInClimbsInTwentyStepsAndFadeOutStopsTheSource) {
    source_->clip = Tone("hum");
    audio_->StartRoutine(AudioManager::FadeIn(source_, 2.0f, 1.0f));
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_FLOAT_EQ(source_->Volume(), 0.05f);  // the first step comes at once
    // Twenty steps in two seconds make one step of 0.05 for each 0.1-second frame. The call took
    // the first, so up[9] has had eleven, 11 * 0.05 = 0.55, and up[18] has had all twenty.
    const std::vector<float> up = Volumes(*source_, 21);
    EXPECT_FLOAT_EQ(up[9], 0.55f);
    EXPECT_FLOAT_EQ(up[18], 1.0f);

    audio_->StartRoutine(AudioManager::FadeOut(source_, 1.0f));
    // One frame of 0.1 s is a tenth of this one-second fade, so the call alone takes the volume
    // from 1 to 0.9.
    EXPECT_FLOAT_EQ(source_->Volume(), 0.9f);
    Volumes(*source_, 11);
    EXPECT_FLOAT_EQ(source_->Volume(), 0.0f);
    EXPECT_FALSE(source_->IsPlaying());
}

// No frame is stepped here, so each result must be reached inside StartRoutine. A fade from volume
// 0 has nothing to lower, and one of zero or negative length goes straight to its target.
TEST_F(AudioTest, FadesOfNoTimeOrOnASilentSourceEndAtOnce) {
    source_->clip = Tone("hum");
    source_->Play();
    source_->SetVolume(0.0f);
    audio_->StartRoutine(AudioManager::FadeOut(source_, 2.0f));
    EXPECT_FALSE(source_->IsPlaying());

    audio_->StartRoutine(AudioManager::FadeIn(source_, 0.0f, 0.7f));
    EXPECT_FLOAT_EQ(source_->Volume(), 0.7f);
    audio_->StartRoutine(AudioManager::FadeIn(source_, -1.0f, 2.0f));  // above 1 is as loud as a source goes
    EXPECT_FLOAT_EQ(source_->Volume(), 1.0f);
}

TEST_F(AudioTest, InvalidInteractionSoundsOnlyWarn) {
    audio_->interactionSoundClips = {Tone("drawer"), nullptr};
    // With two entries, -1 lies below the list, 1 is the null entry, 2 is the first index past the
    // end and 4 is well beyond it.
    for (int sound : {-1, 1, 2, 4}) {
        SCOPED_TRACE(sound);
        // A fresh capture for each value keeps one warning from passing for the next.
        engine::LogCapture log;
        audio_->PlayInteractionSound(static_cast<InteractionSound>(sound), false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invalid interaction sound specified."));
        EXPECT_FALSE(source_->IsPlaying());
    }
    audio_->PlayInteractionSound(InteractionSound::WoodDrawer, true);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_TRUE(source_->settings.loop);
}

// Nothing these calls need is assigned, so each has to report and return instead of using a null.
TEST_F(AudioTest, MissingClipsAndSnapshotsAreReported) {
    engine::LogCapture log;
    audio_->PlayClip(nullptr, false);
    audio_->PlayRadioMessage(nullptr);
    audio_->ApplyEffect();
    audio_->RemoveEffect();
    audio_->SetAllAudioSourcesMixerGroup("");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the hell u doin, man?? the audio clip is null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No radio message clip assigned."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Snapshot with effect is not assigned."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Snapshot without effect is not assigned."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mixer group is not assigned."));
    // Started with a group: every source was routed through it and a radio source made.
    EXPECT_EQ(source_->settings.output_group, "SFX");
    // This has to be an ASSERT, as the next line reads through the reference.
    ASSERT_TRUE(audio_->audioSourceRadio);
    EXPECT_NE(audio_->audioSourceRadio.Get(), source_);
}

TEST_F(AudioTest, TheMainThemeStartsOnceAndCountsAsPlayingUntilItsFadeEnds) {
    audio_->main_theme = Tone("theme");
    audio_->PlayMainTheme();
    // Moving the position to 3 s makes a restart visible, since that would put the time back near
    // 0.
    source_->SetTime(3.0f);
    audio_->PlayMainTheme();
    EXPECT_GT(source_->Time(), 2.9f);  // not restarted
    EXPECT_TRUE(source_->settings.loop);

    audio_->StopMainTheme();
    // The flag must outlast 1.5 s of the fade and be cleared by 2.2 s, along with the source.
    Step(1.5f, 0.1f);
    EXPECT_TRUE(audio_->MainThemeIsPlaying);
    Step(0.7f, 0.1f);
    EXPECT_FALSE(audio_->MainThemeIsPlaying);
    EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioTest, ListenerFadeInSwitchesTheLoadingScreenOffUnlessALoadRuns) {
    for (const bool loading : {false, true}) {
        SCOPED_TRACE(loading);
        // The hub from the first pass serves the second too, so the loading screen, its flag and
        // the global listener volume are all set again below.
        GameManager& hub = hub_ != nullptr ? *hub_ : MakeHub();
        hub.audioManager = audio_;
        loading_->Object().SetActive(true);
        loading_->already_loading_level = loading;
        engine::AudioListener::SetVolume(0.0f);
        audio_->FaderIn();
        EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.05f);
        // The call gives 0.05 and half a second adds 0.5, so the next half second reaches the
        // limit of 1. Only after that is the loading screen dealt with, which the last short step
        // leaves time for.
        Step(0.5f);
        EXPECT_NEAR(engine::AudioListener::GetVolume(), 0.55f, 1e-5f);
        Step(0.5f);
        EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
        Step(0.1f);
        EXPECT_EQ(loading_->Object().ActiveSelf(), loading);
    }
}

class AmbienceTest : public AudioTest {
protected:
    // The manager has not started when this returns; the caller has to step the world once before
    // relying on instance().
    AmbienManager& MakeAmbience(const char* name) {
        engine::SceneObject& object = world_.CreateObject(name);
        auto& source = object.AddComponent<engine::AudioSource>();
        source.play_on_awake = false;
        auto& ambience = object.AddComponent<AmbienManager>();
        ambience.audioSourceAmbient = source;
        ambience.ambientMusic = {Tone("wind")};
        return ambience;
    }
};

TEST_F(AmbienceTest, TheFirstManagerLivesOnAndLaterCopiesRemoveThemselves) {
    AmbienManager& first = MakeAmbience("Ambience");
    world_.Step(0.05f);
    ASSERT_EQ(AmbienManager::instance(), &first);
    EXPECT_TRUE(first.audioSourceAmbient->IsPlaying());

    LoadNow(3);
    ASSERT_EQ(AmbienManager::instance(), &first);
    // Only a Ref is kept, because the copy is gone after the next step and a plain reference would
    // dangle.
    engine::Ref<engine::SceneObject> copy(&MakeAmbience("Ambience copy").Object());
    world_.Step(0.05f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AmbienManager::instance(), &first);
    EXPECT_TRUE(first.audioSourceAmbient->IsPlaying());
}

TEST_F(AmbienceTest, CrossFadeInTheMenuLeavesTheAmbienceStopped) {
    // Scene 1 is the menu and must end silent with its old clip; scene 4 must end with the new
    // clip at 0.8.
    for (const int scene : {1, 4}) {
        SCOPED_TRACE(scene);
        LoadNow(scene);
        AmbienManager& ambience = AmbienManager::instance() != nullptr ? *AmbienManager::instance()
                                                                      : MakeAmbience("Ambience");
        world_.Step(0.05f);
        engine::AudioSource& source = *ambience.audioSourceAmbient;
        // The manager from the first pass survives the load and is used again, so playback and
        // volume are put back to a known start.
        source.Play();
        source.SetVolume(1.0f);
        const auto rain = Tone("rain");
        ambience.ChangeToNewAmbient(rain, 0.8f);
        // The change runs in two halves of about two seconds: the old sound goes down first, and
        // only then is the clip exchanged and raised.
        Step(2.1f, 0.1f);
        EXPECT_LT(source.Volume(), 0.1f);  // faded out before anything new
        Step(2.1f, 0.1f);
        EXPECT_EQ(source.IsPlaying(), scene == 4);
        EXPECT_FLOAT_EQ(source.Volume(), scene == 4 ? 0.8f : 0.0f);
        EXPECT_EQ(source.clip == rain, scene == 4);
    }
}

TEST_F(AmbienceTest, FadingToSilencePausesAndALouderFadePlaysAgain) {
    AmbienManager& ambience = MakeAmbience("Ambience");
    world_.Step(0.05f);
    engine::AudioSource& source = *ambience.audioSourceAmbient;
    ambience.FadeAudio(0.0f);
    Step(1.1f);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);

    ambience.FadeAudio(0.6f);
    EXPECT_FALSE(source.IsPaused());
    Step(0.5f);
    // Half of a one-second fade to 0.6 is 0.3, and the tolerance allows for a frame more or less.
    EXPECT_NEAR(source.Volume(), 0.3f, 0.04f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.6f);
}

}  // namespace
}  // namespace kestro
