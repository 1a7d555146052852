#pragma once
// A button: a click (or Invoke from code) runs on_click's bound calls, then
// its run-time listeners. Clicks are ignored while not interactable.
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
    KESTRO_COMPONENT(Button, Selectable)

public:
    SceneEventList on_click;

    // Clicks from code, as a press would (also while not interactable).
    void Invoke() { on_click.Invoke(); }
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
