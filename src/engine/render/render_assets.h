#pragma once
// Render content as named assets (engine/core/asset_registry.h). Loaders for
// ".png" (TextureAsset), ".obj" (MeshAsset) and the data assets "Material"
// (SurfaceMaterial) and "VideoClip" (VideoClipAsset) come with RegisterRenderTypes.
//
// A "VideoClip" data asset: {"type": "VideoClip", "length": 12.5,
//   "frames": ["intro_000.png", ...], "sound": "intro_voice"}; frame files are
// relative to the data file's folder.
#include <memory>

#include "engine/core/asset.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/meshes/texture.h"
#include "engine/render/video/video.h"

namespace engine {

// Also the asset for sprites: a sprite is the whole picture.
class TextureAsset final : public Asset {
public:
    explicit TextureAsset(std::shared_ptr<Texture> loaded) : texture(std::move(loaded)) {}
    std::shared_ptr<Texture> texture;
};

class MeshAsset final : public Asset {
public:
    explicit MeshAsset(std::shared_ptr<Mesh> loaded) : mesh(std::move(loaded)) {}
    std::shared_ptr<Mesh> mesh;
};

class VideoClipAsset final : public Asset {
public:
    explicit VideoClipAsset(std::shared_ptr<VideoClip> loaded) : clip(std::move(loaded)) {}
    std::shared_ptr<VideoClip> clip;
};

void RegisterRenderAssetLoaders();

}  // namespace engine
