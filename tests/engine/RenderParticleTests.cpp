/*
 * Checks the life of particle systems: emission, ageing, stopping, restarting and the modules that
 * change particles over time. Some tests advance the whole engine with Tick, so time scale, stop
 * actions and object activation take part; others call Simulate on one system to step it directly.
 * Systems start playing as soon as the component is added, so settings are written before the
 * first step, or the system is cleared and played again. The particle count, isPlaying, isEmitting
 * and IsAlive are then compared at chosen times.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Seconds per frame, so 20 frames make one second and Tick(n, kDt) advances n × 0.05 s.
constexpr float kDt = 0.05f;

class RenderParticleTest : public testsupport::EngineTest {
protected:
    // A one-shot puff: one burst of `count` at the start, no steady emission.
    ParticleSystem& MakeBurst(int count, float lifetime, ParticleStopAction action = ParticleStopAction::None) {
        // The system is already playing when AddComponent returns. The settings below still apply
        // because no frame has run yet; callers may adjust more of them before their first Tick.
        GameObject& go = GameObject::Create("Puff");
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main.looping = false;
        ps.main.duration = 0.2f;
        ps.main.startLifetime = lifetime;
        ps.main.startSpeed = 2.0f;
        ps.main.stopAction = action;
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts = {{0.0f, count}};
        return ps;
    }
};

TEST_F(RenderParticleTest, BurstEffectDiesAfterItsLifetime) {
    ParticleSystem& ps = MakeBurst(12, 0.5f);
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    Tick(1, kDt);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.IsAlive());

    Tick(8, kDt);  // 0.45 s: alive
    EXPECT_EQ(ps.particleCount(), 12);
    // The three states end at different times: emission stops with the 0.2 s duration, while
    // isPlaying and IsAlive hold until the last particle has died.
    EXPECT_FALSE(ps.isEmitting()) << "a 0.2 s one-shot has stopped emitting";
    EXPECT_TRUE(ps.isPlaying()) << "still playing while particles live";

    Tick(2, kDt);  // 0.55 s
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(RenderParticleTest, NothingAgesOrMovesAtTimeScaleZero) {
    ParticleSystem& ps = MakeBurst(5, 1.0f);
    Tick(2, kDt);
    ASSERT_EQ(ps.particleCount(), 5);
    // This has to be a copy. A reference to the live list would compare the particles with
    // themselves.
    const std::vector<Particle> before = ps.particles();
    const float playTime = ps.time();

    Time::SetTimeScale(0.0f);
    Tick(200, kDt);  // ten real seconds
    ASSERT_EQ(ps.particleCount(), 5);
    for (size_t i = 0; i < before.size(); ++i) {
        // Exact comparison is intended: at scale zero a step must add nothing at all, not just
        // very little.
        EXPECT_EQ(ps.particles()[i].age, before[i].age);
        EXPECT_EQ(ps.particles()[i].position, before[i].position);
    }
    EXPECT_EQ(ps.time(), playTime);
    EXPECT_TRUE(ps.IsAlive());

    Time::SetTimeScale(1.0f);
    Tick(20, kDt);
    EXPECT_FALSE(ps.IsAlive()) << "the lifetime runs again with game time";
}

TEST_F(RenderParticleTest, UnscaledEffectRunsWhilePaused) {
    ParticleSystem& ps = MakeBurst(3, 0.3f);
    // With the time scale at zero, both the burst and the ageing must come from unscaled time: 10
    // frames are 0.5 s, past the 0.3 s lifetime.
    ps.main.useUnscaledTime = true;
    Time::SetTimeScale(0.0f);
    Tick(1, kDt);
    EXPECT_EQ(ps.particleCount(), 3);
    Tick(10, kDt);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(RenderParticleTest, StopActionsRunOnceTheEffectHasFinished) {
    ParticleSystem& destroyed = MakeBurst(4, 0.3f, ParticleStopAction::Destroy);
    // The handle turns false once the object is destroyed. The plain reference `destroyed` must
    // not be used after that, so only the handle is asked below.
    Handle<GameObject> destroyedObject(destroyed.gameObject());
    ParticleSystem& disabled = MakeBurst(4, 0.3f, ParticleStopAction::Disable);
    ParticleSystem& called = MakeBurst(4, 0.3f, ParticleStopAction::Callback);
    int calls = 0;
    called.onStopped = [&](ParticleSystem& s) {
        ++calls;
        EXPECT_EQ(&s, &called);
    };

    // The 0.2 s duration is already over here but particles still live, so this shows that stop
    // actions wait for the last particle and not for the end of emission.
    Tick(5, kDt);  // 0.25 s
    EXPECT_TRUE(destroyedObject);
    EXPECT_TRUE(disabled.gameObject().activeSelf());
    EXPECT_EQ(calls, 0);

    Tick(2, kDt);  // 0.35 s: all dead
    EXPECT_FALSE(destroyedObject) << "the finished effect removed its object";
    EXPECT_FALSE(disabled.gameObject().activeSelf());
    EXPECT_EQ(calls, 1);
    Tick(10, kDt);
    EXPECT_EQ(calls, 1) << "once";
}

TEST_F(RenderParticleTest, StopEndsEmissionAndLetsParticlesFinish) {
    GameObject& go = GameObject::Create("Smoke");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.startLifetime = 0.98f;  // just under 20 frames, away from a float tie
    ps.main.stopAction = ParticleStopAction::Callback;
    int stopped = 0;
    ps.onStopped = [&](ParticleSystem&) { ++stopped; };
    // 20 per second × 0.05 s gives one particle per frame, so the count equals the number of
    // frames.
    ps.emission.rateOverTime = 20.0f;
    Tick(10, kDt);  // 0.5 s at 20/s
    EXPECT_EQ(ps.particleCount(), 10);

    // Unlike an effect that runs out by itself, an explicit Stop ends isPlaying at once, while
    // IsAlive stays true for the particles left.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    // After 25 frames the particle from frame 5 is 20 frames old (1.0 s, over 0.98), and the one
    // from frame 6 is 19 frames old (0.95 s) and still alive.
    Tick(15, kDt);  // the first five, emitted on frames 1 to 5, have lived their second
    EXPECT_EQ(ps.particleCount(), 5) << "no new ones, the older ones die first";
    Tick(7, kDt);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    // The callback also runs after an explicit Stop, but only when the remaining particles are
    // gone.
    EXPECT_EQ(stopped, 1);

    ps.Play();
    Tick(10, kDt);
    EXPECT_EQ(ps.particleCount(), 10) << "a new cycle";
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(RenderParticleTest, LoopingBurstsRepeatEveryCycle) {
    GameObject& go = GameObject::Create("Fountain");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.duration = 1.0f;
    // Nothing dies during the test, so the particle count is the total emitted so far.
    ps.main.startLifetime = 100.0f;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.5f, 3}};
    // Play time goes 0.45, 0.55, 2.55. The burst sits at 0.5 in each 1 s cycle, so the counts are
    // 0, 3 and 9; the last call must fire the bursts of both cycles it passes. Looping is left at
    // its default, which has to be on.
    ps.Simulate(0.45f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 3);
    ps.Simulate(2.0f);  // crosses 1.5 and 2.5
    EXPECT_EQ(ps.particleCount(), 9);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(RenderParticleTest, RateAndCapAndDelay) {
    GameObject& go = GameObject::Create("Stream");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.startLifetime = 100.0f;
    ps.main.startDelay = 0.5f;
    ps.main.maxParticles = 25;
    ps.emission.rateOverTime = 10.0f;
    // The delay uses up the first 0.5 s. The next second gives 10 × 1 = 10 particles, and 5 more
    // would bring 60 without the cap of 25.
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 0) << "start delay";
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Simulate(5.0f);
    EXPECT_EQ(ps.particleCount(), 25) << "capped at maxParticles";
}

TEST_F(RenderParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem& local = MakeBurst(1, 10.0f);
    ParticleSystem& world = MakeBurst(1, 10.0f);
    world.main.simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {&local, &world}) {
        // With no speed and no shape the particle starts exactly at the object's origin and stays
        // there, so any later offset comes from the simulation space alone.
        ps->main.startSpeed = 0.0f;
        ps->shape.enabled = false;
    }
    Tick(1, kDt);
    local.transform().SetPosition({10, 0, 0});
    world.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(local.WorldPosition(local.particles()[0]), glm::vec3(10, 0, 0)) << "moves with its object";
    EXPECT_EQ(world.WorldPosition(world.particles()[0]), glm::vec3(0, 0, 0)) << "left where it was emitted";
}

TEST_F(RenderParticleTest, GravityAndOverLifetimeModules) {
    ParticleSystem& ps = MakeBurst(1, 2.0f);
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 2.0f;
    ps.main.gravityModifier = 1.0f;
    ps.shape.enabled = false;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient({{{1, 1, 1}, 0.0f}, {{1, 0, 0}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // The burst appears at the end of this short step with age 0, so the next call gives the
    // particle exactly one second of life.
    ps.Simulate(0.05f);  // emits at the end of the step
    ps.Simulate(1.0f);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f) << "a second of gravity";
    // Velocity is updated before position in steps of 0.1 s, which gives 0.55 g, about -5.40. The
    // exact formula would give 0.5 g, about -4.91, so changing the step size or the update order
    // breaks this.
    EXPECT_NEAR(p.position.y, -9.81f * 0.55f, 1e-2f) << "stepwise: (0.1 + ... + 1.0) × 0.1 × g";
    // Age 1 of 2 s is 0.5 on the curves: the start size 2 × 0.5 = 1, and green and alpha have both
    // fallen from 1 to 0.5.
    EXPECT_NEAR(p.size, 1.0f, 1e-4f) << "half way through its life";
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST_F(RenderParticleTest, FixedSeedRepeatsExactly) {
    auto make = [this]() -> ParticleSystem& {
        ParticleSystem& ps = MakeBurst(20, 5.0f);
        ps.main.startSpeed = ParticleSystem::MinMaxFloat(1.0f, 4.0f);
        ps.shape.shapeType = ParticleShapeType::Sphere;
        ps.useAutoRandomSeed = false;
        ps.randomSeed = 77;
        // Play on awake has begun a cycle before the seed was set, so the system is cleared and
        // played again to run with seed 77.
        ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        ps.Play();
        return ps;
    };
    ParticleSystem& a = make();
    ParticleSystem& b = make();
    a.Simulate(0.3f);
    b.Simulate(0.3f);
    ASSERT_EQ(a.particleCount(), 20);
    // Two conditions are needed: equal positions in both systems would prove little if all 20
    // particles were alike, so the velocities within one system must also differ.
    bool allSame = true, anyDifferent = false;
    for (int i = 0; i < 20; ++i) {
        allSame = allSame && a.particles()[static_cast<size_t>(i)].position == b.particles()[static_cast<size_t>(i)].position;
        anyDifferent = anyDifferent || a.particles()[static_cast<size_t>(i)].velocity != a.particles()[0].velocity;
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent) << "the particles themselves are spread";
}

TEST_F(RenderParticleTest, ShowingAHiddenEffectPlaysItAgain) {
    ParticleSystem& ps = MakeBurst(6, 0.2f);
    Tick(10, kDt);
    ASSERT_FALSE(ps.IsAlive());
    // Hiding and showing restarts a finished effect without a call to Play; hiding one that still
    // has particles removes them at once.
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    Tick(1, kDt);
    EXPECT_EQ(ps.particleCount(), 6);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0) << "hiding clears";
}

TEST_F(RenderParticleTest, ChildSystemsFollowPlayStopAndIsAlive) {
    ParticleSystem& parent = MakeBurst(1, 0.2f);
    GameObject& child = GameObject::Create("Sparks", &parent.transform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    sparks.main.playOnAwake = false;
    sparks.main.startLifetime = 2.0f;
    sparks.main.looping = false;
    sparks.main.duration = 0.1f;
    sparks.emission.bursts = {{0.0f, 2}};
    // The child may already have started before playOnAwake was switched off. Stopping with
    // children and clearing puts both systems in a known state, so the child's playing below comes
    // from the parent's Play.
    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    parent.Play();
    EXPECT_TRUE(sparks.isPlaying());
    Tick(10, kDt);  // the parent's own particle is gone, the child's live on
    EXPECT_EQ(parent.particleCount(), 0);
    // Passing false asks about the parent alone. After 0.5 s its 0.2 s particle is dead, while the
    // child's particles live for 2 s and keep the default query true.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive());
    // Clear reaches the child as well. The child's 0.1 s of emission is over, so nothing in the
    // hierarchy stays alive.
    parent.Clear();
    EXPECT_FALSE(parent.IsAlive());
}

}  // namespace
