#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationTargets.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorController;
class AnimationSystem;
struct AnimatorTransition;

enum class AnimatorUpdateMode {
    Normal,        // game time: stands still while the time scale is 0
    UnscaledTime,  // real time: runs on while the game is paused
};
const char* ToString(AnimatorUpdateMode value);
bool Parse(std::string_view text, AnimatorUpdateMode& out);

// Plays an AnimatorController on this object and its children. Each frame (in the animation
// phase, after Update and routines, see AnimationSystem) it advances the current state, fires at
// most one transition and writes the pose. Parameters set during Update are seen the same frame.
//
// Parameters are addressed by name or by StringToHash(name). Setting or reading a parameter the
// controller lacks, or of another type, logs one warning per parameter and does nothing (reads
// give false / 0). A trigger stays set until a transition that uses it fires (which consumes it)
// or ResetTrigger.
//
// Disabling the component or its object resets the state machine and the parameters when it is
// enabled again, unless keepStateOnDisable.
class Animator final : public Component {
public:
    // FNV-1a of the name; stable across runs.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Validates it (an invalid controller is refused with the logged fault) and enters its
    // default state with default parameter values.
    void SetController(std::shared_ptr<AnimatorController> controller);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    bool keepStateOnDisable = false;

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    // Whether a trigger is set and waiting for its transition.
    bool IsTriggerSet(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the state at a normalised time, cancelling any transition; the pose follows on the
    // next evaluation. An unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // "" without a controller.
    std::string_view GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Current state's time in clip lengths (1.0 = one full play; a state without a clip counts
    // one second as its length).
    float normalizedTime() const;
    bool isInTransition() const { return next_ >= 0; }
    // The state being blended to, or "".
    std::string_view GetNextStateName() const;

    // Advances by `seconds` of this animator's clock (before `speed`) and writes the pose.
    // The animation system calls it each frame; tools and tests may call it directly.
    void Advance(float seconds);
    // Finds the animated child objects again (after the hierarchy below changed).
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    friend class AnimationSystem;
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    int Param(int id, int typeMask, std::string_view nameForWarning) const;
    void ResetToDefaults();
    void EnterState(int index, float normalizedTime);
    float StateLength(int index) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float prevNorm, float curNorm, int stateIndex) const;
    bool TryTransitions(float prevNorm, float curNorm);
    void StartTransition(const AnimatorTransition& t);
    void EnsureBound();
    void WriteStatePose(int state, float time);
    void WritePose();
    std::string ownerName() const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Value> values_;
    int current_ = -1;
    float stateTime_ = 0.0f;  // seconds of clip time in the current state
    int next_ = -1;           // transition destination, or -1
    float nextTime_ = 0.0f;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    bool resetOnEnable_ = false;
    AnimationTargets targets_;
    AnimationTargets::Pose poseA_, poseB_, pose_;
    mutable std::unordered_set<int> warned_;
    mutable bool warnedNoController_ = false;
    AnimationSystem* system_ = nullptr;
    int systemSlot_ = -1;
};

}  // namespace engine
