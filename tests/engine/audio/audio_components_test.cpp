/*
 * Exercises AudioSource, AudioListener and AudioService inside a World, then loads clip files
 * through the asset registry. The fixture forces a silent output, so playback advances only when
 * the world is stepped, and results can be worked out from step counts and clip lengths. Tests act
 * on the components and read the outcome back from the server through the id a source reports. The
 * listener volume is static and outlives a world, so the fixture puts it back when a test ends.
 */
#include <cmath>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_generator.h"
#include "engine/audio/wav_codec.h"
#include "engine/core/asset_registry.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::shared_ptr<AudioClipAsset> Tone(const char* name, double seconds) {
    return AudioClipAsset::Make(GenerateTone(name, 440.0f, {.seconds = seconds, .sample_rate = 8000}));
}

class AudioComponentsTest : public ::testing::Test {
protected:
    // Silence is requested before the service is constructed, so the setting is already in force
    // when the service comes up.
    AudioComponentsTest() {
        AudioService::ForceSilent(true);
        world.AddService(std::make_unique<AudioService>(world));
    }
    // Without this, a volume left at 0.25 by one test would scale the gains measured in the next.
    ~AudioComponentsTest() override { AudioListener::SetVolume(1.0f); }

    AudioServer& Server() { return AudioService::Of(world).Server(); }
    // A source on `object` that does not play on awake, with a clip.
    AudioSource& Source(SceneObject& object, double seconds = 0.5) {
        AudioSource& source = object.AddComponent<AudioSource>();
        // The default is on: the 'hum' source in the awake test plays without setting this field.
        source.play_on_awake = false;
        source.clip = Tone("tone", seconds);
        return source;
    }
    void Steps(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    // Declared before object because members are initialised in declaration order and object is
    // created from world. Both exist before the constructor body adds the audio service.
    World world;
    SceneObject& object = world.CreateObject("radio");
};

TEST_F(AudioComponentsTest, SourcePlaysItsClipAtTheObjectAndStopsAtTheClipEnd) {
    AudioSource& source = Source(object);
    EXPECT_TRUE(Server().IsSilent());
    source.Play();
    // Moved after Play, so the position check below shows that stepping carries the transform to
    // the server.
    object.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
    Steps(4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
    EXPECT_EQ(Server().Position(source.ServerSource()), Vector3(3.0f, 0.0f, 4.0f));

    world.GetTime().time_scale = 0.0f;  // audio runs on real time
    // Two more steps bring playback to 0.6 s, past the 0.5 s clip. On scaled time it would have
    // stayed at 0.4 s and still be playing.
    Steps(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioComponentsTest, PlayResumesAPausedSourceAndRestartsAStoppedOne) {
    AudioSource& source = Source(object, 2.0);
    source.Play();
    Steps(3);
    source.Pause();
    // These steps must not count: the clip is still at 0.3 s when Play resumes it, not 0.6 s.
    Steps(3);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
    // Stop drops the position, which is what separates it from Pause: the following Play begins at
    // zero.
    source.Stop();
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioComponentsTest, InactiveOrDisabledSourcesStopWithTheirOneShotsAndDoNotResume) {
    AudioSource& first = Source(object, 2.0);
    AudioSource& second = Source(object, 2.0);
    EXPECT_THAT(object.GetComponents<AudioSource>(), ElementsAre(&first, &second));
    EXPECT_NE(first.ServerSource(), second.ServerSource());
    first.Play();
    second.Play();
    // The shot lasts 1 s and only 0.1 s passes before the object is deactivated, so it cannot have
    // ended by itself.
    second.PlayOneShot(Tone("shot", 1.0), 0.5f);
    Steps(1);
    EXPECT_EQ(Server().PlayingOneShots(second.ServerSource()), 1);

    const AudioSourceId old_id = second.ServerSource();
    object.SetActive(false);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_FALSE(Server().Exists(old_id));  // the one-shot went with it
    // play_on_awake is off for both sources, so nothing restarts them when the object comes back.
    object.SetActive(true);
    Steps(1);
    EXPECT_FALSE(first.IsPlaying());

    first.Play();
    first.SetEnabled(false);
    EXPECT_FALSE(first.IsPlaying());
    LogCapture log;
    first.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'radio': Play ignored: the source is disabled"));

    // Read before Destroy because second is a reference into the object being destroyed.
    const AudioSourceId kept = second.ServerSource();
    world.Destroy(&object);
    Steps(1);
    EXPECT_FALSE(Server().Exists(kept));
}

TEST_F(AudioComponentsTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    world.BeginConstruction();  // as a scene load: fields are set before the source is enabled
    SceneObject& speaker = world.CreateObject("speaker");
    AudioSource& awake = speaker.AddComponent<AudioSource>();
    awake.clip = Tone("hum", 1.0);
    AudioSource& quiet = Source(speaker);
    world.EndConstruction();
    EXPECT_TRUE(awake.IsPlaying());
    EXPECT_FALSE(quiet.IsPlaying());

    // Moves playback to 0.3 s, so a time of zero after re-enabling proves a restart and not a
    // resume.
    Steps(3);
    awake.SetEnabled(false);
    awake.SetEnabled(true);
    EXPECT_TRUE(awake.IsPlaying());
    EXPECT_EQ(awake.Time(), 0.0f);
}

TEST_F(AudioComponentsTest, OneShotPlaysBesideTheClipAndIsScaledByItsVolume) {
    AudioSource& source = Source(object, 2.0);
    source.Play();
    source.PlayOneShot(Tone("click", 0.25), 0.5f);
    Steps(1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Server().PlayingOneShots(source.ServerSource()), 1);
    // The shot has now had 0.4 s, more than its 0.25 s, while the 2 s clip goes on.
    Steps(3);
    EXPECT_EQ(Server().PlayingOneShots(source.ServerSource()), 0);
    EXPECT_TRUE(source.IsPlaying());

    LogCapture log;
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'radio': PlayOneShot: no clip"));
}

TEST_F(AudioComponentsTest, AClipPlayedAtAPointLendsAPooledSourceThatComesBackWhenItEnds) {
    AudioService& audio = AudioService::Of(world);
    AudioSourceSettings settings = PointSoundSettings();
    settings.volume = 0.5f;
    settings.output_group = "SFX";
    const AudioSourceId shot = audio.PlayClipAtPoint(Tone("bang", 0.25), {3.0f, 0.0f, 4.0f}, settings);
    EXPECT_TRUE(Server().IsPlaying(shot));
    EXPECT_EQ(Server().Position(shot), Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(Server().Settings(shot).spatial_blend, 1.0f);
    EXPECT_EQ(Server().OutputGroup(shot), "SFX");
    EXPECT_EQ(audio.OneShots().BusyCount(), 1);
    Steps(2);
    EXPECT_EQ(audio.OneShots().BusyCount(), 1);
    Steps(1);  // past the clip's end
    EXPECT_EQ(audio.OneShots().BusyCount(), 0);
    EXPECT_EQ(audio.OneShots().IdleCount(), 1);

    // The next shot takes the source handed back, with its own settings; a second at once takes another.
    const AudioSourceId again = audio.PlayClipAtPoint(Tone("bang", 0.25), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(again, shot);
    // No settings were passed this time; the SFX group and 0.5 volume of the earlier shot must not
    // linger on the reused source.
    EXPECT_EQ(Server().OutputGroup(again), "Master");
    EXPECT_FLOAT_EQ(Server().Settings(again).volume, 1.0f);
    EXPECT_NE(audio.PlayClipAtPoint(Tone("bang", 0.25), {0.0f, 0.0f, 0.0f}), shot);
    EXPECT_EQ(audio.OneShots().BusyCount(), 2);

    LogCapture log;
    EXPECT_FALSE(audio.PlayClipAtPoint(nullptr, {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: PlayClipAtPoint: no clip"));
}

TEST_F(AudioComponentsTest, ListenerVolumeIsGlobalClampedAndScalesEverySource) {
    struct Case {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {1.00000012f, 1.0f}, {-1e-7f, 0.0f}, {7.0f, 1.0f}, {NAN, 1.0f}};
    // 1.00000012f is the next float above 1, and the comparison is exact, so the smallest
    // overshoot has to be clamped too. NaN leaves the volume at 1, where the 7.0 case before it
    // ended, and is the one input here that logs an error.
    for (const Case& c : cases) {
        LogCapture log;
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::GetVolume(), c.expected) << c.set;
        EXPECT_EQ(log.Count(LogLevel::Error), std::isnan(c.set) ? 1 : 0) << c.set;
    }

    AudioSource& source = Source(object);
    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Server().EffectiveGain(source.ServerSource()), 0.25f);

    SceneObject& camera = world.CreateObject("camera");
    camera.AddComponent<AudioListener>();
    camera.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Server().ListenerPosition(), Vector3(0.0f, 2.0f, 0.0f));
}

TEST_F(AudioComponentsTest, OutputGroupsAndSnapshotsScaleTheirSources) {
    AudioSource& music = Source(object);
    music.settings.output_group = "Music";
    AudioSource& ambience = Source(object);
    ambience.settings.output_group = "Ambience";
    AudioService& audio = AudioService::Of(world);
    // The fade takes 0.2 s, exactly the two steps that follow, so the volumes read below are the
    // snapshot's final ones.
    EXPECT_TRUE(audio.TransitionToSnapshot(AudioService::kPausedSnapshot, 0.2f));
    Steps(2);
    EXPECT_FLOAT_EQ(Server().EffectiveGain(music.ServerSource()), 0.4f);
    EXPECT_FLOAT_EQ(Server().EffectiveGain(ambience.ServerSource()), 1.0f);
    EXPECT_FLOAT_EQ(audio.Mixer().OutputVolume(AudioService::kSfxGroup), 0.2f);
    audio.TransitionToSnapshot(AudioService::kNormalSnapshot, 0.0f);
    EXPECT_FLOAT_EQ(audio.Mixer().OutputVolume(AudioService::kMusicGroup), 1.0f);

    LogCapture log;
    EXPECT_FALSE(audio.TransitionToSnapshot("Underwater", 0.5f));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(AudioClipAssetTest, WavAndOggFilesLoadThroughTheRegistry) {
    const auto root = std::filesystem::temp_directory_path() / "kestro_audio_clip_assets";
    std::filesystem::create_directories(root);
    const auto tone = GenerateTone("beep", 440.0f, {.seconds = 0.25, .sample_rate = 8000});
    ASSERT_EQ(WriteWavFile(root / "beep.wav", *tone.clip), "");
    std::filesystem::copy_file(std::filesystem::path(KESTRO_AUDIO_TEST_DATA) / "tone_stereo_22050.ogg",
                               root / "stereo.ogg", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(root / "broken.wav") << "not a sound";
    AssetRegistry::Instance().SetContentRoot(root);

    auto beep = AssetRegistry::Instance().Get<AudioClipAsset>("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "beep");
    EXPECT_DOUBLE_EQ(beep->Length(), 0.25);
    auto stereo = AssetRegistry::Instance().Get<AudioClipAsset>("stereo");
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Channels(), 2);
    try {
        // Loading must throw an AssetError that names the file; returning normally reaches
        // ADD_FAILURE, which records the failure but lets the cleanup below run.
        AssetRegistry::Instance().Find("broken");
        ADD_FAILURE() << "a broken file loaded";
    } catch (const AssetError& error) {
        EXPECT_THAT(error.what(), HasSubstr("broken.wav"));
    }
    // The registry is a process-wide instance, so what this test loaded is dropped before its
    // files are deleted.
    AssetRegistry::Instance().Clear();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
