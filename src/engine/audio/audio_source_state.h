#pragma once
// The server's record of one source: its settings and the voices it is timing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source_settings.h"
#include "engine/core/math.h"

namespace engine {

// One clip being played: the main clip or a one-shot.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds into the clip
    float volume_scale = 1.0f;
    bool paused = false;
    VoiceHandle handle = kNoVoice;

    // Moves on by `clip_seconds`; false once a non-looping voice has passed its end.
    bool Advance(double clip_seconds, bool loop);
};

enum class AudioSourcePhase { Stopped, Scheduled, Playing, Paused };

struct AudioSourceState {
    std::uint32_t generation = 1;
    bool alive = false;

    std::shared_ptr<const AudioClip> clip;
    AudioSourceSettings settings;  // as kept: clamped, finite
    Vector3 position{0.0f};
    int group = 0;  // mixer group index of settings.output_group; 0 is Master

    AudioSourcePhase phase = AudioSourcePhase::Stopped;
    double scheduled_at = 0.0;  // DSP time of a scheduled start
    AudioVoice main;
    std::vector<AudioVoice> one_shots;
};

}  // namespace engine
