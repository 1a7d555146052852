/*
 * Registers the component and describes its volume fields by name, with no behaviour of its own.
 */
#include "game_flow/audio_controller.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(AudioController)

void AudioController::Describe(engine::Describer<AudioController>& d) {
    d.Field("themeMusicVolume", &AudioController::themeMusicVolume)
        .Field("fxVolume", &AudioController::fxVolume)
        .Field("voiceCommandsVolume", &AudioController::voiceCommandsVolume);
}

}  // namespace kestro
