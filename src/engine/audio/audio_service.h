#pragma once
// The world's audio: owns the audio server, moves each enabled AudioSource and
// the enabled AudioListener with their objects, and advances the server once a
// frame with the real frame time. Plays silently when forced (headless runs,
// tests) or when no sound device opens.
//
// Mixer groups: Master, with Music, SFX and Ambience under it. Snapshots:
// "Normal" (every group at 1) and "Paused" (Music at 0.4, SFX at 0.2).
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/one_shot_pool.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioService final : public WorldService {
public:
    static constexpr std::string_view kMusicGroup = "Music";
    static constexpr std::string_view kSfxGroup = "SFX";
    static constexpr std::string_view kAmbienceGroup = "Ambience";
    static constexpr std::string_view kNormalSnapshot = "Normal";
    static constexpr std::string_view kPausedSnapshot = "Paused";

    // Before the service is made: true picks the silent backend without a warning.
    static void ForceSilent(bool silent);
    static bool SilentForced();

    explicit AudioService(World& world);

    // The world's audio service; throws std::logic_error when the world has none.
    static AudioService& Of(World& world);

    AudioServer& Server() { return server_; }
    AudioMixer& Mixer() { return server_.Mixer(); }
    // False, with a logged error, for an unknown snapshot.
    bool TransitionToSnapshot(std::string_view snapshot, float seconds);
    double DspTime() const { return server_.DspTime(); }

    // Plays the clip once at a point, on a pooled source that returns to the
    // pool when the clip ends. None, with a warning, for no clip.
    AudioSourceId PlayClipAtPoint(const AssetRef<AudioClipAsset>& clip, const Vector3& position,
                                  const AudioSourceSettings& settings = PointSoundSettings());
    const OneShotPool& OneShots() const { return one_shots_; }

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    // The listener the sound is heard through: the first enabled one; null when none.
    AudioListener* ActiveListener() const;

    // After the late frame, so cameras have moved.
    void OnRender() override;

private:
    World& world_;
    AudioServer server_;
    OneShotPool one_shots_{server_};
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
