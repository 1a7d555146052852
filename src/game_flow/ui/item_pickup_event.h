#pragma once
// A pick-up button in the HUD's list: it pulses its own image between two
// alphas while it is shown. The world pickup that made it adds the click handler.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace kestro {

class ItemPickupEvent : public engine::Component {
    KESTRO_COMPONENT(ItemPickupEvent, engine::Component)

public:
    bool id = false;
    engine::Ref<engine::Image> image;  // the item's picture
    engine::Ref<engine::Button> btn;
    float fadeDuration = 1.0f;
    float startAlpha = 0.2f;
    float targetAlpha = 0.4f;
    engine::Ref<engine::Image> imageToFade;

    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine Pulse();
};

}  // namespace kestro
