#pragma once
// The loading screen's concept picture for one build index.
#include "engine/core/asset.h"
#include "engine/core/describer.h"

namespace kestro {

struct LoadingDetailes {
    engine::AssetRef<engine::Asset> loadingImage;  // a sprite

    static void Describe(engine::Describer<LoadingDetailes>& d) { d.Field("loadingImage", &LoadingDetailes::loadingImage); }
};

}  // namespace kestro
