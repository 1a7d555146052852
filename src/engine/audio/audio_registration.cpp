/*
 * Registers the core types first, then the audio components and the clip loader.
 */
#include "engine/audio/audio_registration.h"

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_registry.h"
#include "engine/core/core_registration.h"

namespace engine {
namespace {

// One loader serves both extensions because LoadFile goes by the content, not the file name. A
// failed load leaves here as the AssetError thrown by Make.
std::shared_ptr<Asset> LoadClipFile(const std::filesystem::path& file, const std::string&) {
    return AudioClipAsset::Make(AudioClip::LoadFile(file));
}

}  // namespace

void RegisterAudioTypes() {
    RegisterCoreTypes();
    AudioListener::StaticType();
    AudioSource::StaticType();
    AssetRegistry::RegisterAssetLoader(".wav", LoadClipFile);
    AssetRegistry::RegisterAssetLoader(".ogg", LoadClipFile);
}

}  // namespace engine
