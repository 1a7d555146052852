/*
 * Routes pointers to the handlers of UI objects and passes the frame's UI on to the 2D layer. Each
 * input phase gathers touches and the mouse into one list, and every pointer id goes through
 * Began, Moved and Ended, which share a PointerState kept from press to release. The press, click
 * and drag handlers found at the press stay fixed for that gesture, while the drop target is
 * looked up at the release. Typing is handed over last, to the field then being edited.
 */
#include "engine/ui/ui_service.h"

#include <algorithm>

#include "engine/input/input_service.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

// The nearest object, from `from` up through its parents, with an enabled handler H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    // The search begins at the object itself, so a press on a label inside a button reaches the
    // button if the label has no handler. A null start gives null, so a missed hit test can be
    // passed straight in.
    for (SceneObject* object = from; object != nullptr;) {
        for (const auto& handler : object->GetComponents<H>())
            if (dynamic_cast<Component&>(*handler).IsActiveAndEnabled()) return object;
        Transform* parent = object->GetTransform().Parent();
        object = parent != nullptr ? &parent->Object() : nullptr;
    }
    return nullptr;
}

// Calls every enabled handler H on the object, each one guarded.
template <class H, class F>
void Deliver(SceneObject* object, F&& call) {
    if (object == nullptr) return;
    // One handler's call may disable or destroy the next, so each is checked just before its own
    // turn.
    for (const auto& handler : object->GetComponents<H>())
        if (handler && dynamic_cast<Component&>(*handler).IsActiveAndEnabled()) World::Guard([&] { call(*handler); });
}

}  // namespace

UiService::UiService(World& world, InputService& input) : world_(world), input_(input) {}

void UiService::RegisterCanvas(Canvas& canvas) {
    // A repeated registration keeps the canvas's first place, which decides the draw order among
    // equal sort orders.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiService::UnregisterCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiService::RegisterWorldText(Text3D& text) {
    if (std::find(world_texts_.begin(), world_texts_.end(), &text) == world_texts_.end()) world_texts_.push_back(&text);
}

void UiService::UnregisterWorldText(Text3D& text) { std::erase(world_texts_, &text); }

void UiService::OnRender() {
    if (auto* render = world_.GetService<RenderService>()) FillUiLayer(*this, render->Layer2D());
}

std::vector<SceneObject*> UiService::RaycastAll(Vector2 screen_point) const {
    std::vector<SceneObject*> hits;
    Walk([&](const UiNode& node) {
        // A control counts as a target by itself; a graphic must also have its raycast_target flag
        // set.
        const bool target = node.control != nullptr || (node.graphic != nullptr && node.graphic->raycast_target);
        if (target && node.groups.blocks_raycasts && node.rect.Contains(screen_point)) hits.push_back(node.object);
    });
    // The walk goes from the bottom up, so the reversal puts the topmost object first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

SceneObject* UiService::HitTest(Vector2 screen_point) const {
    const auto hits = RaycastAll(screen_point);
    return hits.empty() ? nullptr : hits.front();
}

void UiService::BeginEditing(InputField& field) {
    InputField* previous = editing_.Get();
    // The new field is stored before the old one ends its edit. A StoppedEditing call for the old
    // field then no longer matches and cannot clear the new one.
    editing_ = &field;
    if (previous != nullptr && previous != &field) previous->EndEdit();
}

void UiService::StoppedEditing(InputField& field) {
    if (editing_.Get() == &field) editing_.Reset();
}

// --- pointer routing -------------------------------------------------------------

void UiService::OnInput() {
    for (const Touch& pointer : Pointers()) {
        switch (pointer.phase) {
            case TouchPhase::Began: Began(pointer); break;
            case TouchPhase::Moved: Moved(pointer); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: Ended(pointer); break;
        }
    }
    // Comes after the pointers, so a press in this frame has already settled which field gets the
    // typing.
    if (InputField* field = editing_.Get()) World::Guard([&] { field->TakeTyping(input_); });
}

std::vector<Touch> UiService::Pointers() {
    std::vector<Touch> pointers;
    for (int i = 0; i < input_.TouchCount(); ++i) pointers.push_back(input_.GetTouch(i));
    if (!input_.mouse_emulates_touch) {
        const Vector2 position = input_.MousePosition();
        // Stationary stands for nothing to report here; a mouse still in that phase after the
        // tests below is not added.
        Touch mouse{kMousePointerId, TouchPhase::Stationary, position, position - last_mouse_position_};
        if (input_.GetMouseButtonDown(MouseButton::Left)) {
            mouse.phase = TouchPhase::Began;
        } else if (input_.GetMouseButton(MouseButton::Left)) {
            if (mouse.delta_position != Vector2(0.0f)) mouse.phase = TouchPhase::Moved;
        } else if (pointers_.count(kMousePointerId) != 0) {
            // The end is inferred from a remembered press whose button is no longer held. Ended
            // erases that entry, so the release is reported once.
            mouse.phase = TouchPhase::Ended;
        }
        if (mouse.phase != TouchPhase::Stationary) pointers.push_back(mouse);
    }
    // Updated even while the mouse emulates a touch, so turning that off later does not produce
    // one large jump in the delta.
    last_mouse_position_ = input_.MousePosition();
    return pointers;
}

PointerEventData UiService::EventData(const Touch& pointer, const PointerState& state) const {
    PointerEventData data;
    data.pointer_id = pointer.id;
    data.position = pointer.position;
    data.delta = pointer.delta_position;
    data.press_position = state.press_position;
    // Tested afresh at the current position, so it can differ from the object that was hit at the
    // press.
    data.pointer_enter = HitTest(pointer.position);
    data.pointer_press = state.press.Get();
    data.pointer_drag = state.drag.Get();
    data.dragging = state.dragging;
    return data;
}

void UiService::Began(const Touch& pointer) {
    PointerState state;
    SceneObject* hit = HitTest(pointer.position);
    state.hit = hit;
    // The three searches are separate because the handlers may sit on different objects, such as a
    // button that takes the click inside a panel that takes the drag.
    state.press = FindHandler<PointerDownHandler>(hit);
    state.click = FindHandler<PointerClickHandler>(hit);
    state.drag = FindHandler<DragHandler>(hit);
    state.press_position = pointer.position;
    pointers_[pointer.id] = state;

    // A press anywhere but on the field being edited ends the edit.
    if (InputField* field = editing_.Get(); field != nullptr && (hit == nullptr || !hit->GetTransform().IsChildOf(field->GetTransform())))
        World::Guard([&] { field->EndEdit(); });
    // Built after the edit has ended, so its hit test sees any change that ending made to the UI.
    const PointerEventData data = EventData(pointer, state);
    Deliver<PointerDownHandler>(state.press.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiService::Moved(const Touch& pointer) {
    const auto found = pointers_.find(pointer.id);
    if (found == pointers_.end()) return;
    PointerState& state = found->second;
    if (!state.drag) return;
    if (!state.dragging) {
        // Measured from the press point, so slow movement adds up over frames. At the default
        // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if (glm::length(pointer.position - state.press_position) < drag_threshold) return;
        state.dragging = true;
        const PointerEventData data = EventData(pointer, state);
        Deliver<BeginDragHandler>(state.drag.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The frame that starts a drag sends OnDrag as well as OnBeginDrag. The data is built again
    // because the first handler may have changed what lies under the pointer.
    const PointerEventData data = EventData(pointer, state);
    Deliver<DragHandler>(state.drag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void UiService::Ended(const Touch& pointer) {
    const auto found = pointers_.find(pointer.id);
    if (found == pointers_.end()) return;
    // Copied because the erase destroys the entry. With the entry gone before the handlers run,
    // the gesture is over whatever they do.
    const PointerState state = found->second;
    pointers_.erase(found);
    const PointerEventData data = EventData(pointer, state);
    // The search starts from the object hit at the press, so the release is delivered there even
    // if the pointer has moved off it.
    Deliver<PointerUpHandler>(FindHandler<PointerUpHandler>(state.hit.Get()), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (state.dragging) {
        // The drop target hears of the drop before the dragged object hears that the drag ended.
        // The return below keeps a drag from also counting as a click.
        Deliver<DropHandler>(FindHandler<DropHandler>(data.pointer_enter), [&](DropHandler& h) { h.OnDrop(data); });
        Deliver<EndDragHandler>(state.drag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
        return;
    }
    SceneObject* click = state.click.Get();
    // The release must lead to the same click handler as the press, though not to the same child:
    // pressing a button's label and releasing on its icon still clicks.
    if (click != nullptr && FindHandler<PointerClickHandler>(data.pointer_enter) == click)
        Deliver<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
