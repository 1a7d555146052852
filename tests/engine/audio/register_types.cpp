// The audio component types, known by name before any test runs.
#include "engine/audio/audio_registration.h"

namespace {

bool RegisterTypes() {
    engine::RegisterAudioTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
