#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
const char* ToString(AnimatorParameterType type);
bool Parse(std::string_view name, AnimatorParameterType& out);

// If / IfNot: a bool or trigger is set / not set. Greater / Less: a float or int against the
// threshold. Equals / NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
const char* ToString(AnimatorConditionMode mode);
bool Parse(std::string_view name, AnimatorConditionMode& out);

struct AnimatorParameter {
    std::string name;
    int id = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bool: non-zero is true; int: rounded
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // set by Validate
};

// A move from a state (or from any state) to `destination`. It fires when every condition holds
// and, with an exit time, once the source state's normalised time reaches `exitTime` (for a
// looping clip: each time it passes exitTime + n). The destination starts at normalised `offset`
// and the two states blend over `duration` seconds. The triggers among its conditions are
// consumed when it fires. An any-state transition never targets the current state unless
// `canTransitionToSelf`.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
    int destinationIndex = -1;  // set by Validate
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be null: the state holds the pose it finds
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;  // checked in order; the first that fires wins
};

// A state machine of one layer: named parameters, states with clips, and transitions. Shared by
// every Animator that uses it and read-only once in use; each Animator keeps its own parameter
// values and current state. Build it in code or read it from JSON, then Validate.
class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
    std::string defaultState;                             // empty: the first state

    // References stay valid until the next Add on the same list.
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorTransition& AddTransition(std::string_view from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    // Resolves names to indices and checks the graph: unique names, known destinations and
    // parameters, modes that fit the parameter types, no transition that would fire every frame
    // (no condition and no exit time). False on a fault: the fault goes to `error` when given,
    // else to the log.
    bool Validate(std::string* error = nullptr);
    bool isValid() const { return valid_; }

    int FindParameter(int id) const;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int defaultStateIndex() const;

    // Parses a controller document:
    //   {"name"?, "parameters": [{"name", "type": "Bool"|"Trigger"|"Int"|"Float", "default"?}],
    //    "clips": [AnimationClip JSON], "states": [{"name", "clip"?, "speed"?,
    //    "transitions"?: [{"to", "conditions"?: [{"parameter", "mode"?, "threshold"?}],
    //    "hasExitTime"?, "exitTime"?, "duration"?, "offset"?}]}], "anyState"?: [transitions],
    //    "defaultState"?}
    // Unknown members are faults. Null and a logged error naming `source` on any fault.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view source);

private:
    bool valid_ = false;
};

}  // namespace engine
