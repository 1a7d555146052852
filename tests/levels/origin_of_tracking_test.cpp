// The track trail: used once, its marks come on one a second in child order.
#include <gtest/gtest.h>

#include "engine/render/particles/particle_system_component.h"
#include "level_fixture.h"
#include "levels/origin_of_tracking.h"

namespace kestro {
namespace {

// Uses a trail once and counts its active marks as time passes. The marks are children of a
// separate object that is assigned before Started(), because the trail collects them when it
// starts. Action() then retires the origin and reveals the first mark at once, with the rest
// following by the clock.
class OriginOfTrackingTest : public testing::LevelTest {};

TEST_F(OriginOfTrackingTest, UsedOnceItRevealsTheMarksOneASecond) {
    Building();
    engine::SceneObject& origin = world_.CreateObject("Tracks");
    origin.SetTag("Usable");
    auto& sign = origin.AddComponent<engine::ParticleSystemComponent>();
    auto& trail = origin.AddComponent<OriginOfTracking>();
    engine::SceneObject& marks = world_.CreateObject("Marks");
    for (const char* name : {"Mark1", "Mark2", "Mark3"})
        world_.CreateObject(name, &marks.GetTransform()).SetActive(false);
    trail._marks = marks;
    Started();
    ASSERT_EQ(trail._trackingPaths.size(), 3u);
    EXPECT_EQ(trail._signParticle, &sign);
    EXPECT_TRUE(sign.IsPlaying());

    trail.Action();
    EXPECT_EQ(origin.Tag(), "Untagged");
    EXPECT_FALSE(sign.IsEmitting());
    // Counts the marks that are on; the order is checked separately by name.
    const auto on = [&] {
        int count = 0;
        for (const auto& mark : trail._trackingPaths) count += mark->ActiveSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(on(), 1);
    // Seven frames of 0.125 s make 0.875 s, just short of the second mark. The eighth reaches 1.0
    // s and reveals it.
    Step(0.875f, 0.125f);
    EXPECT_EQ(on(), 1);
    Step(0.125f, 0.125f);
    EXPECT_EQ(on(), 2);
    EXPECT_EQ(trail._trackingPaths[1]->Name(), "Mark2");
    Step(1.0f, 0.125f);
    EXPECT_EQ(on(), 3);
}

}  // namespace
}  // namespace kestro
