/*
 * Checks the way from a scripted touch to a widget: which element lies on top at a point, whether
 * canvas groups let the touch reach it, and whether it ends as a click, a drag or a drop. Touches
 * are scripted in screen pixels, and a frame is run after each phase so that the UI sees it.
 * Elements are laid out in canvas units at scale 2, so a 100-unit button covers 200 pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/describer.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_test_world.h"

namespace engine {

// Records the pointer events it gets; moves its touch control by drags, as the
// layout editor's buttons do.
class PointerProbe : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler {
    KESTRO_COMPONENT(PointerProbe, Component)

public:
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin drag"); }
    // Delta arrives in screen pixels, so half of it is the move in canvas units. On an object
    // without a touch control the drag is just recorded.
    void OnDrag(const PointerEventData& data) override {
        events.push_back("drag");
        if (auto control = GetComponent<TouchControl>())
            control->SetAnchoredPosition(control->AnchoredPosition() + data.delta / 2.0f);  // canvas scale 2
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end drag"); }
    void OnDrop(const PointerEventData&) override { events.push_back("drop"); }
};
KESTRO_REGISTER(PointerProbe)
void PointerProbe::Describe(Describer<PointerProbe>&) {}

namespace {

TEST(UiPointerTest, HitTestingPicksTheTopmostTarget) {
    UiTestWorld t;
    SceneObject& back = t.ImageElement("Back", {0.0f, 0.0f}, {200.0f, 200.0f}).Object();
    SceneObject& front = t.ImageElement("Front", {50.0f, 50.0f}, {100.0f, 100.0f}).Object();  // later sibling
    SceneObject& child = t.ImageElement("Child", {0.0f, 0.0f}, {20.0f, 20.0f}, &back).Object();

    // Listed top first: on screen Front covers 100..300 and Back 0..400 both ways, while Child
    // ends at 40 and is missed.
    EXPECT_EQ(t.ui.RaycastAll({150.0f, 150.0f}), (std::vector<SceneObject*>{&front, &back}));
    EXPECT_EQ(t.ui.HitTest({20.0f, 20.0f}), &child);  // children over their parent
    EXPECT_EQ(t.ui.HitTest({1000.0f, 1000.0f}), nullptr);

    front.GetTransform().SetSiblingIndex(0);  // now drawn first, so beneath
    EXPECT_EQ(t.ui.HitTest({150.0f, 150.0f}), &back);

    // With Child inactive and Back no longer a raycast target, nothing at this point can be hit.
    back.GetComponent<Image>()->raycast_target = false;
    child.SetActive(false);
    EXPECT_EQ(t.ui.HitTest({20.0f, 20.0f}), nullptr);

    // A canvas of a higher order is on top whatever the order it came in.
    SceneObject& upper = t.world.CreateObject("Upper");
    upper.AddComponent<Canvas>().sort_order = 5;
    SceneObject& over = t.ImageElement("Over", {0.0f, 0.0f}, {200.0f, 200.0f}, &upper).Object();
    // 5 beats 1 here; the next check drops Upper to 0, so the older canvas wins although Upper was
    // created later.
    t.canvas.sort_order = 1;
    EXPECT_EQ(t.ui.HitTest({150.0f, 150.0f}), &over);
    upper.GetComponent<Canvas>()->sort_order = 0;
    // Front lies beneath Back, but Back has stopped taking raycasts.
    EXPECT_EQ(t.ui.HitTest({150.0f, 150.0f}), &front);
}

struct BlockerCase {
    const char* name;
    bool blocks_raycasts;
    bool interactable;
    bool clicked;
};

TEST(UiPointerTest, CanvasGroupsDecideWhetherAClickGetsThrough) {
    const BlockerCase cases[] = {
        {"full-screen blocker", true, true, false},
        {"blocker that lets touches through", false, true, true},
    };
    for (const auto& c : cases) {
        // A world of its own for each case, so no canvas group carries over.
        UiTestWorld t;
        auto& button_object = t.Element("Button", {0.0f, 0.0f}, {100.0f, 100.0f});
        button_object.AddComponent<Image>();
        int clicks = 0;
        button_object.AddComponent<Button>().on_click.AddListener(button_object, [&] { ++clicks; });

        SceneObject& loading = t.Element("Loading", {0.0f, 0.0f}, {0.0f, 0.0f});
        auto rect = loading.GetComponent<UiRect>();
        // Anchors from corner to corner with zero size; as the later sibling it lies over the
        // button.
        rect->anchor_max = Vector2(1.0f);  // the whole screen
        loading.AddComponent<Image>();
        loading.AddComponent<CanvasGroup>().blocks_raycasts = c.blocks_raycasts;
        t.Tap({100.0f, 100.0f});
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.name;
    }
}

TEST(UiPointerTest, GroupThatIsNotInteractableStopsItsButtons) {
    UiTestWorld t;
    SceneObject& page = t.Element("Page", {0.0f, 0.0f}, {500.0f, 500.0f});
    auto& group = page.AddComponent<CanvasGroup>();
    auto& button_object = t.Element("Button", {0.0f, 0.0f}, {100.0f, 100.0f}, &page);
    button_object.AddComponent<Image>();
    auto& button = button_object.AddComponent<Button>();
    int clicks = 0;
    button.on_click.AddListener(button, [&] { ++clicks; });

    // The group sits on the page; its flag alone makes the button below it report that it is not
    // interactable.
    group.interactable = false;
    t.Tap({100.0f, 100.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsInteractable());
    group.interactable = true;
    t.Tap({100.0f, 100.0f});
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointerTest, ClickNeedsDownAndUpOnTheSameWidgetWithoutADrag) {
    UiTestWorld t;
    auto& button_object = t.Element("Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    button_object.AddComponent<Image>();
    int clicks = 0;
    button_object.AddComponent<Button>().on_click.AddListener(button_object, [&] { ++clicks; });
    t.ImageElement("Elsewhere", {500.0f, 0.0f}, {100.0f, 100.0f});

    t.input.ScriptTouch(1, TouchPhase::Began, {100.0f, 100.0f});
    t.Frame();
    // Elsewhere covers 1000..1200 across, so the finger comes up on a different widget from the
    // one it pressed.
    t.input.ScriptTouch(1, TouchPhase::Ended, {1100.0f, 100.0f});  // let go on another widget
    t.Frame();
    EXPECT_EQ(clicks, 0);

    t.input.ScriptTouch(2, TouchPhase::Began, {100.0f, 100.0f});
    t.Frame();
    // The 4-pixel move stays below the distance that starts a drag, which would have cost the
    // click.
    t.input.ScriptTouch(2, TouchPhase::Ended, {104.0f, 100.0f});  // a wobble is still a click
    t.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointerTest, DragBeginsPastTheThresholdAndDropsOnTheTarget) {
    UiTestWorld t;
    SceneObject& item = t.Element("Item", {0.0f, 0.0f}, {100.0f, 100.0f});  // screen (0..200, 0..200)
    item.AddComponent<Image>();
    auto& probe = item.AddComponent<PointerProbe>();
    SceneObject& slot = t.Element("Slot", {500.0f, 0.0f}, {100.0f, 100.0f});
    slot.AddComponent<Image>();
    auto& target = slot.AddComponent<PointerProbe>();

    // These lie 5, 200 and 1000 pixels from the press at x = 100: the first gives no event, the
    // second begins the drag and moves, the third just moves and lands over the slot.
    const Vector2 path[] = {{105.0f, 100.0f}, {300.0f, 100.0f}, {1100.0f, 100.0f}};
    t.input.ScriptTouch(1, TouchPhase::Began, {100.0f, 100.0f});
    t.Frame();
    for (const Vector2& point : path) {
        t.input.ScriptTouch(1, TouchPhase::Moved, point);
        t.Frame();
    }
    t.input.ScriptTouch(1, TouchPhase::Ended, {1100.0f, 100.0f});
    t.Frame();
    // The first 5 pixels stay under the threshold.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down", "begin drag", "drag", "drag", "up", "end drag"}));
    // The slot gets the drop alone; up and end drag go to the element where the press began.
    EXPECT_EQ(target.events, (std::vector<std::string>{"drop"}));
}

TEST(UiPointerTest, DraggingAPlacedTouchButtonMovesItWithoutPressingIt) {
    UiTestWorld t;
    SceneObject& panel = t.world.CreateObject("Controls");
    // Above the canvas, so the touch goes to the button and not to the backdrop at the same point.
    panel.AddComponent<TouchPanel>().sort_order = 10;
    SceneObject& button_object = t.world.CreateObject("Jump", &panel.GetTransform());
    auto& button = button_object.AddComponent<TouchButton>();
    button.action = "Jump";
    button.anchor = Vector2(0.0f);
    button.anchored_position = {100.0f, 100.0f};  // screen (100..300, 100..300)
    button.dynamic_region = true;
    button_object.AddComponent<PointerProbe>();
    t.ImageElement("Backdrop", {0.0f, 0.0f}, {1000.0f, 1000.0f});  // beneath the panel

    t.input.ScriptTouch(1, TouchPhase::Began, {200.0f, 200.0f});
    t.Frame();
    t.input.ScriptTouch(1, TouchPhase::Moved, {250.0f, 200.0f});
    t.Frame();
    t.input.ScriptTouch(1, TouchPhase::Moved, {650.0f, 240.0f});
    t.Frame();
    // Looked at while the finger is still down, since a release would let go of the button anyway.
    EXPECT_FALSE(t.input.GetButton("Jump"));
    t.input.ScriptTouch(1, TouchPhase::Ended, {650.0f, 240.0f});
    t.Frame();
    // The moves add up to (450, 40) pixels, or (225, 20) units, on top of the starting (100, 100).
    // The first 50 pixels count too, although they also start the drag.
    EXPECT_EQ(button.AnchoredPosition(), Vector2(325.0f, 120.0f));
    EXPECT_EQ(button.ScreenRectFor(Screen::Area().Size()).Center(), Vector2(650.0f, 240.0f));  // under the finger
}

}  // namespace
}  // namespace engine
