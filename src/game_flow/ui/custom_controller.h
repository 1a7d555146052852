#pragma once
// A movable HUD touch button: drags move it in canvas pixels, so the same
// finger movement moves it equally on any screen. The touch control on the
// same object follows its rectangle.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Canvas;
class UiRect;
}  // namespace engine

namespace kestro {

class CustomController : public engine::Component,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler,
                         public engine::PointerDownHandler,
                         public engine::DropHandler {
    KESTRO_COMPONENT(CustomController, engine::Component)

public:
    engine::Ref<engine::UiRect> rectTransform;
    engine::Ref<engine::Canvas> canvas;  // its scale factor turns screen pixels into canvas pixels
    engine::Vector2 pos{0.0f};

    void OnCreate() override;

    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData&) override {}
    void OnDrop(const engine::PointerEventData&) override {}

private:
    float ScaleFactor() const;
};

}  // namespace kestro
