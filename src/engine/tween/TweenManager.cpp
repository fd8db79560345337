/*
 * Keeps tweens, delayed calls and sequences in a pool of slots and moves them along their
 * timelines. To, DelayedCall and NewSequence take a slot through Allocate and return a handle of
 * serial, index and generation, which Resolve turns back into a slot while it is alive. Advance
 * runs UpdateRoot on the root slots, which hands the new time to Goto; Goto starts the tween once
 * its delay is over, renders it, fires callbacks and may kill it. KillSlot only marks a slot dead,
 * and Recycle frees it at the end of Advance, so callbacks can kill and create tweens in the
 * middle of a pass.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;

// Gives managers different numbers, so a handle made by an earlier manager fails the comparison in
// Find and Resolve even when its index and generation would fit.
std::atomic<uint32_t> nextSerial{1};

// The vec4 holds x, y, z, w, while the glm::quat constructor takes w first. The two helpers must
// stay exact inverses, or stored rotations come back scrambled.
glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToQuat(const glm::vec4& v) {
    return {v.w, v.x, v.y, v.z};
}

}  // namespace

TweenManager::TweenManager() : engine_(Engine::CurrentOrNull()), serial_(nextSerial.fetch_add(1)) {
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Find(uint32_t serial) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    TweenManager* manager = engine->findSystem<TweenManager>();
    return manager && manager->serial_ == serial ? manager : nullptr;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(0, tweens);
    sequenceCapacity_ = std::max(0, sequences);
    // Tweens and sequences share one slot pool: the defaults of 200 and 50 make 250 slots, which
    // fit in one chunk of 256. Lowering the capacity frees nothing; it only moves the limits that
    // Allocate checks for its warning.
    size_t wantSlots = static_cast<size_t>(tweenCapacity_) + static_cast<size_t>(sequenceCapacity_);
    // New free slots go below the existing free ones so that low indices are used first.
    std::vector<uint32_t> added;
    while (slotCount_ < wantSlots) added.push_back(AddSlot());
    // Allocate pops from the back, so the new indices go in reversed: after the first call the
    // list runs from 249 down to 0, and 0 is handed out first.
    freeSlots_.insert(freeSlots_.begin(), added.rbegin(), added.rend());
    added.clear();
    while (sequences_.size() < static_cast<size_t>(sequenceCapacity_)) {
        sequences_.emplace_back();
        added.push_back(static_cast<uint32_t>(sequences_.size() - 1));
    }
    freeSequences_.insert(freeSequences_.begin(), added.rbegin(), added.rend());
    active_.reserve(wantSlots);
    dead_.reserve(wantSlots);
}

uint32_t TweenManager::AddSlot() {
    // slotCount_ is also the next index, so a chunk is added exactly when that index would fall
    // past the last one: at 0, 256, 512 and so on.
    if (slotCount_ % kChunk == 0) chunks_.push_back(std::make_unique<Slot[]>(kChunk));
    return slotCount_++;
}

uint32_t TweenManager::Allocate(Kind kind) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = AddSlot();
    }
    Slot& s = At(index);
    s.phase = Phase::Alive;
    s.kind = kind;
    s.bornFrame = engine_ ? engine_->time().frameCount : 0;
    if (kind == Kind::Sequence) {
        if (!freeSequences_.empty()) {
            s.sequence = freeSequences_.back();
            freeSequences_.pop_back();
        } else {
            sequences_.emplace_back();
            s.sequence = static_cast<uint32_t>(sequences_.size() - 1);
        }
        s.ease = Ease::Linear;
        ++sequenceCount_;
    } else {
        ++tweenCount_;
    }
    // The two counts are checked apart although the slots are shared: with the defaults, 201 live
    // tweens and no sequence already warn while free slots remain.
    if (!warnedGrowth_ && (tweenCount_ > tweenCapacity_ || sequenceCount_ > sequenceCapacity_)) {
        warnedGrowth_ = true;
        Log::Warning(fmt::format(
            "Tweens: {} tweens and {} sequences alive, beyond the capacity of {} and {}; the pool grows. "
            "Raise it with Tweens::SetCapacity if this is expected",
            tweenCount_, sequenceCount_, tweenCapacity_, sequenceCapacity_));
    }
    active_.push_back(index);
    return index;
}

Tween TweenManager::HandleOf(uint32_t index) const {
    return Tween(serial_, index, At(index).generation);
}

TweenManager::Slot* TweenManager::Resolve(const Tween& handle) {
    // At does no bounds check, so the index is tested first. A killed slot keeps its generation
    // until Recycle, which is why the phase has to be tested as well.
    if (handle.manager_ != serial_ || handle.index_ >= slotCount_) return nullptr;
    Slot& s = At(handle.index_);
    return s.generation == handle.generation_ && s.phase == Phase::Alive ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Resolve(const Tween& handle) const {
    return const_cast<TweenManager*>(this)->Resolve(handle);
}

template <class T>
Tween TweenManager::MakeValue(Getter<T> get, Setter<T> set, T endValue, float duration) {
    if (!get || !set) {
        Log::Error("Tweens::To: the getter and the setter must both be set; no tween was made");
        return {};
    }
    uint32_t index = Allocate(Kind::Value);
    Slot& s = At(index);
    // A negative duration becomes 0, which Locate reports as done as soon as the delay is over.
    s.duration = std::max(0.0f, duration);
    s.access = Access<T>{std::move(get), std::move(set)};
    // The value types share one vec4 with unused lanes at zero, so Apply can interpolate them with
    // the same arithmetic and needs a separate path only for rotations.
    if constexpr (std::is_same_v<T, float>) {
        s.end = glm::vec4(endValue, 0.0f, 0.0f, 0.0f);
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        s.end = glm::vec4(endValue, 0.0f, 0.0f);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        s.end = glm::vec4(endValue, 0.0f);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        s.end = endValue;
    } else {
        s.end = FromQuat(glm::normalize(endValue));
    }
    return HandleOf(index);
}

Tween TweenManager::To(Getter<float> get, Setter<float> set, float endValue, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), endValue, duration);
}
Tween TweenManager::To(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 endValue, float duration) {
    return MakeValue<glm::vec2>(std::move(get), std::move(set), endValue, duration);
}
Tween TweenManager::To(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 endValue, float duration) {
    return MakeValue<glm::vec3>(std::move(get), std::move(set), endValue, duration);
}
Tween TweenManager::To(Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 endValue, float duration) {
    return MakeValue<glm::vec4>(std::move(get), std::move(set), endValue, duration);
}
Tween TweenManager::To(Getter<glm::quat> get, Setter<glm::quat> set, glm::quat endValue, float duration) {
    return MakeValue<glm::quat>(std::move(get), std::move(set), endValue, duration);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    uint32_t index = Allocate(Kind::Call);
    Slot& s = At(index);
    // The wait is stored as the delay and duration stays 0. Goto therefore holds the call back
    // until the delay has passed, then Locate reports done at once and onComplete fires in that
    // same update.
    s.delay = std::max(0.0f, seconds);
    s.realTime = realTime;
    s.onComplete = std::move(callback);
    // Fire trusts this bit and does not look at the function itself. An empty callback must leave
    // it clear, because calling an empty std::function throws.
    if (s.onComplete) s.callbacks |= kOnComplete;
    return HandleOf(index);
}

Sequence TweenManager::NewSequence() {
    uint32_t index = Allocate(Kind::Sequence);
    return Sequence(serial_, index, At(index).generation);
}

void TweenManager::OnAfterUpdate() {
    const TimeState& t = (engine_ ? *engine_ : Engine::Current()).time();
    Advance(t.deltaTime, t.unscaledDeltaTime);
}

void TweenManager::Advance(float gameDelta, float realDelta) {
    if (busy_ > 0) {
        Log::Error(
            "TweenManager::Advance called from inside a tween callback; it runs once per frame by itself");
        return;
    }
    ++busy_;
    const int frame = engine_ ? engine_->time().frameCount : 0;
    // Tweens made during this pass are born this frame and wait for the next one anyway.
    const size_t count = active_.size();
    // Callbacks can push to active_ and make it reallocate, so it is read by index in each round
    // instead of through iterators.
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = active_[i];
        const Slot& s = At(index);
        if (s.phase != Phase::Alive || s.parent != kNone || s.bornFrame == frame) continue;
        UpdateRoot(index, s.realTime ? realDelta : gameDelta);
    }
    --busy_;
    Recycle();
}

void TweenManager::Recycle() {
    // Pruning has to come before slots are freed. An index freed while still listed could be
    // allocated again and stand in active_ twice, and its tween would then advance twice per
    // frame.
    if (needsPrune_) {
        std::erase_if(active_, [this](uint32_t i) {
            const Slot& s = At(i);
            return s.phase != Phase::Alive || s.parent != kNone;
        });
        needsPrune_ = false;
    }
    if (dead_.empty()) return;
    // Releasing captures may run destructors that kill more tweens: those wait for the next pass.
    ++busy_;
    // The list is taken out of dead_ first, because destructors run by the loop can reach
    // KillSlot, and its push_back would invalidate the iterators of a loop over dead_ itself.
    std::vector<uint32_t> dying;
    dying.swap(dead_);
    for (uint32_t i : dying) {
        Slot& s = At(i);
        if (s.sequence != kNone) {
            SequenceData& q = sequences_[s.sequence];
            q.items.clear();
            q.lastStart = 0.0;
            freeSequences_.push_back(s.sequence);
        }
        // The new generation makes old handles to this slot fail in Resolve. It skips 0 on
        // wrap-around: 4294967295 is followed by 1.
        uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
        s = Slot{};
        s.generation = generation;
        freeSlots_.push_back(i);
    }
    dying.clear();
    if (dead_.empty()) dead_.swap(dying);  // keep the reserved buffer
    --busy_;
}

void TweenManager::UpdateRoot(uint32_t index, float delta) {
    Slot& s = At(index);
    // The link is tested before the pause, so a paused or completed tween is also killed once its
    // object is gone. It is killed where it stands, without jumping to the end or firing
    // onComplete.
    if (s.hasLink && !s.link.Get()) {
        KillSlot(index);
        return;
    }
    if (s.paused || s.complete) return;
    Goto(index, s.elapsed + static_cast<double>(delta));
}

// The delay counts once, not per loop, and a loop count of 0 plays as 1. A delay of 0.5, a
// duration of 2 and 3 loops give 0.5 + 2 * 3 = 6.5 seconds.
double TweenManager::TotalDuration(const Slot& s) const {
    if (s.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(s.delay) + static_cast<double>(s.duration) * std::max(1, s.loops);
}

// Splits timeline seconds into a loop number and the time inside that loop. With delay 0.5,
// duration 2 and 3 loops, elapsed 5.0 gives t = 4.5, so loop 2 at 0.5 seconds. At 6.5 the result
// is loop 2 at the full 2.0 seconds and done, not loop 3 at 0, so the tween rests at the end of
// its last loop.
TweenManager::Playhead TweenManager::Locate(const Slot& s, double elapsed) const {
    double t = std::max(0.0, elapsed - static_cast<double>(s.delay));
    double d = static_cast<double>(s.duration);
    if (d <= 0.0) return {std::max(0, s.loops - 1), 0.0, true};
    if (t < d - kEps) return {0, t, false};  // the first loop: the common case, no division
    if (s.loops >= 0 && t >= d * std::max(1, s.loops) - kEps) return {std::max(1, s.loops) - 1, d, true};
    // The cap keeps the loop number inside the range of int when an endless tween has a tiny
    // duration.
    double k = std::min(std::floor(t / d), 1e9);
    return {static_cast<int>(k), std::clamp(t - k * d, 0.0, d), false};
}

// A custom curve takes precedence over the named ease. The result may leave 0..1 when the curve
// overshoots, and Apply does not clamp it.
float TweenManager::Eased(const Slot& s, float progress) const {
    return s.curve ? s.curve->Evaluate(progress) : Easing::Evaluate(s.ease, progress, s.easeParams);
}

// The function runs while it is still stored in the slot. KillSlot leaves these four functions in
// place until Recycle, so a callback can kill its own tween without destroying the function that
// is running.
void TweenManager::Fire(uint32_t index, CallbackBit which) {
    Slot& s = At(index);
    if (silent_ || !(s.callbacks & which)) return;
    switch (which) {
        case kOnStart:
            s.onStart();
            break;
        case kOnUpdate:
            s.onUpdate();
            break;
        case kOnStepComplete:
            s.onStepComplete();
            break;
        case kOnComplete:
            s.onComplete();
            break;
    }
}

// Moves the playhead to an absolute time, forwards or back, and does everything that follows from
// it: start, render, onUpdate, onStepComplete, onComplete, automatic kill. User code can run at
// nearly every stage, so the slot is tested again after each one before the next goes on.
void TweenManager::Goto(uint32_t index, double to) {
    Slot& s = At(index);
    to = std::clamp(to, 0.0, TotalDuration(s));
    double from = s.elapsed;
    if (s.started && to == from) return;
    s.elapsed = to;
    if (!s.started) {
        // The new time is already stored, so the waiting adds up over frames although nothing is
        // rendered. kEps lets a delay that is short by a rounding error end on this frame.
        if (to + kEps < static_cast<double>(s.delay)) return;
        Startup(index);
        if (!IsAlive(index)) return;
        // Time spent in the delay is not part of the motion, so a sequence renders from the end of
        // its delay and not from the old playhead.
        from = static_cast<double>(s.delay);
    } else if (from <= static_cast<double>(s.delay) && to <= static_cast<double>(s.delay)) {
        return;  // waiting through the delay again after a restart
    }
    // Read before the next statement overwrites it. Startup and RewindSlot set the flag, and
    // RenderSequence needs the old value.
    const bool entering = s.atStart;
    // Sent back to the start by a rewind or a restart's jump: callbacks at time 0 are due again.
    s.atStart = silent_ && to <= static_cast<double>(s.delay);
    Playhead head = Locate(s, to);
    if (s.kind == Kind::Sequence) {
        RenderSequence(index, from, to, entering);
        if (!IsAlive(index)) return;
    } else if (s.kind == Kind::Value) {
        float progress = 1.0f;
        if (s.duration > 0.0f) {
            // Odd loops of a yoyo run backwards: with duration 2, loop 1 at 0.5 seconds is
            // rendered at 1.5, a progress of 0.75. A yoyo with 2 loops therefore ends at progress
            // 0, back at its start value.
            double local = s.loopType == LoopType::Yoyo && (head.loop & 1)
                               ? static_cast<double>(s.duration) - head.local
                               : head.local;
            progress = static_cast<float>(local / static_cast<double>(s.duration));
        }
        Apply(s, progress);
    }
    Fire(index, kOnUpdate);
    // A callback that killed, completed or moved this tween has had the last word.
    if (!IsAlive(index) || s.elapsed != to) return;

    int loopsDone = head.done ? std::max(1, s.loops) : head.loop;
    if (loopsDone > s.completedLoops && !silent_) {
        // One update can cross several loops: with duration 0.1, a delta of 0.35 from the start
        // fires onStepComplete three times. completedLoops is stored before the calls, so a
        // callback that moves the tween again does not report the same loops twice.
        int steps = std::min(loopsDone - s.completedLoops, kMaxLoopsPerUpdate);
        s.completedLoops = loopsDone;
        for (int i = 0; i < steps; ++i) {
            Fire(index, kOnStepComplete);
            if (!IsAlive(index) || s.elapsed != to) return;
        }
    } else {
        // Also reached when the playhead moved back: the count drops without a callback, and the
        // loops are reported again when they are played again.
        s.completedLoops = loopsDone;
    }
    if (!head.done) {
        s.complete = false;
        return;
    }
    // A tween kept alive after its end can be sent to its end again; onComplete fires again only
    // if the playhead has left the end in between.
    if (s.complete) return;
    s.complete = true;
    Fire(index, kOnComplete);
    if (!IsAlive(index)) return;
    // A child is left to its sequence, which may still render it again in a later loop or a
    // rewind.
    if (s.parent == kNone && s.autoKill) KillSlot(index);
}

void TweenManager::Startup(uint32_t index) {
    Slot& s = At(index);
    s.started = true;
    s.atStart = true;
    // The start value is read here and not in To, so a tween with a delay begins from whatever the
    // value is when the delay ends. ApplyFrom sets the flag beforehand to keep its own start
    // value.
    if (s.kind == Kind::Value && !s.startValuesSet) {
        s.startValuesSet = true;
        glm::vec4 present = Read(s);
        if (s.motion == Motion::Lerp && s.relative) {
            bool isQuat = std::holds_alternative<Access<glm::quat>>(s.access);
            // A relative end becomes absolute once, at the start: a present value of 3 and an end
            // of 2 give 5. Rotations are composed instead of added.
            s.end = isQuat ? FromQuat(ToQuat(present) * ToQuat(s.end)) : present + s.end;
        }
        s.start = present;
    }
    if (s.kind == Kind::Sequence) FinishSequenceSetup(index);
    Fire(index, kOnStart);
}

glm::vec4 TweenManager::Read(const Slot& s) const {
    // The case numbers are the positions of the types in AnyAccess; reordering that variant means
    // changing Read, Write and the test for 5 in Apply together.
    switch (s.access.index()) {
        case 1:
            return glm::vec4(std::get<1>(s.access).get(), 0.0f, 0.0f, 0.0f);
        case 2:
            return glm::vec4(std::get<2>(s.access).get(), 0.0f, 0.0f);
        case 3:
            return glm::vec4(std::get<3>(s.access).get(), 0.0f);
        case 4:
            return std::get<4>(s.access).get();
        case 5:
            return FromQuat(std::get<5>(s.access).get());
        default:
            return glm::vec4(0.0f);
    }
}

void TweenManager::Write(Slot& s, const glm::vec4& v) {
    switch (s.access.index()) {
        case 1:
            std::get<1>(s.access).set(v.x);
            break;
        case 2:
            std::get<2>(s.access).set(glm::vec2(v));
            break;
        case 3:
            std::get<3>(s.access).set(glm::vec3(v));
            break;
        case 4:
            std::get<4>(s.access).set(v);
            break;
        case 5:
            std::get<5>(s.access).set(glm::normalize(ToQuat(v)));
            break;
        default:
            break;
    }
}

void TweenManager::Apply(Slot& s, float progress) {
    float e = Eased(s, progress);
    bool isQuat = s.access.index() == 5;
    if (s.motion == Motion::Lerp) {
        if (isQuat) {
            Write(s, FromQuat(glm::slerp(ToQuat(s.start), ToQuat(s.end), e)));
        } else {
            Write(s, s.start + (s.end - s.start) * e);
        }
        return;
    }
    // Only MakeEffect sets a motion other than Lerp, and it creates the effect along with it, so
    // the pointer is set here.
    const glm::vec3 offset = EffectOffset(s.motion, *s.effect, e);
    if (isQuat) {
        // Multiplying on the right applies the offset in the local axes of the start rotation.
        Write(s, FromQuat(ToQuat(s.start) * math::Euler(offset)));
    } else {
        Write(s, s.start + glm::vec4(offset, 0.0f));
    }
}

// The phase changes before any other work, so a nested call for the same slot returns at once and
// the counts drop only once. Children are killed before the onKill of their sequence runs.
void TweenManager::KillSlot(uint32_t index) {
    Slot& s = At(index);
    if (s.phase != Phase::Alive) return;
    s.phase = Phase::Dead;
    dead_.push_back(index);
    needsPrune_ = true;
    if (s.kind == Kind::Sequence) {
        --sequenceCount_;
        // Items do not change once a sequence is dead, so walking them while children die is safe.
        const std::vector<SequenceItem>& items = sequences_[s.sequence].items;
        for (size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& it = items[i];
            // The generation test skips a child whose slot was recycled and now belongs to another
            // tween.
            if (it.child != kNone && At(it.child).generation == it.childGeneration) KillSlot(it.child);
        }
    } else {
        --tweenCount_;
    }
    if (s.onKill) {
        // Moved to a local first, so the function outlives any change to the slot while it runs
        // and cannot run twice.
        std::function<void()> onKill = std::move(s.onKill);
        s.onKill = nullptr;
        onKill();
    }
}

void TweenManager::CompleteSlot(uint32_t index, bool thenKill) {
    Slot& s = At(index);
    if (s.phase != Phase::Alive) return;
    if (s.hasLink && !s.link.Get()) {
        KillSlot(index);
        return;
    }
    if (!s.complete) {
        // An endless tween ends with the loop it is in.
        if (s.loops < 0) s.loops = (s.started ? Locate(s, s.elapsed).loop : 0) + 1;
        double end = TotalDuration(s);
        // Goto ignores a started tween whose time does not change. Stepping back by kEps, for
        // example from 2.0 to 1.99999, makes it render the end and fire the callbacks.
        if (s.started && s.elapsed >= end) s.elapsed = std::max(0.0, end - kEps);
        Goto(index, end);
    }
    // Goto may already have killed the slot through autoKill or a callback.
    if (thenKill && IsAlive(index)) KillSlot(index);
}

// Puts the start value back without callbacks and leaves the tween paused, with its delay still to
// be waited through again. started stays true, so the start value is not read again and onStart
// does not fire a second time.
void TweenManager::RewindSlot(uint32_t index) {
    Slot& s = At(index);
    if (s.started) {
        bool wasSilent = silent_;
        silent_ = true;
        if (s.kind == Kind::Value) {
            Write(s, s.start);
        } else if (s.kind == Kind::Sequence && s.duration > 0.0f) {
            Playhead head = Locate(s, s.elapsed);
            double at = s.loopType == LoopType::Yoyo && (head.loop & 1)
                            ? static_cast<double>(s.duration) - head.local
                            : head.local;
            Segment(index, at, 0.0, false, true);
        }
        silent_ = wasSilent;
        if (!IsAlive(index)) return;
    }
    s.elapsed = 0.0;
    s.completedLoops = 0;
    s.complete = false;
    s.paused = true;
    s.atStart = s.started;
}

// Swaps the roles of the two values: with a present value of 5 and an end of 2, the tween runs
// from 2 to 5, or from 7 to 5 when relative. The start is written at once, so it shows during the
// delay too.
void TweenManager::ApplyFrom(Slot& s, bool relative) {
    if (s.kind != Kind::Value || s.motion != Motion::Lerp) {
        Log::Warning("Tween::From: only tweens made with To can play from a value");
        return;
    }
    if (s.startValuesSet) {
        Log::Warning("Tween::From: the start value is already fixed (started, or From called before)");
        return;
    }
    glm::vec4 present = Read(s);
    bool isQuat = std::holds_alternative<Access<glm::quat>>(s.access);
    glm::vec4 from = s.end;
    if (relative) from = isQuat ? FromQuat(ToQuat(present) * ToQuat(s.end)) : present + s.end;
    s.start = from;
    s.end = present;
    s.relative = false;
    s.startValuesSet = true;
    Write(s, from);
}

bool TweenManager::CanControl(const Slot& s, const char* what) const {
    if (s.parent == kNone) return true;
    Log::Warning(fmt::format(
        "Tween::{}: the tween is inside a sequence and plays only with it; control the sequence", what));
    return false;
}

template <class Fn>
int TweenManager::ForEachRoot(Fn&& fn) {
    int affected = 0;
    // Bounded by the count at entry, so tweens created by callbacks are not visited. Killed
    // entries stay in active_ as dead slots and are skipped, so positions do not shift during the
    // walk.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = active_[i];
        const Slot& s = At(index);
        if (s.phase != Phase::Alive || s.parent != kNone) continue;
        if (fn(index)) ++affected;
    }
    return affected;
}

int TweenManager::Kill(const void* target, bool complete) {
    // A slot without a target holds null, so a null argument would otherwise match all untargeted
    // tweens.
    if (!target) return 0;
    return ForEachRoot([&](uint32_t i) {
        if (At(i).target != target) return false;
        complete ? CompleteSlot(i, true) : KillSlot(i);
        return true;
    });
}

int TweenManager::KillById(int id, bool complete) {
    return ForEachRoot([&](uint32_t i) {
        // Ids start at 0, so KillById(0) reaches the root tweens whose id was never set.
        if (At(i).id != id) return false;
        complete ? CompleteSlot(i, true) : KillSlot(i);
        return true;
    });
}

int TweenManager::KillAll(bool complete) {
    return ForEachRoot([&](uint32_t i) {
        complete ? CompleteSlot(i, true) : KillSlot(i);
        return true;
    });
}

int TweenManager::Complete(const void* target) {
    if (!target) return 0;
    return ForEachRoot([&](uint32_t i) {
        if (At(i).target != target) return false;
        // Slots with autoKill still end here, through Goto; the others stay alive at their end.
        CompleteSlot(i, false);
        return true;
    });
}

int TweenManager::Rewind(const void* target) {
    if (!target) return 0;
    return ForEachRoot([&](uint32_t i) {
        if (At(i).target != target) return false;
        RewindSlot(i);
        return true;
    });
}

int TweenManager::Pause(const void* target) {
    if (!target) return 0;
    return ForEachRoot([&](uint32_t i) {
        if (At(i).target != target) return false;
        At(i).paused = true;
        return true;
    });
}

int TweenManager::Play(const void* target) {
    if (!target) return 0;
    return ForEachRoot([&](uint32_t i) {
        if (At(i).target != target) return false;
        // Play only lifts the pause. UpdateRoot still skips a tween that is complete, so it has to
        // be rewound first to run again.
        At(i).paused = false;
        return true;
    });
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    for (uint32_t index : active_) {
        const Slot& s = At(index);
        // Paused tweens count as well, and so do completed ones that are kept alive.
        if (s.phase == Phase::Alive && s.parent == kNone && s.target == target) return true;
    }
    return false;
}

}  // namespace engine
