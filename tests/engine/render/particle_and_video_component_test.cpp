// Particle and video components without drawing: play and stop over a
// hierarchy, and video on game time with its end event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/describer.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/particles/particle_service.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/render/render_registry.h"
#include "engine/render/video/video_player_component.h"

namespace engine {
namespace {

class ParticleComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = &world_.CreateObject("Fire").AddComponent<ParticleSystemComponent>();
        child_ = &world_.CreateObject("Smoke", &parent_->GetTransform()).AddComponent<ParticleSystemComponent>();
        for (auto* system : {parent_, child_}) {
            // Play on awake is switched off, and then anything already started is stopped and
            // cleared, so a test begins with two idle, empty systems.
            system->play_on_awake = false;
            system->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
            system->emission_rate = 100.0f;
            system->lifetime = 1.0f;
        }
    }
    // This world has no particle service and is not stepped, so time passes for the two systems
    // through this call.
    void Simulate(float seconds) {
        for (auto* system : {parent_, child_}) system->Simulate(seconds);
    }

    // The world owns both components. The two pointers below only borrow them.
    World world_;
    ParticleSystemComponent* parent_ = nullptr;
    ParticleSystemComponent* child_ = nullptr;
};

TEST_F(ParticleComponentTest, PlayReachesChildrenOnlyWhenAsked) {
    parent_->Play(false);
    EXPECT_TRUE(parent_->IsEmitting());
    EXPECT_FALSE(child_->IsEmitting());
    parent_->Play(true);
    EXPECT_TRUE(child_->IsEmitting());
}

TEST_F(ParticleComponentTest, StopEmittingLetsParticlesLiveOutWhileStopAndClearEndsAtOnce) {
    parent_->Play();
    Simulate(0.5f);
    ASSERT_GT(parent_->ParticleCount(), 0);

    parent_->Stop(true, ParticleStopBehavior::StopEmitting);
    EXPECT_FALSE(parent_->IsEmitting());
    // A system counts as playing while particles are still alive, even after emission has stopped.
    EXPECT_TRUE(parent_->IsPlaying());
    // Longer than the 1 s lifetime, so even a particle born just before the stop has died by the
    // end.
    Simulate(1.1f);
    EXPECT_EQ(parent_->ParticleCount(), 0);
    EXPECT_FALSE(parent_->IsPlaying());

    parent_->Play();
    Simulate(0.5f);
    parent_->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // Nothing is simulated after the stop, so the particles must be gone at once, on the child as
    // well.
    EXPECT_EQ(parent_->ParticleCount() + child_->ParticleCount(), 0);
    EXPECT_FALSE(child_->IsPlaying());
}

TEST_F(ParticleComponentTest, ClearKeepsEmittingAndSwitchingTheObjectOffClears) {
    parent_->Play(false);
    Simulate(0.5f);
    parent_->Clear(false);
    EXPECT_EQ(parent_->ParticleCount(), 0);
    EXPECT_TRUE(parent_->IsEmitting());

    // Builds up particles again. Without this, the count of zero after switching off would prove
    // nothing.
    Simulate(0.5f);
    parent_->Object().SetActive(false);
    EXPECT_EQ(parent_->ParticleCount(), 0);
    EXPECT_FALSE(parent_->IsPlaying());
    // Set while the object is off, because it is read when the object comes on again and decides
    // whether emission starts.
    parent_->play_on_awake = true;
    parent_->Object().SetActive(true);
    EXPECT_TRUE(parent_->IsEmitting());
}

// What every run keeps for particles, headless too: the live list and the service that simulates it.
void AddParticleServices(World& world) {
    world.AddService(std::make_unique<RenderRegistry>());
    world.AddService(std::make_unique<ParticleService>(world));
}

// No renderer here: the world's own frames run the system, as in a headless session.
TEST(ParticleComponentHeadlessTest, OneShotBurstEndsAfterDurationPlusLifetime) {
    World world;
    AddParticleServices(world);
    auto& burst = world.CreateObject("Splash").AddComponent<ParticleSystemComponent>();
    burst.looping = false;
    burst.duration = 0.5f;
    burst.lifetime = 1.0f;
    // With no steady emission, every particle comes from the burst, so the count must be exactly
    // 30.
    burst.emission_rate = 0.0f;
    burst.bursts = {{0.475f, 30}};  // born at 0.5 s, the end of the cycle
    // 28 steps of 0.05 s make 1.4 s, just short of the end at 0.5 + 1.0 = 1.5 s. The system must
    // still play, although its cycle is long over.
    for (int frame = 0; frame < 28; ++frame) world.Step(0.05f);  // 1.4 s
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(burst.ParticleCount(), 30);
    // Four more steps make 1.6 s. The particles have died, and since it does not loop, the system
    // ends by itself.
    for (int frame = 0; frame < 4; ++frame) world.Step(0.05f);  // 1.6 s
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_FALSE(burst.IsAlive());
    EXPECT_EQ(burst.ParticleCount(), 0);
}

TEST(ParticleComponentHeadlessTest, NegativeBurstCountIsRefusedNamingTheField) {
    const FieldInfo* bursts = ParticleSystemComponent::StaticType().FindField("bursts");
    ASSERT_NE(bursts, nullptr);
    World world;
    auto& system = world.CreateObject("Spray").AddComponent<ParticleSystemComponent>();
    try {
        // The first entry is valid and the second is not. The error has to carry the index [1],
        // and the valid entry must not be left behind in the field.
        bursts->read(&system, Json::parse(R"([{"time": 0, "count": 3}, {"time": 0.5, "count": -2}])"),
                     NoReferenceCodec());
        FAIL() << "a negative count was read";
    } catch (const FieldError& error) {
        EXPECT_STREQ(error.what(), "[1]: count: -2 is outside 0 or more");
    }
    EXPECT_TRUE(system.bursts.empty()) << "the field keeps its value";
}

// Names what each "OnParticleCollision" message brings.
class ParticleHitLog final : public Component {
    KESTRO_COMPONENT(ParticleHitLog, Component)

public:
    std::vector<std::string> names;
    // Copies the name at the time of the hit, so the log does not depend on the other object
    // living on. A null sender is logged as "null".
    void OnParticleCollision(Component* other) { names.push_back(other ? other->Object().Name() : "null"); }
};

KESTRO_REGISTER(ParticleHitLog)

void ParticleHitLog::Describe(Describer<ParticleHitLog>& d) {
    // Binds the method to the message name. The string has to match the name under which the
    // collision is sent.
    d.Method("OnParticleCollision", &ParticleHitLog::OnParticleCollision);
}

TEST(ParticleCollisionTest, StreamHittingACapsuleEndsThereAndReportsBothWays) {
    World world;
    world.AddService(std::make_unique<PhysicsService>());
    AddParticleServices(world);
    SceneObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition({0, 0, 3});
    // The centre is at z = 3 and the radius is 0.4, so the stream meets the surface at z = 2.6.
    player.AddComponent<CapsuleCollider>().radius = 0.4f;
    auto& player_log = player.AddComponent<ParticleHitLog>();
    SceneObject& mouth = world.CreateObject("Vomit");
    auto& stream = mouth.AddComponent<ParticleSystemComponent>();
    auto& stream_log = mouth.AddComponent<ParticleHitLog>();
    stream.collide = true;
    // Without a cone the particles fly straight along +Z into the capsule and cannot miss it
    // sideways.
    stream.cone_angle = 0.0f;
    stream.speed = 10.0f;
    stream.emission_rate = 100.0f;
    stream.lifetime = 2.0f;
    // 30 steps of 0.02 s make 0.6 s. At speed 10 a particle could cover 6 units, twice the
    // distance to the capsule, and its 2 s lifetime cannot be what ends it.
    for (int frame = 0; frame < 30; ++frame) world.Step(0.02f);
    ASSERT_FALSE(stream_log.names.empty());
    EXPECT_EQ(stream_log.names.front(), "Player");
    ASSERT_FALSE(player_log.names.empty());
    EXPECT_EQ(player_log.names.front(), "Vomit");
    // The limit leaves 0.1 beyond the surface at 2.6 as slack.
    for (const Particle& p : stream.System().Particles()) EXPECT_LT(p.position.z, 2.7f) << "none pass the capsule";

    // Drops the hits of the first half, so that a name found later must be a new one.
    stream_log.names.clear();
    // The value has every bit set except bit 0.
    stream.collision_layers = ~1;  // the player's layer 0 left out: the stream passes
    for (int frame = 0; frame < 30; ++frame) world.Step(0.02f);
    EXPECT_TRUE(stream_log.names.empty());
}

TEST(VideoPlayerComponentTest, FollowsGameTimeAndRunsTheEndEventOnce) {
    World world;
    auto clip = std::make_shared<VideoClip>();
    clip->length = 1.0f;
    // Two frames over 1 s, so the second one starts at 0.5 s.
    clip->frames = {Texture::Solid(Color(1)), Texture::Solid(Color(0))};
    auto& video = world.CreateObject("Screen").AddComponent<VideoPlayerComponent>();
    video.clip = std::make_shared<VideoClipAsset>(clip);
    int ends = 0;
    video.finished.AddListener(video, [&] { ++ends; });
    EXPECT_FLOAT_EQ(video.Length(), 1.0f);

    video.Play();
    // A time scale of 0 pauses the game. 1.5 s of steps must leave the clip at its start.
    world.GetTime().time_scale = 0.0f;
    for (int i = 0; i < 30; ++i) world.Step(0.05f);
    EXPECT_DOUBLE_EQ(video.Time(), 0.0);

    world.GetTime().time_scale = 0.5f;  // slow motion: 1 s of clip takes 2 s
    for (int i = 0; i < 30; ++i) world.Step(0.05f);
    // 30 steps of 0.05 s at half speed are 0.75 s of clip time, which is inside the second frame.
    EXPECT_NEAR(video.Time(), 0.75, 1e-4);
    EXPECT_TRUE(video.IsPlaying());
    EXPECT_EQ(video.Player().FrameIndex(), 1);

    // Another 0.75 s would reach 1.5 s, well past the length of 1 s. The steps go on after the
    // end, so a repeated end event would show in the count.
    for (int i = 0; i < 30; ++i) world.Step(0.05f);
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_EQ(ends, 1);
}

TEST(VideoPlayerComponentTest, PlayWithoutAClipSaysSo) {
    World world;
    auto& video = world.CreateObject("Screen").AddComponent<VideoPlayerComponent>();
    // Created before Play, so that the error logged by that call is captured.
    LogCapture log;
    video.Play();
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VideoPlayerComponent on 'Screen': no clip to play"));
}

}  // namespace
}  // namespace engine
