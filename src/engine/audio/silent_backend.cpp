/*
 * Stands in for a sound device and plays nothing: starting a clip gives back no voice, so the
 * other calls have nothing to act on and do nothing. It never reports a lost device, and making it
 * needs none.
 */
#include "engine/audio/audio_backend.h"

namespace engine {
namespace {

class SilentBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    VoiceHandle Start(const std::shared_ptr<const AudioClip>&, double, const VoiceMix&) override {
        return kNoVoice;
    }
    void SetMix(VoiceHandle, const VoiceMix&) override {}
    void SetPaused(VoiceHandle, bool) override {}
    void Seek(VoiceHandle, double) override {}
    void Stop(VoiceHandle) override {}
    void EndFrame() override {}
    bool DeviceLost() const override { return false; }
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace engine
