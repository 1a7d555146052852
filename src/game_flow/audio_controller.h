#pragma once
// Three volume numbers kept on the audio object; nothing applies them yet.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class AudioController : public engine::Component {
    KESTRO_COMPONENT(AudioController, engine::Component)

public:
    float themeMusicVolume = 0.0f;
    float fxVolume = 0.0f;
    float voiceCommandsVolume = 0.0f;
};

}  // namespace kestro
