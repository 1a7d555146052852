#pragma once
// The UI's event system: hit testing at a screen point and routing the input
// service's pointers (every touch, and the mouse when it does not emulate one)
// to pointer handlers each frame. Add it to the world after the InputService;
// it routes in the input phase, so menus work at time scale 0. In the drawing
// phase it writes what the UI shows into the render service's 2D layer (add
// it before the render service, which draws that layer).
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/input/touch.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class Canvas;
class InputField;
class InputService;
class Text3D;

class UiService final : public WorldService {
public:
    UiService(World& world, InputService& input);

    // The mouse's pointer id when it does not emulate a touch.
    static constexpr int kMousePointerId = -1;

    float drag_threshold = 10.0f;  // screen pixels the pointer moves before a press becomes a drag

    void OnInput() override;
    void OnRender() override;

    // Objects whose raycast-target graphics (or live touch controls) cover the
    // point, topmost first. Events go to the first, so anything hit blocks
    // what lies beneath; a canvas group with blocks_raycasts false takes its
    // branch out of the hits.
    std::vector<SceneObject*> RaycastAll(Vector2 screen_point) const;
    SceneObject* HitTest(Vector2 screen_point) const;

    // What the UI shows, in draw order (see ui_tree.h).
    void Walk(FunctionRef<void(const UiNode&)> visit) const { WalkUi(*this, walk_layers_, visit); }

    // Enabled canvases, nested ones too, in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    InputService& Input() const { return input_; }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Enabled world-space texts, in the order they were enabled.
    const std::vector<Text3D*>& WorldTexts() const { return world_texts_; }
    void RegisterWorldText(Text3D& text);
    void UnregisterWorldText(Text3D& text);
    // The field being edited gets the typing; beginning another ends the first.
    void BeginEditing(InputField& field);
    void StoppedEditing(InputField& field);

private:
    struct PointerState {
        Ref<SceneObject> hit;    // under the pointer when it went down
        Ref<SceneObject> press;  // the pointer-down handler
        Ref<SceneObject> click;  // the click handler
        Ref<SceneObject> drag;   // the drag handler
        Vector2 press_position{0.0f};
        bool dragging = false;
    };
    // This frame's pointers: the touches, and the mouse when it is not one of them.
    std::vector<Touch> Pointers();
    void Began(const Touch& pointer);
    void Moved(const Touch& pointer);
    void Ended(const Touch& pointer);
    PointerEventData EventData(const Touch& pointer, const PointerState& state) const;

    World& world_;
    InputService& input_;
    std::vector<Canvas*> canvases_;
    std::vector<Text3D*> world_texts_;
    mutable std::vector<UiWalkLayer> walk_layers_;  // kept between walks so drawing allocates nothing
    std::map<int, PointerState> pointers_;
    Ref<InputField> editing_;
    Vector2 last_mouse_position_{0.0f};
};

}  // namespace engine
