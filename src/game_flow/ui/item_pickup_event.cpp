/*
 * Runs a repeating fade on the object's own image. OnCreate finds the image, and enabling the
 * component starts a routine that fades between the two alphas, swaps them and goes again until
 * the image is gone.
 */
#include "game_flow/ui/item_pickup_event.h"

#include <algorithm>
#include <utility>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace kestro {

KESTRO_REGISTER(ItemPickupEvent)

void ItemPickupEvent::Describe(engine::Describer<ItemPickupEvent>& d) {
    d.Field("id", &ItemPickupEvent::id)
        .Field("image", &ItemPickupEvent::image)
        .Field("btn", &ItemPickupEvent::btn)
        .Field("fadeDuration", &ItemPickupEvent::fadeDuration)
        .Field("startAlpha", &ItemPickupEvent::startAlpha)
        .Field("targetAlpha", &ItemPickupEvent::targetAlpha)
        .Field("imageToFade", &ItemPickupEvent::imageToFade);
}

void ItemPickupEvent::OnCreate() {
    btn = GetComponent<engine::Button>();
    imageToFade = GetComponent<engine::Image>();
}

void ItemPickupEvent::OnEnable() { StartRoutine(Pulse()); }

engine::Routine ItemPickupEvent::Pulse() {
    float from = startAlpha;
    float to = targetAlpha;
    while (imageToFade) {
        float elapsed = 0.0f;
        // The body runs before the test, so even a zero duration waits one frame per pass instead
        // of spinning within it.
        do {
            elapsed += engine::GameTime().delta_time;
            // With the defaults, 0.5 s into a fade from 0.2 to 0.4 gives 0.3; the clamp keeps the
            // last step from overshooting.
            const float fraction = fadeDuration > 0.0f ? std::clamp(elapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
            if (engine::Image* picture = imageToFade.Get()) picture->SetAlpha(from + (to - from) * fraction);
            co_await engine::NextFrame();
        } while (elapsed < fadeDuration);
        std::swap(from, to);
    }
}

}  // namespace kestro
