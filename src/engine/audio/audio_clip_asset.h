#pragma once
// An audio clip as a named engine asset. ".wav" and ".ogg" content files load
// through the asset registry; generated clips are wrapped with Make.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"

namespace engine {

class AudioClipAsset final : public Asset {
public:
    explicit AudioClipAsset(std::shared_ptr<const AudioClip> clip);
    // Named after the clip; throws AssetError with the reason when there is no clip.
    static std::shared_ptr<AudioClipAsset> Make(const AudioClipResult& result);

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    double Length() const { return clip_->Length(); }
    int Frequency() const { return clip_->Frequency(); }
    int Channels() const { return clip_->Channels(); }

private:
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace engine
