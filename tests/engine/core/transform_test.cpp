/*
 * Checks that Euler angles, axes, parenting, relative moves and LookAt agree on one set of
 * conventions: +Z is forward, +Y is up and a yaw of 90 degrees turns forward to +X. Transforms are
 * made through a World, which has to outlive the references taken from it. Within a test the steps
 * build on each other, so the expected numbers depend on the pose left by the lines before.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, EulerAnglesAreReadBackNormalisedToZeroTo360) {
    struct Case {
        Vector3 set, read;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},   {{0, -90, 0}, {0, 270, 0}}, {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, -10}, {0, 0, 350}}, {{0, 720, 0}, {0, 0, 0}},   {{-30, 10, 0}, {330, 10, 0}},
    };
    for (const auto& c : cases) {
        Vector3 read = EulerAngles(Euler(c.set));
        // A zero angle can come back as just under 360 after the round trip through a rotation, so
        // values above 359.999 are folded to about 0 before comparing.
        for (int i = 0; i < 3; ++i)
            if (read[i] > 359.999f) read[i] -= 360.0f;
        ExpectNear(read, c.read);
    }
}

TEST(TransformTest, AxesFollowTheRotation) {
    World world;
    Transform& t = world.CreateObject("t").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
    t.SetEulerAngles({-90, 0, 0});
    ExpectNear(t.Forward(), {0, 1, 0});
}

TEST(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    World world;
    Transform& parent = world.CreateObject("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& kept = world.CreateObject("kept").GetTransform();
    kept.SetPosition({10, 0, 5});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 5});
    // The world offset (0, 0, 5) lies along the parent's local -X after its 90 degree yaw, and the
    // scale of 2 halves it: -5 / 2 = -2.5.
    ExpectNear(kept.LocalPosition(), {-2.5f, 0, 0});
    ExpectNear(kept.LossyScale(), {1, 1, 1});

    Transform& moved = world.CreateObject("moved").GetTransform();
    moved.SetPosition({0, 0, 1});
    moved.SetParent(&parent, false);
    ExpectNear(moved.LocalPosition(), {0, 0, 1});
    // With false the local pose is kept and the world pose changes: local (0, 0, 1) is scaled to
    // 2, turned to +X and added to 10, giving 12.
    ExpectNear(moved.Position(), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint(moved.Position()), {0, 0, 1});
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(moved.SiblingIndex(), 1);
    EXPECT_TRUE(moved.IsChildOf(parent));
    parent.DetachChildren();
    ExpectNear(moved.Position(), {12, 0, 0});
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST(TransformTest, RotateTranslateAndDirectionTransforms) {
    World world;
    Transform& t = world.CreateObject("t").GetTransform();
    t.Rotate({0, 90, 0});
    t.Translate({0, 0, 2});  // along its own forward, now +X
    ExpectNear(t.Position(), {2, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.Position(), {2, 0, 1});
    t.SetEulerAngles({0, 0, 90});
    t.Rotate(kVectorUp, 90, Space::World);
    // The roll of 90 puts up at -X, and the yaw about the world axis then carries -X to +Z. A turn
    // about the object's own up would have left it at -X.
    ExpectNear(t.Up(), {0, 0, 1});
    ExpectNear(t.InverseTransformDirection(t.TransformDirection({1, 2, 3})), {1, 2, 3});
}

TEST(TransformTest, LookAtTurnsTowardThePointAndIgnoresAZeroDirection) {
    World world;
    Transform& t = world.CreateObject("t").GetTransform();
    t.SetPosition({1, 1, 1});
    t.LookAt({1, 1, 5});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt({4, 1, 1});
    ExpectNear(t.Forward(), {1, 0, 0});
    // The target equals the position, so there is no direction to normalise; the old rotation must
    // stay and no NaN may enter it.
    t.LookAt({1, 1, 1});
    ExpectNear(t.Forward(), {1, 0, 0});
    EXPECT_FALSE(std::isnan(t.Rotation().w));
}

}  // namespace
}  // namespace engine
