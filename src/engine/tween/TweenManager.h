#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Owns and plays every tween, sequence and delayed call of one engine. Created on first use
// through Engine::system<TweenManager>() (Tweens is the usual way in); OnAfterUpdate advances all
// of them once per frame, after Update and routines, before LateUpdate, in creation order.
//
// Storage is a pool of slots preallocated by SetCapacity; going beyond it grows the pool (with a
// single warning), it never refuses. A frame's update allocates nothing. Killed tweens are
// recycled at the end of the next update, so handles to them read as dead at once.
class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void OnAfterUpdate() override;
    // One update of every tween that was made before this frame: game-time tweens by
    // `gameDelta`, real-time ones by `realDelta`. OnAfterUpdate calls it with this frame's deltas.
    void Advance(float gameDelta, float realDelta);

    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    Tween To(Getter<float> get, Setter<float> set, float endValue, float duration);
    Tween To(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 endValue, float duration);
    Tween To(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 endValue, float duration);
    Tween To(Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 endValue, float duration);
    // Turns along the shortest arc.
    Tween To(Getter<glm::quat> get, Setter<glm::quat> set, glm::quat endValue, float duration);
    // Swings out along `punch` and back to the start, `vibrato` half-oscillations over the
    // duration; the swings to the far side are scaled by `elasticity` (0..1). Ends at the start.
    Tween Punch(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch, float duration, int vibrato,
                float elasticity);
    // As above; `punchDegrees` are Euler angles applied on top of the start rotation.
    Tween Punch(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 punchDegrees, float duration,
                int vibrato, float elasticity);
    // Jumps between `vibrato` random offsets (at most `strength` per axis; each new direction
    // turns at most `randomness` degrees away from straight back) and returns to the start.
    // With `fadeOut` the offsets shrink towards the end. Draws from engine::Random when made.
    Tween Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, glm::vec3 strength, int vibrato,
                float randomness, bool fadeOut);
    Tween Shake(Getter<glm::quat> get, Setter<glm::quat> set, float duration, glm::vec3 strengthDegrees,
                int vibrato, float randomness, bool fadeOut);
    // Calls `callback` once `seconds` of game or real time have passed (no earlier than the next
    // frame's update).
    Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime);
    Sequence NewSequence();

    // Root tweens and sequences whose target (or id) matches; tweens inside sequences are left
    // to their sequence. Return how many were affected.
    int Kill(const void* target, bool complete);
    int KillById(int id, bool complete);
    int KillAll(bool complete);
    int Complete(const void* target);
    int Rewind(const void* target);
    int Pause(const void* target);
    int Play(const void* target);
    bool IsTweening(const void* target) const;

    // Preallocates room for this many live tweens and sequences.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    // Live tweens (delayed calls included, sequences not) and live sequences.
    int tweenCount() const { return tweenCount_; }
    int sequenceCount() const { return sequenceCount_; }
    // Slots the pool holds, used or free.
    int pooledSlots() const { return static_cast<int>(slotCount_); }

    // The manager of the current engine if it has one (no creation), checked against `serial`.
    static TweenManager* Find(uint32_t serial);
    uint32_t serial() const { return serial_; }

private:
    friend class Tween;
    friend class Sequence;

    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    // Seconds. Float deltas summed over many frames drift by far less; it keeps a tween that
    // should end (or a callback that should fire) on a frame from doing so a frame late.
    static constexpr double kEps = 1e-5;
    // A frame that spans more loops than this (a long hitch over a very short loop) renders and
    // reports only the last ones.
    static constexpr int kMaxLoopsPerUpdate = 64;

    enum class Phase : uint8_t { Free, Alive, Dead };
    enum class Kind : uint8_t { Value, Call, Sequence };
    enum class Motion : uint8_t { Lerp, Punch, Shake };

    template <class T>
    struct Access {
        Getter<T> get;
        Setter<T> set;
    };
    using AnyAccess = std::variant<std::monostate, Access<float>, Access<glm::vec2>, Access<glm::vec3>,
                                   Access<glm::vec4>, Access<glm::quat>>;

    // Punch and shake shapes.
    struct Effect {
        glm::vec3 punch{0.0f};
        int vibrato = 10;
        float elasticity = 1.0f;
        std::vector<glm::vec3> points;  // shake offsets, zero at both ends
    };

    // Bits of Slot::callbacks: which callbacks are set, so that the per-frame path never has to
    // look at the (cold) std::function objects themselves.
    enum CallbackBit : uint8_t { kOnStart = 1, kOnUpdate = 2, kOnStepComplete = 4, kOnComplete = 8 };

    // Hot fields (read on every update) come first; what only set-up and callbacks read follows.
    struct Slot {
        uint32_t generation = 1;
        Phase phase = Phase::Free;
        Kind kind = Kind::Value;
        Motion motion = Motion::Lerp;
        uint8_t callbacks = 0;
        bool paused = false;
        bool started = false;
        bool complete = false;
        bool realTime = false;
        bool autoKill = true;
        bool relative = false;
        bool startValuesSet = false;
        bool hasLink = false;
        bool atStart = false;  // the playhead sits at the very start: callbacks at time 0 are due
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int completedLoops = 0;
        int bornFrame = 0;
        float delay = 0.0f;
        float duration = 0.0f;
        double elapsed = 0.0;  // timeline seconds, delay included
        uint32_t parent = kNone;
        uint32_t sequence = kNone;  // index into sequences_
        EaseParams easeParams;
        glm::vec4 start{0.0f};
        glm::vec4 end{0.0f};
        std::unique_ptr<AnimationCurve> curve;
        AnyAccess access;
        Handle<GameObject> link;
        std::unique_ptr<Effect> effect;
        const void* target = nullptr;
        int id = 0;
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onStepComplete;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    struct SequenceItem {
        double at = 0.0;
        uint32_t child = kNone;  // kNone for a callback
        uint32_t childGeneration = 0;
        std::function<void()> callback;
    };
    struct SequenceData {
        std::vector<SequenceItem> items;
        double lastStart = 0.0;  // where Join places the next tween
    };

    struct Playhead {
        int loop = 0;
        double local = 0.0;  // seconds into the loop, counted forwards
        bool done = false;
    };

    // Callbacks may kill, create and recycle; nothing is recycled while this is above zero.
    class Busy;

    Slot* Resolve(const Tween& handle);
    const Slot* Resolve(const Tween& handle) const;
    bool IsAlive(uint32_t index) const { return At(index).phase == Phase::Alive; }
    uint32_t Allocate(Kind kind);
    Tween HandleOf(uint32_t index) const;
    template <class T>
    Tween MakeValue(Getter<T> get, Setter<T> set, T endValue, float duration);
    // Punch and shake (TweenManager_Effects.cpp): a value tween that rests at `rest`, its motion
    // shaped by `shape(Effect&)` once the tween exists.
    template <class T, class Shape>
    Tween MakeEffect(Getter<T> get, Setter<T> set, T rest, float duration, Motion motion, Shape&& shape);
    // The offset from the start value at `eased` progress of a punch or shake.
    static glm::vec3 EffectOffset(Motion motion, const Effect& fx, float eased);

    void UpdateRoot(uint32_t index, float delta);
    void Goto(uint32_t index, double elapsed);
    void Startup(uint32_t index);
    void RenderSequence(uint32_t index, double from, double to, bool entering);
    void Segment(uint32_t index, double from, double to, bool entering, bool jump);
    void RenderChild(const SequenceItem& item, double childTime);
    void Apply(Slot& s, float progress);
    glm::vec4 Read(const Slot& s) const;
    void Write(Slot& s, const glm::vec4& value);
    Playhead Locate(const Slot& s, double elapsed) const;
    double TotalDuration(const Slot& s) const;
    float Eased(const Slot& s, float progress) const;
    void Fire(uint32_t index, CallbackBit which);

    void KillSlot(uint32_t index);
    void CompleteSlot(uint32_t index, bool thenKill);
    void RewindSlot(uint32_t index);
    void FinishSequenceSetup(uint32_t index);
    void ApplyFrom(Slot& s, bool relative);
    bool CanControl(const Slot& s, const char* what) const;
    void AddToSequence(uint32_t sequenceIndex, double at, const Tween& child, const char* what);
    void Recycle();
    template <class Fn>
    int ForEachRoot(Fn&& fn);

    Engine* engine_ = nullptr;
    uint32_t serial_ = 0;
    // Slots live in fixed chunks: growing never moves a slot under a running callback.
    static constexpr uint32_t kChunk = 256;
    Slot& At(uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    const Slot& At(uint32_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    uint32_t AddSlot();
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeSlots_;
    std::deque<SequenceData> sequences_;
    std::vector<uint32_t> freeSequences_;
    std::vector<uint32_t> active_;  // root slots in creation order; dead and nested ones pruned per update
    std::vector<uint32_t> dead_;
    int tweenCapacity_ = 0;
    int sequenceCapacity_ = 0;
    int tweenCount_ = 0;
    int sequenceCount_ = 0;
    int busy_ = 0;
    bool silent_ = false;      // rewinding: values move, callbacks do not fire
    bool needsPrune_ = false;  // active_ lists dead or nested slots
    bool warnedGrowth_ = false;
};

}  // namespace engine
