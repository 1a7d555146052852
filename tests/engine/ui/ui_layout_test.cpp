/*
 * Checks the rectangles that UI elements get from anchors, pivot, offset and size, in screen
 * pixels with the origin at the bottom left. The canvas scale of 2 makes the 2560 x 1440 screen
 * 1280 x 720 canvas units, and the expected values follow from that.
 */
#include <gtest/gtest.h>

#include "ui_test_world.h"

namespace engine {
namespace {

TEST(UiLayoutTest, RectsFollowAnchorsPivotAndTheCanvasScale) {
    UiTestWorld t;
    EXPECT_FLOAT_EQ(t.canvas.ScaleFactor(), 2.0f);  // 1440 / 720
    struct Case {
        const char* name;
        RectLayout layout;
        ScreenRect expected;
    };
    // The stretched case worked through: the anchors span 1280 x 720, a size of -20 leaves 1260 x
    // 700, and scaled by 2 and centred that runs from (20, 20) to (2540, 1420).
    const Case cases[] = {
        {"pinned centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f}},
         {{1180.0f, 670.0f}, {1380.0f, 770.0f}}},
        {"top right, pivot at its corner", {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 100.0f}},
         {{2340.0f, 1220.0f}, {2540.0f, 1420.0f}}},
        {"stretched with a margin", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-20.0f, -20.0f}},
         {{20.0f, 20.0f}, {2540.0f, 1420.0f}}},
        {"bottom strip", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 5.0f}, {0.0f, 40.0f}},
         {{0.0f, 10.0f}, {2560.0f, 90.0f}}},
    };
    for (const auto& c : cases) {
        auto& rect = t.world.CreateObject(c.name, &t.canvas_object.GetTransform()).AddComponent<UiRect>();
        rect.anchor_min = c.layout.anchor_min;
        rect.anchor_max = c.layout.anchor_max;
        rect.pivot = c.layout.pivot;
        rect.anchored_position = c.layout.anchored_position;
        rect.size_delta = c.layout.size_delta;
        EXPECT_EQ(rect.WorldRect(), c.expected) << c.name;
    }
}

TEST(UiLayoutTest, ChildrenLayOutInTheirParentAndCanCopyAPosition) {
    UiTestWorld t;
    SceneObject& panel = t.Element("Panel", {100.0f, 100.0f}, {300.0f, 200.0f});  // (200..800, 200..600)
    auto& row = t.Element("Row", {0.0f, 0.0f}, {50.0f, 10.0f}, &panel).GetComponent<UiRect>()->GetTransform();
    auto row_rect = row.Object().GetComponent<UiRect>();
    // The pivot stays at the row's lower left, so the row grows outwards from that corner.
    row_rect->anchor_min = row_rect->anchor_max = Vector2(1.0f);  // the panel's top right
    EXPECT_EQ(row_rect->WorldRect(), (ScreenRect{{800.0f, 600.0f}, {900.0f, 620.0f}}));

    // The strike line moves onto the row wherever their parents are.
    auto strike = t.Element("Strike", {5.0f, 5.0f}, {10.0f, 2.0f}).GetComponent<UiRect>();
    // Set before the move, because the move places the pivot: (800, 600) on screen over scale 2
    // gives the anchored (400, 300).
    strike->pivot = Vector2(0.5f);
    strike->SetPivotPosition(row_rect->PivotPosition());
    EXPECT_EQ(strike->PivotPosition(), Vector2(800.0f, 600.0f));
    EXPECT_EQ(strike->anchored_position, Vector2(400.0f, 300.0f));
}

}  // namespace
}  // namespace engine
