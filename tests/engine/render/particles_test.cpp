#include <gtest/gtest.h>

#include "engine/render/particles/particles.h"

namespace engine {
namespace {

ParticleSettings Steady() {
    ParticleSettings settings;
    settings.emission_rate = 10.0f;
    settings.lifetime = 1.0f;
    settings.start_speed = 2.0f;
    settings.cone_angle = 0.0f;
    return settings;
}

TEST(ParticleSystemTest, EmitsAtItsRateAndRetiresAfterLifetime) {
    ParticleSystem system(Steady());
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    for (int i = 0; i < 5; ++i) system.Simulate(0.1f);
    EXPECT_EQ(system.Particles().size(), 5u);
    for (int i = 0; i < 20; ++i) system.Simulate(0.1f);
    EXPECT_NEAR(static_cast<double>(system.Particles().size()), 10.0, 1.0);  // rate x lifetime
    for (const auto& p : system.Particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST(ParticleSystemTest, StopEmittingLetsParticlesFinishButStopAndClearEndsAtOnce) {
    ParticleSystem system(Steady());
    system.Play();
    for (int i = 0; i < 5; ++i) system.Simulate(0.1f);
    system.StopEmitting();
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    system.Simulate(0.5f);
    EXPECT_TRUE(system.IsPlaying());
    system.Simulate(0.6f);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    system.Simulate(0.3f);
    system.StopAndClear();
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_FALSE(system.IsPlaying());
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayWhenTheSystemMovesLocalOnesFollow) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        ParticleSettings settings = Steady();
        settings.space = space;
        settings.start_speed = 0.0f;
        ParticleSystem system(settings);
        system.Play();
        system.Simulate(0.1f);
        ASSERT_EQ(system.Particles().size(), 1u);
        system.position = {5, 0, 0};
        const Vector3 seen = system.WorldPosition(system.Particles()[0]);
        EXPECT_EQ(seen.x, space == ParticleSpace::World ? 0.0f : 5.0f);
    }
}

TEST(ParticleSystemTest, MovesAlongTheSystemForwardAndBlendsColourOverLife) {
    ParticleSettings settings = Steady();
    settings.start_color = Color(1, 0, 0, 1);
    settings.end_color = Color(0, 0, 1, 0);
    ParticleSystem system(settings);
    system.rotation = Euler(0, 90, 0);  // forward becomes +X
    system.Play();
    system.Simulate(0.1f);
    system.Simulate(0.5f);
    const Particle& p = system.Particles()[0];
    const Vector3 at = system.WorldPosition(p);
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    const Color c = system.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

TEST(ParticleSystemTest, RespectsTheParticleCap) {
    ParticleSettings settings = Steady();
    settings.emission_rate = 1000.0f;
    settings.max_particles = 7;
    ParticleSystem system(settings);
    system.Play();
    system.Simulate(0.5f);
    EXPECT_EQ(system.Particles().size(), 7u);
}

}  // namespace
}  // namespace engine
