/*
 * Takes the goggles out of the level when they are used. The sound is started at their position,
 * the tag and the sign are cleared, the picture is sent to the game manager, and the object is
 * switched off rather than destroyed.
 */
#include "player/pickup_night_vision.h"

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(PickupNightVision)

void PickupNightVision::Describe(engine::Describer<PickupNightVision>& d) {
    d.Field("audioSource", &PickupNightVision::audioSource)
        .Field("sign", &PickupNightVision::sign)
        .Field("itemIndicatorImage", &PickupNightVision::itemIndicatorImage);
}

// Replaces any value set before, with null if this object has no source; Action then plays
// nothing.
void PickupNightVision::OnStart() { audioSource = GetComponent<engine::AudioSource>(); }

void PickupNightVision::Action() {
    // Played on a pooled source: our own stops the moment the object is switched off.
    if (audioSource && audioSource->clip)
        if (auto* audio = Object().GetWorld().GetService<engine::AudioService>())
            audio->PlayClipAtPoint(audioSource->clip, GetTransform().Position());
    // A search for the object's former tag no longer finds it.
    Object().SetTag("Untagged");
    if (sign) sign->SetActive(false);
    if (itemIndicatorImage)
        if (GameManager* hub = GameManager::instance()) hub->ItemIndicator(itemIndicatorImage);
    Object().SetActive(false);
}

}  // namespace kestro
