#pragma once
// A stand-alone picture fader that survives scene loads and removes itself
// after fading out. No scene flow uses it.
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace kestro {

class LoadFadeHelper : public engine::Component {
    KESTRO_COMPONENT(LoadFadeHelper, engine::Component)

public:
    engine::Ref<engine::Image> concept_;  // "concept" in data: the word is reserved in C++

    void Init(const engine::AssetRef<engine::Asset>& fadeTexture);
    engine::Routine DoFadeIn(float fadeLength);
    engine::Routine DoFadeOut(float fadeLength);
};

}  // namespace kestro
