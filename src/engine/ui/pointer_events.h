#pragma once
// Pointer events for UI components. A component takes an event by also
// deriving the matching handler; the UI service delivers each event to the
// nearest object, from the one hit upwards through its parents, that has an
// enabled handler for it.
#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointer_id = 0;            // the touch id (the mouse's is InputService::kMouseTouchId)
    Vector2 position{0.0f};        // screen pixels, bottom-left origin
    Vector2 delta{0.0f};           // since the previous frame
    Vector2 press_position{0.0f};  // where the pointer went down
    SceneObject* pointer_enter = nullptr;  // the topmost object under the pointer now
    SceneObject* pointer_press = nullptr;  // the object that took the pointer down
    SceneObject* pointer_drag = nullptr;   // the object being dragged
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Down and up on the same object, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// The object that takes a drag is the nearest with a DragHandler.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// The object under the pointer where a drag ends.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(const PointerEventData& data) = 0;
};

}  // namespace engine
