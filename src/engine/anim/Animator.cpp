/*
 * Runs a state machine over a controller's states and turns its clocks into poses. Advance moves
 * the time of the current state, and of the destination while a transition runs, then looks for a
 * transition if none is running, and finally samples and applies the pose through targets_. The
 * controller is shared data that is only read here; parameter values, clocks and the transition in
 * progress belong to each Animator. States and parameters are held as indices into the controller,
 * so Validate must have resolved its names before anything here runs. Either next_ is -1 and one
 * state plays, or it names the state being blended to.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr auto kUpdateModes = MakeEnumNames(
    std::pair{AnimatorUpdateMode::Normal, "Normal"},
    std::pair{AnimatorUpdateMode::UnscaledTime, "UnscaledTime"});
// One bit per parameter type, so that Param can test a parameter's type against the types a call
// accepts.
constexpr int kBoolMask = 1 << static_cast<int>(AnimatorParameterType::Bool);
constexpr int kTriggerMask = 1 << static_cast<int>(AnimatorParameterType::Trigger);
constexpr int kIntMask = 1 << static_cast<int>(AnimatorParameterType::Int);
constexpr int kFloatMask = 1 << static_cast<int>(AnimatorParameterType::Float);
}  // namespace

const char* ToString(AnimatorUpdateMode value) { return kUpdateModes.Name(value).data(); }
bool Parse(std::string_view text, AnimatorUpdateMode& out) { return kUpdateModes.ParseInto(text, out); }

// AddParameter computes its ids with this same function, so lookups by name and by hash agree. The
// unsigned arithmetic wraps on overflow by design, and the cast to uint8_t gives bytes above 127
// the same hash whether char is signed or not.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

std::string Animator::ownerName() const { return fmt::format("Animator on '{}'", gameObject().name); }

// A refused controller leaves the previous one running untouched. A null controller is accepted:
// it clears the parameters and leaves no current state, so Advance does nothing.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    if (controller && !controller->isValid() && !controller->Validate()) {
        Log::Error(fmt::format("{}: controller '{}' is invalid and was not set", ownerName(), controller->name));
        return;
    }
    controller_ = std::move(controller);
    // The slots were built from the old controller's clips, so they are dropped here and built
    // again when a pose is next written.
    targets_.Reset();
    warned_.clear();
    ResetToDefaults();
}

// Builds values_ with one entry per controller parameter in the same order, so an index from Param
// fits both lists. Each default is stored in all three forms, and the parameter's type decides
// which is used: 2.5 becomes 2.5 as a float, 3 as an integer and true as a bool.
void Animator::ResetToDefaults() {
    values_.clear();
    current_ = next_ = -1;
    stateTime_ = nextTime_ = transitionElapsed_ = transitionDuration_ = 0.0f;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        Value v;
        v.f = p.defaultValue;
        v.i = static_cast<int>(std::lround(p.defaultValue));
        v.b = p.defaultValue != 0.0f;
        values_.push_back(v);
    }
    EnterState(controller_->defaultStateIndex(), 0.0f);
}

void Animator::Awake() {}

void Animator::OnEnable() {
    Engine::Current().system<AnimationSystem>().Add(*this);
    // The reset waits for the next enable, so the last state can still be read while disabled. The
    // first enable does not reset, which preserves a Play or parameter set before it.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        ResetToDefaults();
    }
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
    if (!keepStateOnDisable) resetOnEnable_ = true;
}

Animator::~Animator() {
    // The system keeps plain pointers to its animators, so one that is destroyed while still
    // registered has to take itself out.
    if (system_) system_->Remove(*this);
}

// Common gate for the parameter accessors: gives the index into values_, or -1 when there is no
// controller, no such parameter or a type outside typeMask. Callers must test for -1 before
// indexing.
int Animator::Param(int id, int typeMask, std::string_view nameForWarning) const {
    if (!controller_) {
        if (!warnedNoController_) {
            Log::Warning(fmt::format("{} has no controller; parameter '{}' ignored", ownerName(), nameForWarning));
            warnedNoController_ = true;
        }
        return -1;
    }
    int index = controller_->FindParameter(id);
    bool fits = index >= 0 && (typeMask & (1 << static_cast<int>(controller_->parameters[static_cast<size_t>(index)].type)));
    if (!fits) {
        // insert reports true only the first time an id is seen, which limits the log to one
        // warning per parameter until SetController clears the set.
        if (warned_.insert(id).second) {
            std::string label = nameForWarning.empty() ? fmt::format("hash {}", id) : std::string(nameForWarning);
            Log::Warning(index < 0 ? fmt::format("{}: controller '{}' has no parameter '{}'", ownerName(),
                                                 controller_->name, label)
                                   : fmt::format("{}: parameter '{}' is a {}, not used that way", ownerName(), label,
                                                 ToString(controller_->parameters[static_cast<size_t>(index)].type)));
        }
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(StringToHash(name), kBoolMask, name); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
void Animator::SetBool(int id, bool value) {
    if (int i = Param(id, kBoolMask, {}); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(StringToHash(name), kBoolMask, name);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
bool Animator::GetBool(int id) const {
    int i = Param(id, kBoolMask, {});
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
    // Triggers share the b field with bools; the type mask is what keeps SetBool from setting a
    // trigger and SetTrigger from setting a bool.
    if (int i = Param(StringToHash(name), kTriggerMask, name); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::SetTrigger(int id) {
    if (int i = Param(id, kTriggerMask, {}); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(StringToHash(name), kTriggerMask, name); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
void Animator::ResetTrigger(int id) {
    if (int i = Param(id, kTriggerMask, {}); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    int i = Param(StringToHash(name), kTriggerMask, name);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(StringToHash(name), kIntMask, name); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
void Animator::SetInteger(int id, int value) {
    if (int i = Param(id, kIntMask, {}); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(StringToHash(name), kIntMask, name);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
int Animator::GetInteger(int id) const {
    int i = Param(id, kIntMask, {});
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(StringToHash(name), kFloatMask, name); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
void Animator::SetFloat(int id, float value) {
    if (int i = Param(id, kFloatMask, {}); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(StringToHash(name), kFloatMask, name);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
float Animator::GetFloat(int id) const {
    int i = Param(id, kFloatMask, {});
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    // Asks the controller directly instead of through Param, so probing for a parameter logs
    // nothing.
    return controller_ && controller_->FindParameter(StringToHash(name)) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning(fmt::format("{}: no state '{}' to play", ownerName(), stateName));
        return;
    }
    EnterState(index, normalizedTime);
}

std::string_view Animator::GetCurrentStateName() const {
    if (!controller_ || current_ < 0) return {};
    return controller_->states[static_cast<size_t>(current_)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return current_ >= 0 && GetCurrentStateName() == stateName;
}

std::string_view Animator::GetNextStateName() const {
    if (!controller_ || next_ < 0) return {};
    return controller_->states[static_cast<size_t>(next_)].name;
}

// Falls back to one second for a state whose clip is absent or has no length, so the result is
// above zero and normalizedTime can divide by it.
float Animator::StateLength(int index) const {
    const auto& clip = controller_->states[static_cast<size_t>(index)].clip;
    float len = clip ? clip->length() : 0.0f;
    return len > 0.0f ? len : 1.0f;
}

float Animator::normalizedTime() const {
    if (!controller_ || current_ < 0) return 0.0f;
    // Not wrapped for looping clips: 5 seconds into a 2 second clip gives 2.5. ExitTimeReached
    // needs the whole loops to tell one pass from the next.
    return stateTime_ / StateLength(current_);
}

// Makes the state current at once and drops any transition in progress. Time is given in clip
// lengths and stored in seconds: 0.5 in a 4 second clip starts at 2. Negative times start at 0.
void Animator::EnterState(int index, float normalizedTime) {
    current_ = index;
    next_ = -1;
    transitionElapsed_ = transitionDuration_ = 0.0f;
    stateTime_ = index >= 0 ? std::max(normalizedTime, 0.0f) * StateLength(index) : 0.0f;
}

// All conditions must hold, and an empty list holds, which leaves the decision to the exit time.
// The parameter indices are those that Validate resolved.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameterIndex)];
        AnimatorParameterType type = controller_->parameters[static_cast<size_t>(c.parameterIndex)].type;
        float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            // Integers are compared with the rounded threshold, so a threshold of 2.6 matches 3.
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Without a looping clip the test stays true once the exit time is passed, so a condition that
// becomes true later can still fire the transition. With a looping clip it is true only on the
// frame that passes the point, so a condition that fails then has to wait for the next loop.
bool Animator::ExitTimeReached(const AnimatorTransition& t, float prevNorm, float curNorm, int stateIndex) const {
    const auto& clip = controller_->states[static_cast<size_t>(stateIndex)].clip;
    if (!clip || !clip->loop) return curNorm >= t.exitTime;
    // Looping: the exit time comes round once per loop; fire on the frame that passes it.
    if (curNorm <= prevNorm) return false;
    // k is the number of whole loops to add so that the exit point is not before prevNorm. With
    // exit time 0.75, going from 1.7 to 1.8 gives k = 1 and a point at 1.75, which fires; going
    // from 1.8 to 1.9 gives 2.75, which does not. A point exactly at curNorm is left for the next
    // frame, where it equals prevNorm. The lower bound of 0 keeps an exit time of 2.5 from firing
    // at 0.5.
    float k = std::max(0.0f, std::ceil(prevNorm - t.exitTime));
    return t.exitTime + k < curNorm;
}

void Animator::StartTransition(const AnimatorTransition& t) {
    // Only the triggers named by this transition are consumed, at its start; others stay set for
    // later transitions.
    for (const AnimatorCondition& c : t.conditions) {
        if (controller_->parameters[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameterIndex)].b = false;
    }
    // Without a duration the switch happens here and next_ stays -1, which is how Advance
    // recognises an instant switch.
    if (t.duration <= 0.0f) {
        EnterState(t.destinationIndex, t.offset);
        return;
    }
    next_ = t.destinationIndex;
    nextTime_ = std::max(t.offset, 0.0f) * StateLength(next_);
    transitionElapsed_ = 0.0f;
    transitionDuration_ = t.duration;
}

// Any-state transitions are tried before those of the current state, and within each list the
// first that fits wins, so list order is priority. Exit times of any-state transitions are
// measured on the current state too.
bool Animator::TryTransitions(float prevNorm, float curNorm) {
    for (const AnimatorTransition& t : controller_->anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destinationIndex == current_) continue;
        if (ConditionsHold(t) && (!t.hasExitTime || ExitTimeReached(t, prevNorm, curNorm, current_))) {
            StartTransition(t);
            return true;
        }
    }
    for (const AnimatorTransition& t : controller_->states[static_cast<size_t>(current_)].transitions) {
        if (ConditionsHold(t) && (!t.hasExitTime || ExitTimeReached(t, prevNorm, curNorm, current_))) {
            StartTransition(t);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (!controller_ || current_ < 0) return;
    // A negative speed holds the animator still instead of playing backwards.
    const float dt = std::max(seconds * speed, 0.0f);
    const auto& states = controller_->states;
    // Read before the clock moves, because ExitTimeReached needs both ends of this frame's step.
    float prevNorm = normalizedTime();
    stateTime_ += dt * states[static_cast<size_t>(current_)].speed;
    if (next_ >= 0) {
        nextTime_ += dt * states[static_cast<size_t>(next_)].speed;
        // Counts without the states' own speeds, so a transition's duration does not depend on how
        // fast either clip plays.
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) {
            // EnterState restarts the clock, so the destination's time is saved and put back;
            // otherwise its clip would jump to the start when the blend ends. Transitions out of
            // the new state are first tried on the next call.
            float t = nextTime_;
            int dest = next_;
            EnterState(dest, 0.0f);
            stateTime_ = t;
        }
        WritePose();
        return;
    }
    // Copied because an instant switch inside TryTransitions overwrites both.
    const int before = current_;
    const float beforeTime = stateTime_;
    // An instant switch finishes the old state's pose first, so a clip that ends on this frame
    // leaves its last key in place when the new state has no clip of its own.
    if (TryTransitions(prevNorm, normalizedTime()) && next_ < 0) WriteStatePose(before, beforeTime);
    WritePose();
}

// Only drops the binding; EnsureBound searches the hierarchy again when a pose is next written.
void Animator::Rebind() { targets_.Reset(); }

void Animator::EnsureBound() {
    if (targets_.bound()) return;
    std::vector<const AnimationClip*> clips;
    // Clips of all states are bound together, so both sides of a blend use the same slot numbers.
    // States without a clip add a null, which Bind skips.
    for (const auto& s : controller_->states) clips.push_back(s.clip.get());
    targets_.Bind(transform(), clips, ownerName());
}

void Animator::WriteStatePose(int state, float time) {
    const AnimationClip* clip = controller_->states[static_cast<size_t>(state)].clip.get();
    // A state without a clip writes nothing, so the objects keep the values they last had.
    if (!clip) return;
    EnsureBound();
    targets_.Clear(pose_);
    targets_.Sample(*clip, AnimationTargets::ClipTime(*clip, time), pose_);
    targets_.Apply(pose_);
}

void Animator::WritePose() {
    if (next_ < 0) {
        WriteStatePose(current_, stateTime_);
        return;
    }
    const auto& states = controller_->states;
    const AnimationClip* a = states[static_cast<size_t>(current_)].clip.get();
    const AnimationClip* b = states[static_cast<size_t>(next_)].clip.get();
    if (!a && !b) return;
    EnsureBound();
    targets_.Clear(poseA_);
    targets_.Clear(poseB_);
    if (a) targets_.Sample(*a, AnimationTargets::ClipTime(*a, stateTime_), poseA_);
    if (b) targets_.Sample(*b, AnimationTargets::ClipTime(*b, nextTime_), poseB_);
    // Blend weight of the destination: 0.1 seconds into a 0.4 second transition gives 0.25.
    float w = transitionDuration_ > 0.0f ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 1.0f;
    targets_.Blend(poseA_, poseB_, w, pose_);
    targets_.Apply(pose_);
}

}  // namespace engine
