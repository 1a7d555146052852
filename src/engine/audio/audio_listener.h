#pragma once
// Where the sound is heard from: the first enabled listener's object. The
// listener volume is global (it outlives scenes) and scales every sound.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {

class AudioService;

class AudioListener : public Component {
    KESTRO_COMPONENT(AudioListener, Component)

public:
    // Clamped to 0..1, so stepped fades land exactly on 0 and 1; non-finite values are refused.
    static void SetVolume(float volume);
    static float GetVolume();

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioService* service_ = nullptr;
};

}  // namespace engine
