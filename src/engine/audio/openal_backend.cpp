/*
 * Plays clips through OpenAL, giving each playing sound one device source. A voice handle is an
 * index into voices_, which never shrinks; stopped voices go to free_voices_ and are reused by
 * later starts. Sample data is uploaded once per clip into buffers_, which the voices share and
 * EndFrame trims. The mix arrives already computed, so the device is only told gain, pitch,
 * looping and a position around the listener. The factory at the end opens the device and context
 * and hands both to the backend, which closes them.
 */
#include <al.h>
#include <alc.h>
#include <alext.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool SameMix(const VoiceMix& a, const VoiceMix& b) {
    return a.gain == b.gain && a.pitch == b.pitch && a.loop == b.loop && a.pan == b.pan;
}

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context)
        : device_(device),
          context_(context),
          can_detect_loss_(alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE) {
        MakeCurrent();
        // Distance gain is computed by the server, so both backends agree on it.
        alDistanceModel(AL_NONE);
    }

    ~OpenAlBackend() override {
        MakeCurrent();
        // A buffer still attached to a source cannot be deleted, so the sources go first.
        for (const Voice& voice : voices_) alDeleteSources(1, &voice.source);
        for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string_view Name() const override { return "openal"; }
    bool IsSilent() const override { return false; }

    VoiceHandle Start(const std::shared_ptr<const AudioClip>& clip, double offset_seconds,
                      const VoiceMix& mix) override {
        MakeCurrent();
        // The buffer comes before the voice so that an empty or refused clip does not use one up.
        const ALuint buffer = BufferFor(clip);
        if (buffer == 0) return kNoVoice;
        const VoiceHandle handle = TakeVoice();
        if (handle == kNoVoice) return kNoVoice;
        Voice& voice = voices_[static_cast<std::size_t>(handle)];
        voice.clip = clip;
        voice.mix = mix;
        voice.paused = false;
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        // The position is taken relative to the listener, so the listener itself never has to be
        // moved.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Applied without the SameMix test, because a reused source still carries the settings of
        // its previous sound.
        Apply(voice.source, mix);
        alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(offset_seconds));
        alSourcePlay(voice.source);
        return handle;
    }

    void SetMix(VoiceHandle handle, const VoiceMix& mix) override {
        Voice* voice = Find(handle);
        if (voice == nullptr || SameMix(voice->mix, mix)) return;
        MakeCurrent();
        voice->mix = mix;
        Apply(voice->source, mix);
    }

    void SetPaused(VoiceHandle handle, bool paused) override {
        Voice* voice = Find(handle);
        if (voice == nullptr) return;
        MakeCurrent();
        voice->paused = paused;
        if (paused) {
            alSourcePause(voice->source);
        } else if (State(voice->source) == AL_PAUSED) {
            // A source the device already ran to its end must not start over.
            alSourcePlay(voice->source);
        }
    }

    void Seek(VoiceHandle handle, double offset_seconds) override {
        Voice* voice = Find(handle);
        if (voice == nullptr) return;
        MakeCurrent();
        alSourcef(voice->source, AL_SEC_OFFSET, static_cast<ALfloat>(offset_seconds));
        // The device may have finished the clip a moment before the server did.
        if (!voice->paused && State(voice->source) == AL_STOPPED) alSourcePlay(voice->source);
    }

    void Stop(VoiceHandle handle) override {
        Voice* voice = Find(handle);
        if (voice == nullptr) return;
        MakeCurrent();
        alSourceStop(voice->source);
        // Detaching the buffer lets EndFrame delete it, and dropping the clip both marks the voice
        // free for Find and gives up its reference.
        alSourcei(voice->source, AL_BUFFER, 0);
        voice->clip.reset();
        free_voices_.push_back(handle);
    }

    void EndFrame() override {
        MakeCurrent();
        // A buffer only the cache still refers to belongs to a clip nobody plays any more.
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            // A count of 1 is the cache's own reference; a playing voice or any other holder of
            // the clip makes it at least 2, which keeps the buffer.
            if (it->second.clip.use_count() == 1) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool DeviceLost() const override {
        if (!can_detect_loss_) return false;
        // Starts as connected, so a query that writes nothing is not taken for a loss.
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        return connected == ALC_FALSE;
    }

private:
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;  // null while the voice is free
        VoiceMix mix;
        // What the caller asked for, which can differ from the device state: pausing a source that
        // already ended leaves it stopped.
        bool paused = false;
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;
        ALuint id = 0;
    };

    // OpenAL calls act on the current context, so the public methods that make them call this
    // first.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }

    static ALint State(ALuint source) {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    // Null for a handle out of range or a voice already stopped, which turns late calls into
    // no-ops. A handle reused by a later Start finds the new sound, so it must be dropped after
    // Stop.
    Voice* Find(VoiceHandle handle) {
        if (handle < 0 || handle >= static_cast<VoiceHandle>(voices_.size())) return nullptr;
        Voice& voice = voices_[static_cast<std::size_t>(handle)];
        return voice.clip ? &voice : nullptr;
    }

    VoiceHandle TakeVoice() {
        if (!free_voices_.empty()) {
            const VoiceHandle handle = free_voices_.back();
            free_voices_.pop_back();
            return handle;
        }
        // Clears any older error so that the check below sees only the source creation.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warned_out_of_voices_) Log::Warning("Audio: the device has no voice left; extra sounds are silent");
            warned_out_of_voices_ = true;
            return kNoVoice;
        }
        voices_.push_back({source, nullptr, {}, false});
        return static_cast<VoiceHandle>(voices_.size() - 1);
    }

    // Keyed by address, which stays unique because the entry holds the clip alive. 0 means there
    // is nothing to play: no clip, no frames, or samples the device refused. A refusal is not
    // cached, so the next start tries again.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->FrameCount() == 0) return 0;
        if (const auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.id;
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        const auto& samples = clip->Samples();
        alBufferData(id, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->Frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            Log::Error("Audio: the device refused the samples of '" + clip->Name() + "'");
            return 0;
        }
        buffers_[clip.get()] = {clip, id};
        return id;
    }

    static void Apply(ALuint source, const VoiceMix& mix) {
        alSourcef(source, AL_GAIN, mix.gain);
        alSourcef(source, AL_PITCH, mix.pitch);
        alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
        // OpenAL looks down -Z; the engine looks down +Z.
        alSource3f(source, AL_POSITION, mix.pan.x, mix.pan.y, -mix.pan.z);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    bool can_detect_loss_;
    bool warned_out_of_voices_ = false;
    std::vector<Voice> voices_;
    std::vector<VoiceHandle> free_voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> TryOpenOpenAlBackend(std::string_view device_name) {
    // A string_view need not end in a null, which the C call requires; an empty name asks for the
    // default device.
    const std::string name(device_name);
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (device == nullptr) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
