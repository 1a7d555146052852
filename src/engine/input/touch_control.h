#pragma once
// Base of the on-screen sticks and buttons. A control sits at an anchored
// position in its panel's canvas pixels; it follows one touch at a time, taken
// when the touch begins on it. The UI draws it with its sprite and neutral colour,
// and its label over them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/input/action_inputs.h"
#include "engine/input/screen_space.h"
#include "engine/input/touch.h"

namespace engine {

class InputService;
class TouchPanel;

class TouchControl : public Component {
    KESTRO_COMPONENT(TouchControl, Component)

public:
    Vector2 anchor{0.5f};            // point of the screen the control is pinned to (0..1)
    Vector2 pivot{0.5f};             // point of the control placed at the anchored position (0..1)
    Vector2 anchored_position{0.0f}; // canvas pixels from the anchor
    Vector2 size{100.0f};            // canvas pixels
    Color neutral_color{1.0f};       // the look when nothing presses it (dimmed buttons use alpha 0.1)
    AssetRef<Asset> sprite;
    std::string label;               // a short name of what the control does; empty: none
    Color label_color{0.0f, 0.0f, 0.0f, 1.0f};
    float label_font_size = 22.0f;   // canvas pixels

    void OnEnable() override;
    void OnDisable() override;

    Vector2 AnchoredPosition() const { return anchored_position; }
    void SetAnchoredPosition(Vector2 position) { anchored_position = position; }
    // The panel above the control (or on its object); null when there is none.
    Ref<TouchPanel> Panel() const;
    // Live: enabled and active inside an enabled, active panel.
    bool Live() const;
    ScreenRect ScreenRectFor(Vector2 screen_size) const;
    float ScaleFactorFor(Vector2 screen_size) const;
    // Whether a touch follows the control now.
    bool Touched() const { return touch_id_ >= 0; }

    // Called by the input service once per frame with this frame's touches.
    void FollowTouches(const std::vector<Touch>& touches, Vector2 screen_size);
    virtual void AddTo(ActionInputs& inputs) const = 0;

protected:
    // May a touch that begins at `point` take the control?
    virtual bool Accepts(Vector2 point, Vector2 screen_size) const = 0;
    // Still following it after it moved to `point`?
    virtual bool Keeps(Vector2 point, Vector2 screen_size) const = 0;
    virtual void OnTouchMoved(Vector2 point, Vector2 screen_size) = 0;
    virtual void OnTouchLost() = 0;
    // Logs a name the input service has no action for; such a control adds nothing.
    // An empty name binds nothing.
    void CheckActionName(std::string_view action) const;

private:
    void Release();

    InputService* service_ = nullptr;
    int touch_id_ = -1;
};

}  // namespace engine
