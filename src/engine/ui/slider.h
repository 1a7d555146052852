#pragma once
// A horizontal slider from min_value (left) to max_value (right). Setting the
// value from code or by the pointer fires on_value_changed only when the value
// changes; SetValueWithoutNotify never fires it. The graphic on its object is
// the track; the UI draws the filled part and a handle at the value over it.
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
    KESTRO_COMPONENT(Slider, Selectable)

public:
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    SceneEventList on_value_changed;
    Color fill_color{0.6f, 0.6f, 0.6f, 1.0f};
    Color handle_color{1.0f};

    float Value() const { return value_; }
    void SetValue(float value) { ChangeValue(value_, Fit(value), on_value_changed, true); }
    void SetValueWithoutNotify(float value) { ChangeValue(value_, Fit(value), on_value_changed, false); }
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& data) override { FollowPointer(data); }
    void OnDrag(const PointerEventData& data) override { FollowPointer(data); }

private:
    // Clamped to the range (either way round), rounded for whole numbers.
    float Fit(float value) const;
    void FollowPointer(const PointerEventData& data);

    float value_ = 0.0f;
};

}  // namespace engine
