/*
 * Drives a ParticleSystem by hand with chosen time steps and checks its particle list, its playing
 * state and the positions and colours it works out. Steady() gives plain settings that most tests
 * take as they are or alter before building a system. A system does nothing until Play; after that
 * Simulate makes, ages and retires particles, so each expected count follows from the steps taken.
 * Nothing is drawn and no clock is read, which keeps the numbers repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/particles/particles.h"

namespace engine {
namespace {

// At 10 per second a 0.1 s step makes one particle, and a 1 s lifetime leaves about ten alive. The
// zero cone angle sends them straight forward, so their positions can be worked out by hand.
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
    // After 0.5 s nothing has reached its lifetime, so the count alive equals the count made.
    EXPECT_EQ(system.Particles().size(), 5u);
    // By 2.5 s old particles retire as new ones appear. Summed float steps can move a retirement
    // by one step, hence the tolerance of one particle.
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
    // The newest particle is at most 0.5 s old here, so the system still plays. The next 0.6 s
    // takes even that one past its 1 s lifetime.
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
        // Without speed of their own, particles can change place only through the system's move.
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
    // This step makes the first particle at age 0. The next one carries it 2.0 x 0.5 = 1.0 along
    // +X and to half its lifetime, where red and alpha, both going from 1 to 0, stand at 0.5.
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
    // Uncapped, this step would make 1000 x 0.5 = 500 particles.
    system.Simulate(0.5f);
    EXPECT_EQ(system.Particles().size(), 7u);
}

// Bursts, cycles and the start delay, stepped at 0.1 s: how many particles
// were made in all and when the system stops playing.
TEST(ParticleSystemTest, BurstsCyclesAndDelayDecideWhatIsEmittedAndWhenItEnds) {
    struct Case {
        const char* name;
        float duration;
        bool looping;
        float start_delay;
        std::vector<ParticleBurst> bursts;
        int emitted_in_3s;
        float ends_after;  // seconds; 0: still playing at 3 s
    };
    // The one shot's particles die at 0.5 s, but its cycle runs to 1 s. The late burst fires at
    // 0.95 s and lives 0.5 s more, to about 1.5 s. The delay adds 0.5 s to a 1 s cycle. The loop
    // fires 3 particles at 0, 0.5 and so on to 2.5 s, which makes 6 x 3 = 18.
    const Case cases[] = {
        {"one shot", 1.0f, false, 0.0f, {{0.0f, 20}}, 20, 1.0f},
        {"late burst outlives the cycle", 1.0f, false, 0.0f, {{0.0f, 5}, {0.95f, 7}}, 12, 1.5f},
        {"delayed", 1.0f, false, 0.5f, {{0.0f, 4}}, 4, 1.5f},
        {"looping every 0.5 s", 0.5f, true, 0.0f, {{0.0f, 3}}, 18, 0.0f},
        {"burst past the cycle never fires", 1.0f, false, 0.0f, {{1.5f, 9}}, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings settings;
        // No steady emission, so the totals come from the bursts alone.
        settings.emission_rate = 0.0f;
        settings.lifetime = 0.5f;
        settings.duration = c.duration;
        settings.looping = c.looping;
        settings.start_delay = c.start_delay;
        settings.bursts = c.bursts;
        ParticleSystem system(settings);
        system.Play();
        int emitted = 0;
        float ended = 0.0f;
        for (int step = 1; step <= 30; ++step) {
            system.Simulate(0.1f);
            // Particles made this step are younger than the step.
            for (const Particle& p : system.Particles()) emitted += p.age == 0.0f ? 1 : 0;
            // Keeps the first step at which playing has ended; 0 means it has not ended yet, which
            // is also what the looping case expects.
            if (!system.IsPlaying() && ended == 0.0f) ended = step * 0.1f;
        }
        EXPECT_EQ(emitted, c.emitted_in_3s);
        // An end is seen only at a step boundary, so one 0.1 s step plus rounding is allowed.
        EXPECT_NEAR(ended, c.ends_after, 0.11f);
    }
}

}  // namespace
}  // namespace engine
