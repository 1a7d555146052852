#pragma once
// What the server asks of a sound output. The server keeps all state and timing itself;
// a backend only makes the sound, so every backend behaves the same apart from being heard.
#include <memory>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class AudioClip;

using VoiceHandle = int;
inline constexpr VoiceHandle kNoVoice = -1;

struct VoiceMix {
    float gain = 1.0f;   // everything folded in: volume, mute, mixer, listener, distance
    float pitch = 1.0f;
    bool loop = false;
    // Direction of the sound in listener space (+X right, +Y up, +Z forward), scaled by
    // the spatial blend: zero is centred.
    Vector3 pan{0.0f};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    virtual bool IsSilent() const = 0;

    // kNoVoice when the output has no voice to spare; the server still times the sound.
    virtual VoiceHandle Start(const std::shared_ptr<const AudioClip>& clip, double offset_seconds,
                              const VoiceMix& mix) = 0;
    virtual void SetMix(VoiceHandle voice, const VoiceMix& mix) = 0;
    virtual void SetPaused(VoiceHandle voice, bool paused) = 0;
    virtual void Seek(VoiceHandle voice, double offset_seconds) = 0;
    // The handle may be reused afterwards.
    virtual void Stop(VoiceHandle voice) = 0;

    // Once per server update, after every voice is set.
    virtual void EndFrame() = 0;
    // True once the device is gone (unplugged, lost): the server then falls back to silence.
    virtual bool DeviceLost() const = 0;
};

// Makes no sound and holds no voices.
std::unique_ptr<AudioBackend> MakeSilentBackend();

// Null when no device opens. An empty name opens the default device.
std::unique_ptr<AudioBackend> TryOpenOpenAlBackend(std::string_view device_name);

}  // namespace engine
