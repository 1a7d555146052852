/*
 * Wraps a decoded clip as an asset that takes the clip's name. It throws AssetError when there is
 * no clip, so the accessors can use clip_ unchecked.
 */
#include "engine/audio/audio_clip_asset.h"

#include "engine/core/asset_registry.h"

namespace engine {

AudioClipAsset::AudioClipAsset(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
    if (clip_ == nullptr) throw AssetError("an audio clip asset needs a clip");
    SetName(clip_->Name());
}

std::shared_ptr<AudioClipAsset> AudioClipAsset::Make(const AudioClipResult& result) {
    if (!result) throw AssetError(result.error);
    return std::make_shared<AudioClipAsset>(result.clip);
}
}  // namespace engine
