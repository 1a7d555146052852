// The camera component without drawing: the main camera lookup, stored clear
// flags, the conversions on the current screen size and the filters it runs.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/blood_on_screen.h"
#include "engine/render/filters/bloom.h"
#include "engine/render/filters/earthquake_shake.h"
#include "engine/render/window/screen.h"

namespace engine {
namespace {

// Stands in for the codec that SetField asks for. It writes an entity reference as null and reads
// one as nullptr, which is enough here because the fields set in this file are plain numbers and
// an array.
class NoReferences final : public ReferenceCodec {
public:
    Json WriteReference(const Entity*) const override { return nullptr; }
    Entity* ReadReference(const Json&) const override { return nullptr; }
};

class CameraComponentTest : public ::testing::Test {
protected:
    // The conversions read the size from the static Screen, so it is set before the test body and
    // reset afterwards. At 200 x 100 the centre is pixel (100, 50) and the full-screen aspect is
    // 2.
    void SetUp() override { Screen::SetSize(200, 100); }
    void TearDown() override { Screen::Reset(); }

    // The world owns the object and its camera, so the returned reference is good until the camera
    // is destroyed or the fixture goes away.
    Camera& AddCamera(const std::string& name, const std::string& tag) {
        SceneObject& object = world_.CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }

    // gtest builds a new fixture for each test, so cameras left over from one test cannot answer
    // Camera::Main() in the next.
    World world_;
};

// Adds the cameras that must be passed over before the one that must be found: wrong tag, switched
// off, inactive object. An expectation after each stage shows which condition failed.
TEST_F(CameraComponentTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    AddCamera("Untagged", "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& disabled = AddCamera("Disabled", "MainCamera");
    disabled.SetEnabled(false);
    Camera& inactive = AddCamera("Inactive", "MainCamera");
    inactive.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& first = AddCamera("First", "MainCamera");
    AddCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    // This camera was created before "First", so it wins as soon as it is enabled again. The order
    // of creation decides, not the order of enabling.
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &disabled);
}

TEST_F(CameraComponentTest, FiltersComeFromItsObjectThenFromChildrenWithoutACameraOfTheirOwn) {
    Camera& camera = AddCamera("Main Camera", "MainCamera");
    camera.Object().AddComponent<Bloom>();
    // A disabled filter on the camera's own object must be left out, although its object is
    // active.
    camera.Object().AddComponent<BloodOnScreen>().SetEnabled(false);
    SceneObject& shake = world_.CreateObject("Shake", &camera.GetTransform());
    auto& quake = shake.AddComponent<EarthquakeShake>();
    SceneObject& idle = world_.CreateObject("Idle", &camera.GetTransform());
    idle.AddComponent<EarthquakeShake>();
    idle.SetActive(false);
    // This child has a camera, so its enabled BloodOnScreen belongs to that camera. If the walk
    // went into it, a third name would appear in the list.
    SceneObject& own = world_.CreateObject("Own camera", &camera.GetTransform());
    own.AddComponent<Camera>();
    own.AddComponent<BloodOnScreen>();

    // Walks the hierarchy again on every call, so the same lambda shows the effect of a filter
    // being switched off later.
    const auto names = [&] {
        std::vector<std::string> found;
        ForEachActiveScreenFilter(camera.Object(), [&](const ScreenFilterComponent& filter) {
            found.push_back(filter.Type().name);
        });
        return found;
    };
    // The vectors are compared element by element, so this checks the order too: the object's own
    // filters come before those of its children.
    EXPECT_EQ(names(), (std::vector<std::string>{"Bloom", "EarthquakeShake"}));
    quake.SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Bloom"}));
}

TEST_F(CameraComponentTest, MainNeverOutlivesItsTagAndFollowsANewOneByTheNextFrame) {
    Camera& first = AddCamera("First", "MainCamera");
    Camera& other = AddCamera("Other", "Untagged");
    EXPECT_EQ(Camera::Main(), &first);
    // No step runs between removing the tag and the lookup, so a result remembered from the call
    // above must be checked against the tag before it is returned.
    first.Object().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    other.Object().SetTag("MainCamera");
    // A camera that gains the tag may be picked up as late as the next frame, so the test steps
    // once before it asks.
    world_.Step(0.02f);
    EXPECT_EQ(Camera::Main(), &other);
    // Destroy gets the camera component here, and the step after it lets the removal take effect
    // before the lookup.
    world_.Destroy(&other);
    world_.Step(0.02f);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraComponentTest, StoredClearFlagsOutsideTheModesReadAsSkybox) {
    Camera& camera = AddCamera("Camera", "MainCamera");
    // Pairs a raw stored number with the mode it must read as. 2, 3 and 4 have modes of their own,
    // while 0, 99 and -1 fall back to Skybox just as 1 gives it.
    const struct {
        int stored;
        ClearMode mode;
    } cases[] = {{0, ClearMode::Skybox},     {1, ClearMode::Skybox},  {2, ClearMode::SolidColor},
                 {3, ClearMode::DepthOnly},  {4, ClearMode::Nothing}, {99, ClearMode::Skybox},
                 {-1, ClearMode::Skybox}};
    for (const auto& c : cases) {
        // Setting the field by name puts in the raw integer, which allows values such as 99 that
        // match no mode. The accessor and the view must then agree on the fallback.
        SetField(camera, "clear_flags", c.stored, NoReferences());
        EXPECT_EQ(camera.ClearModeToUse(), c.mode) << "stored " << c.stored;
        EXPECT_EQ(camera.View().clear_mode, c.mode) << "stored " << c.stored;
    }
}

TEST_F(CameraComponentTest, ViewTakesTheObjectPoseAndFields) {
    Camera& camera = AddCamera("Map", "MapCamera");
    camera.GetTransform().SetPosition({-23, 16, 4});
    camera.orthographic = true;
    // A negative size is kept as it stands, since it mirrors the picture and is not an error.
    // Clamping it or taking its absolute value would break this check.
    SetField(camera, "orthographic_size", -345.0f, NoReferences());
    // The array holds x, y, width and height as fractions of the screen, so this is the right
    // half. Its aspect is (0.5 * 200) / (1 * 100) = 1.
    SetField(camera, "rect", Json::array({0.5, 0, 0.5, 1}), NoReferences());
    // The mask has one bit for each layer, so layer 3 gives the value 8 expected below.
    camera.culling_mask = 1 << 3;
    const CameraView view = camera.View();
    EXPECT_EQ(view.name, "Map");
    EXPECT_EQ(view.position, Vector3(-23, 16, 4));
    EXPECT_FLOAT_EQ(view.orthographic_size, -345.0f);
    EXPECT_FLOAT_EQ(view.viewport.x, 0.5f);
    EXPECT_EQ(view.culling_mask, 8u);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);  // half of 200 x 100
}

TEST_F(CameraComponentTest, RayThroughTheScreenCentreRunsAlongTheCameraForward) {
    Camera& camera = AddCamera("Camera", "MainCamera");
    camera.GetTransform().SetPosition({1, 2, 3});
    camera.GetTransform().SetEulerAngles({0, 90, 0});  // looks along +X
    // Half of 200 x 100, so the ray leaves through the middle and must match the camera's forward
    // axis.
    const Ray ray = camera.ScreenPointToRay({100, 50, 0});
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane and not at the camera: from x = 1 it is moved forward along
    // +X by the near clip distance, while y and z stay as they were.
    EXPECT_NEAR(ray.origin.x, 1.0f + camera.near_clip_plane, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 2.0f, 1e-4f);
    EXPECT_NEAR(ray.origin.z, 3.0f, 1e-4f);
}

TEST_F(CameraComponentTest, ConversionsRoundTripOnTheCurrentScreenSize) {
    Camera& camera = AddCamera("Camera", "MainCamera");
    camera.GetTransform().SetPosition({0, 1, -2});
    const Vector3 world_point(0.7f, 1.4f, 6.0f);
    const Vector3 screen = camera.WorldToScreenPoint(world_point);
    // The z of a screen point is the depth along the camera's forward axis: from -2 to 6 is 8.
    // ScreenToWorldPoint needs that depth to find the same point again.
    EXPECT_NEAR(screen.z, 8.0f, 1e-4f);
    const Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world_point), 0.0f, 1e-3f);

    // Going through viewport coordinates must land on the same pixel as the direct conversion.
    const Vector3 viewport = camera.WorldToViewportPoint(world_point);
    const Vector3 again = camera.ViewportToScreenPoint(viewport);
    EXPECT_NEAR(again.x, screen.x, 1e-3f);
    EXPECT_NEAR(again.y, screen.y, 1e-3f);

    // Both sides double, so the aspect stays 2 and the point keeps its relative place. The size
    // must be read at each call, or the old pixel would come back.
    Screen::SetSize(400, 200);  // the same view on a larger screen lands on scaled pixels
    EXPECT_NEAR(camera.WorldToScreenPoint(world_point).x, screen.x * 2.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
