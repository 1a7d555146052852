#pragma once
// The full-screen fade the player makes at start, at death and on a restart:
// it brings the hub's brightness, contrast and chromatic settings to the
// picture when it starts, and fades its overlay in from or out to a colour.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace kestro {

class LevelLoadFade : public engine::Component {
    KESTRO_COMPONENT(LevelLoadFade, engine::Component)

public:
    engine::Ref<engine::SceneObject> LevelLoadFadeobj;  // the overlay: an image over the whole screen
    bool isNotSetBrightnessContrast = false;

    void OnStart() override;

    // Toward clear when fadeIn (the overlay then survives scene loads and goes when
    // clear), toward opaque otherwise (the overlay stays).
    void FadeAndLoadLevel(const engine::Color& color, float fadeLength, bool fadeIn);

private:
    engine::Routine Fade(float fadeLength, bool fadeIn);
};

}  // namespace kestro
