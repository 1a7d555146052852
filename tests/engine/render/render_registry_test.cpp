// The live render components of a world, without drawing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/lights/light_component.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {

// The members are initialised in the order declared, so the world exists before the registry is
// added to it. The world owns the registry; live is a reference that lasts as long as the world.
struct RegisteredWorld {
    World world;
    RenderRegistry& live = world.AddService(std::make_unique<RenderRegistry>());
};

TEST(RenderRegistryTest, ListsEachWorldsLiveComponentsInEnableOrder) {
    RegisteredWorld a;
    Camera& first = a.world.CreateObject("First").AddComponent<Camera>();
    Camera& second = a.world.CreateObject("Second").AddComponent<Camera>();
    LightComponent& lamp = a.world.CreateObject("Lamp").AddComponent<LightComponent>();
    // A second world filled alongside the first shows that the lists are kept per world.
    RegisteredWorld b;
    Camera& other = b.world.CreateObject("Other").AddComponent<Camera>();

    EXPECT_EQ(a.live.Live<Camera>(), (std::vector<Camera*>{&first, &second}));
    EXPECT_EQ(a.live.Live<LightComponent>(), (std::vector<LightComponent*>{&lamp}));
    EXPECT_EQ(b.live.Live<Camera>(), (std::vector<Camera*>{&other}));

    // Switched off, the component leaves; on again, it comes last.
    first.SetEnabled(false);
    EXPECT_EQ(a.live.Live<Camera>(), (std::vector<Camera*>{&second}));
    first.SetEnabled(true);
    EXPECT_EQ(a.live.Live<Camera>(), (std::vector<Camera*>{&second, &first}));
    // Switching off the whole object takes its camera off the list too, though the component
    // itself stays enabled.
    second.Object().SetActive(false);
    EXPECT_EQ(a.live.Live<Camera>(), (std::vector<Camera*>{&first}));

    a.world.Destroy(&lamp.Object());
    // The list is checked after a step, which gives the world a chance to carry out the destroy.
    a.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(a.live.Live<LightComponent>().empty());
}

}  // namespace
}  // namespace engine
