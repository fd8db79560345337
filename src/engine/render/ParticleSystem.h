#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Gradient.h"

namespace engine {

class Material;
class RenderWorld;

enum class ParticleSimulationSpace { Local, World };
// What happens to the object once the system has stopped and its last particle died.
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box };
const char* ToString(ParticleSimulationSpace value);
bool Parse(std::string_view text, ParticleSimulationSpace& out);
const char* ToString(ParticleStopAction value);
bool Parse(std::string_view text, ParticleStopAction& out);
const char* ToString(ParticleShapeType value);
bool Parse(std::string_view text, ParticleShapeType& out);

// One live particle. Position and velocity are in the simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 color{1.0f};
    float startSize = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees about the view axis
    float age = 0.0f;       // seconds
    float lifetime = 1.0f;  // seconds
};

// An emitter of billboard particles, simulated in its own Update on game time (Time::deltaTime),
// or real time with main.useUnscaledTime. With the time scale at 0 nothing ages, moves or is
// emitted. Each system draws from its own random generator, so effects never shift the game's
// shared random sequence.
//
// States: stopped → Play → playing (emitting; a non-looping system stops emitting after
// `duration`) → finished once emission is over and the last particle has died: isPlaying turns
// false, IsAlive() false, and main.stopAction runs once. Stop() ends emission at once; live
// particles finish their lives (or are removed with StopEmittingAndClear).
// With playOnAwake the system (re)starts each time it is enabled; disabling clears it. Every
// setting is read as the simulation runs, so fields set right after AddComponent (which has
// already started the system) take effect. New particles appear at the end of the step that
// emits them.
class ParticleSystem final : public Component {
public:
    struct MinMaxFloat {
        float min = 0.0f;
        float max = 0.0f;
        MinMaxFloat() = default;
        MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
        MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    };
    struct MinMaxColor {
        glm::vec4 min{1.0f};
        glm::vec4 max{1.0f};
        MinMaxColor() = default;
        MinMaxColor(const glm::vec4& constant) : min(constant), max(constant) {}  // NOLINT
        MinMaxColor(const glm::vec4& lo, const glm::vec4& hi) : min(lo), max(hi) {}
    };
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
        bool looping = true;
        float startDelay = 0.0f;
        MinMaxFloat startLifetime{5.0f};
        MinMaxFloat startSpeed{5.0f};
        MinMaxFloat startSize{1.0f};
        MinMaxFloat startRotation{0.0f};  // degrees
        MinMaxColor startColor{glm::vec4(1.0f)};
        float gravityModifier = 0.0f;  // times 9.81 units/s² downwards (world -Y)
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleStopAction stopAction = ParticleStopAction::None;
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 30;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    // Where particles start and which way they fly, in the object's local space. Cone: from a
    // disc of `radius` in the XY plane along +Z, opening by `angle` degrees at the rim. Sphere
    // and hemisphere (+Z half): from inside `radius`, outwards. Box: inside `boxSize`, along +Z.
    // Disabled: from the origin along +Z.
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
        glm::vec3 boxSize{1.0f};
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);  // × startSize over normalised age
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // multiplied with startColor over normalised age
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;

    // Drawn with this material, or the render world's default particle material when null.
    std::shared_ptr<Material> material;
    int sortingOrder = 0;
    // A fixed seed makes an effect repeat exactly; otherwise each system gets its own.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;
    // Runs once when the system finishes, for ParticleStopAction::Callback.
    std::function<void(ParticleSystem&)> onStopped;

    // Starts (or resumes when paused); a playing system is left as it is. Restarting after a
    // stop begins a new cycle at time 0 and keeps live particles. Children's systems follow.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle; emission state is unchanged.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (also while stopped), up to maxParticles.
    void Emit(int count);
    // Advances the simulation by `seconds` of its own time, as frames would.
    void Simulate(float seconds);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return playTime_; }
    // Emitting, or has live particles (here or, withChildren, in a child system).
    bool IsAlive(bool withChildren = true) const;
    const std::vector<Particle>& particles() const { return particles_; }
    // World position of a particle.
    glm::vec3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

private:
    friend class RenderWorld;
    enum class State { Stopped, Playing, Paused };

    void Step(float dt);
    void EmitOne();
    void Finish();
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    float Uniform(float lo, float hi);
    float Evaluate(const MinMaxFloat& v) { return Uniform(v.min, v.max); }

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool stopActionPending_ = false;
    float playTime_ = 0.0f;
    float sincePlay_ = 0.0f;  // seconds of this system's time since Play
    bool reseed_ = false;
    float emitAccumulator_ = 0.0f;
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
