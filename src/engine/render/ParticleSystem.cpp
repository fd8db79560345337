/*
 * Simulates particles on the CPU. Update scales the frame time and passes it to Simulate, which
 * cuts it into short steps; each Step ages and moves the live particles, then works out how many
 * are due and hands that count to Emit. Play, Stop and Pause set the state that later steps read.
 * state_ and emitting_ are separate because a non-looping system ends emission while its particles
 * live on. Simulate calls Finish once emission has ended and no particles remain.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
constexpr auto kSpaces = MakeEnumNames(
    std::pair{ParticleSimulationSpace::Local, "Local"},
    std::pair{ParticleSimulationSpace::World, "World"});
constexpr auto kStopActions = MakeEnumNames(
    std::pair{ParticleStopAction::None, "None"},
    std::pair{ParticleStopAction::Disable, "Disable"},
    std::pair{ParticleStopAction::Destroy, "Destroy"},
    std::pair{ParticleStopAction::Callback, "Callback"});
constexpr auto kShapes = MakeEnumNames(
    std::pair{ParticleShapeType::Sphere, "Sphere"},
    std::pair{ParticleShapeType::Hemisphere, "Hemisphere"},
    std::pair{ParticleShapeType::Cone, "Cone"},
    std::pair{ParticleShapeType::Box, "Box"});
constexpr float kGravity = 9.81f;
// Long frames are split so that motion and emission stay close to what short frames give.
constexpr float kMaxStep = 0.1f;

// Alternates xor shifts with multiplications so that instance ids differing in a few bits give
// very different seeds; the low 32 bits are kept.
uint32_t MixSeed(uint64_t v) {
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(v ^ (v >> 31));
}
}  // namespace

const char* ToString(ParticleSimulationSpace value) { return kSpaces.Name(value).data(); }
bool Parse(std::string_view text, ParticleSimulationSpace& out) { return kSpaces.ParseInto(text, out); }
const char* ToString(ParticleStopAction value) { return kStopActions.Name(value).data(); }
bool Parse(std::string_view text, ParticleStopAction& out) { return kStopActions.ParseInto(text, out); }
const char* ToString(ParticleShapeType value) { return kShapes.Name(value).data(); }
bool Parse(std::string_view text, ParticleShapeType& out) { return kShapes.ParseInto(text, out); }

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Self first, then active descendants in hierarchy order.
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(false)) f(*ps);
    // The query above covers active objects only, so a system on an inactive object is visited
    // here instead.
    if (!gameObject().activeInHierarchy()) f(*this);
}

// Equal bounds return without drawing from rng_, so a constant setting does not advance the random
// sequence. Reversed bounds are put in order, as the distribution requires.
float ParticleSystem::Uniform(float lo, float hi) {
    if (lo == hi) return lo;
    std::uniform_real_distribution<float> d(std::min(lo, hi), std::max(lo, hi));
    return d(rng_);
}

// Seeds the generator once; Emit calls this too, so particles can be emitted before Awake has run.
void ParticleSystem::Awake() {
    if (!seeded_) {
        rng_.seed(useAutoRandomSeed ? MixSeed(GetInstanceID()) : randomSeed);
        seeded_ = true;
    }
}

void ParticleSystem::OnEnable() {
    Engine::Current().system<RenderWorld>().Add(*this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // A hidden effect starts afresh when it is shown again.
    state_ = State::Stopped;
    emitting_ = false;
    // Without this reset, a cycle cut short by disabling could still run its stop action later.
    stopActionPending_ = false;
    particles_.clear();
    if (world_) world_->Remove(*this);
}

ParticleSystem::~ParticleSystem() {
    if (world_) world_->Remove(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // Resuming leaves the cycle time, the accumulator and emitting_ alone, so the cycle
        // continues where it was paused.
        if (s.state_ == State::Paused) {
            s.state_ = State::Playing;
            return;
        }
        if (s.state_ == State::Playing) return;
        s.state_ = State::Playing;
        s.emitting_ = true;
        // Armed here and cleared by Finish, so the stop action runs at most once per start.
        s.stopActionPending_ = true;
        s.playTime_ = 0.0f;
        s.sincePlay_ = 0.0f;
        s.emitAccumulator_ = 0.0f;
        // Seeded at the first emission, so a seed set right after AddComponent still counts.
        s.reseed_ = !s.useAutoRandomSeed;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        // stopActionPending_ stays set, so the stop action still follows when Simulate finds no
        // particles left. Step returns early only while paused, so the remaining particles keep
        // moving and ageing.
        s.state_ = State::Stopped;
        s.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(false)) {
        if (ps != this && (ps->emitting_ || !ps->particles_.empty())) return true;
    }
    return false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Update() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed counts as 0: nothing moves, but Simulate still checks whether the system
    // has finished.
    Simulate(dt * std::max(main.simulationSpeed, 0.0f));
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds > 0.0f) {
        // Rounding up keeps each step within kMaxStep: 0.25 s gives ceil(2.5) = 3 steps of about
        // 0.083 s.
        int steps = static_cast<int>(std::ceil(seconds / kMaxStep));
        float dt = seconds / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) Step(dt);
    }
    // Outside the branch above, so a system that was stopped and cleared also finishes when no
    // time passes.
    if (stopActionPending_ && state_ != State::Paused && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Step(float dt) {
    if (state_ == State::Paused) return;

    glm::vec3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    // Local velocities are in the object's frame, so world down is turned into it by the inverse
    // rotation, which for a unit quaternion is the conjugate.
    if (main.simulationSpace == ParticleSimulationSpace::Local) gravity = glm::conjugate(transform().rotation()) * gravity;
    // Expired particles go first, so age / lifetime stays below 1 in the loop that follows.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float t = p.age / p.lifetime;
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
        p.color = p.startColor * (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(t) : glm::vec4(1.0f));
    }

    if (!emitting_ || state_ != State::Playing) return;
    // The delay is read live, like every other setting: objects built in code set their fields
    // after AddComponent has already started the system.
    float t = dt;
    const float delay = std::max(main.startDelay, 0.0f);
    // Only what is left of the step after the delay can emit: with 0.25 s elapsed, a delay of 0.3
    // and a step of 0.1, 0.05 s is spent waiting and 0.05 s emits.
    if (sincePlay_ < delay) {
        float used = std::min(t, delay - sincePlay_);
        sincePlay_ += used;
        t -= used;
        if (t <= 0.0f) return;
    }
    sincePlay_ += t;
    // The lower bound keeps the divisions and the fmod below away from zero.
    const float duration = std::max(main.duration, 1e-4f);
    const float prev = playTime_;
    float cur = prev + t;
    if (!main.looping) cur = std::min(cur, duration);

    if (emission.enabled) {
        // The step itself, not cur - prev: the difference of two cycle times loses bits.
        const float span = main.looping ? t : std::min(t, std::max(duration - prev, 0.0f));
        // The fraction carries over between steps: at 10 per second, steps of 0.0625 s add 0.625
        // each, so the first emits none and the second reaches 1.25, emits one and keeps 0.25.
        emitAccumulator_ += std::max(emission.rateOverTime, 0.0f) * span;
        int n = static_cast<int>(std::floor(emitAccumulator_));
        emitAccumulator_ -= static_cast<float>(n);
        int burstCount = 0;
        for (const Burst& b : emission.bursts) {
            if (b.time < 0.0f || b.time > duration || b.count <= 0) continue;
            if (main.looping) {
                // Cycles k with prev <= k * duration + time < cur.
                const double bt = static_cast<double>(b.time), d = static_cast<double>(duration);
                // With duration 5, burst time 0, prev 4.95 and cur 5.05, kMin = ceil(0.99) = 1 and
                // kMax = ceil(1.01) - 1 = 1, so the burst fires once, for the new cycle. A very
                // short duration can fit several cycles into one step.
                double kMin = std::max(0.0, std::ceil((static_cast<double>(prev) - bt) / d));
                double kMax = std::ceil((static_cast<double>(cur) - bt) / d) - 1.0;
                if (kMax >= kMin) burstCount += b.count * static_cast<int>(kMax - kMin + 1.0);
            } else if (prev <= b.time && (b.time < cur || cur >= duration)) {
                // cur is clamped to duration here, so a burst set exactly at the end would fail
                // b.time < cur; the cur >= duration test lets it fire on the last step.
                burstCount += b.count;
            }
        }
        Emit(n + burstCount);
    }

    if (main.looping) {
        // The overshoot is kept, so 5.05 with a duration of 5 continues at 0.05.
        playTime_ = std::fmod(cur, duration);
    } else {
        playTime_ = cur;
        // Only emission ends here; state_ stays Playing until Finish, while the last particles
        // live out their time.
        if (cur >= duration) emitting_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) Awake();
    if (reseed_) {
        rng_.seed(randomSeed);
        reseed_ = false;
    }
    // Lowering maxParticles below the live count makes room negative; the loop then emits nothing
    // and existing particles stay.
    int room = std::max(main.maxParticles, 0) - static_cast<int>(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    glm::vec3 pos(0.0f);
    glm::vec3 dir(0.0f, 0.0f, 1.0f);
    auto insideSphere = [this]() {
        for (;;) {
            // Points from the cube are redrawn until one falls inside the unit ball, which keeps
            // the density even; about half are accepted.
            glm::vec3 v(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
            if (glm::dot(v, v) <= 1.0f) return v;
        }
    };
    auto onSphere = [&]() {
        for (;;) {
            glm::vec3 v = insideSphere();
            float len = glm::length(v);
            // Very short vectors are redrawn, since dividing by a length near zero gives no
            // dependable direction.
            if (len > 1e-4f) return v / len;
        }
    };
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Hemisphere: {
                glm::vec3 v = insideSphere();
                if (shape.shapeType == ParticleShapeType::Hemisphere) v.z = std::abs(v.z);
                pos = v * shape.radius;
                float len = glm::length(v);
                dir = len > 1e-4f ? v / len : onSphere();
                if (shape.shapeType == ParticleShapeType::Hemisphere) dir.z = std::abs(dir.z);
                break;
            }
            case ParticleShapeType::Cone: {
                float a = Uniform(0.0f, 2.0f * math::kPi);
                // The square root spreads points evenly over the disc; a plain uniform radius
                // would crowd the centre.
                float r = std::sqrt(Uniform(0.0f, 1.0f));
                glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
                pos = glm::vec3(disc * shape.radius, 0.0f);
                // Straight ahead at the centre, tilted by the full angle at the rim.
                float tilt = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * math::kDeg2Rad);
                // At the rim with an angle of 45, the sideways part is tan(45°) = 1 against 1
                // forward, a tilt of 45 degrees. Clamping to 89 keeps the tangent finite.
                dir = glm::normalize(glm::vec3(disc * tilt, 1.0f));
                break;
            }
            case ParticleShapeType::Box:
                pos = glm::vec3(Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)) * shape.boxSize;
                break;
        }
    }
    Particle p;
    // The minimum keeps the age / lifetime division in Step valid.
    p.lifetime = std::max(Evaluate(main.startLifetime), 1e-3f);
    float speed = Evaluate(main.startSpeed);
    p.startSize = Evaluate(main.startSize);
    // Step updates live particles before it emits, so a new one needs its size and colour for age
    // 0 set here.
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(0.0f) : 1.0f);
    p.rotation = Evaluate(main.startRotation);
    // One random factor blends all four channels, so results lie on the line between the two
    // colours.
    p.startColor = glm::mix(main.startColor.min, main.startColor.max, Uniform(0.0f, 1.0f));
    p.color = p.startColor * (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(0.0f) : glm::vec4(1.0f));
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        // World particles take the object's pose at birth and no longer follow it. The direction
        // is only rotated, so the object's scale does not change the speed.
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().rotation() * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Finish() {
    // Both fields are set before the action runs, so a callback that calls Play starts a new cycle
    // that is not overwritten afterwards.
    stopActionPending_ = false;
    state_ = State::Stopped;
    switch (main.stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleStopAction::Destroy: Destroy(&gameObject()); break;
        case ParticleStopAction::Callback:
            if (onStopped) onStopped(*this);
            break;
    }
}

}  // namespace engine
