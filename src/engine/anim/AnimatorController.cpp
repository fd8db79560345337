/*
 * Holds the shared description of a state machine and checks it before an Animator uses it. The
 * Add methods collect parameters, states and transitions by name, and each marks the controller as
 * not valid. Validate then checks the whole and resolves the names in transitions and conditions
 * to indices, which is what Animator works with at run time. FromJson is the other way in: it
 * parses text and returns a controller, or null after logging the reason.
 */
#include "engine/anim/AnimatorController.h"

#include <array>
#include <cassert>
#include <unordered_set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"
#include "engine/anim/Animator.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// ParseName casts a position in these tables to the enum and ToString indexes them by it, so their
// order must match the enum declarations. "Bool" at position 2, for example, parses to the
// enumerator with value 2.
constexpr std::array<const char*, 4> kParameterTypes = {"Float", "Int", "Bool", "Trigger"};
constexpr std::array<const char*, 6> kModes = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

// The match is exact, including case. On failure out keeps its old value.
template <class E, size_t N>
bool ParseName(const std::array<const char*, N>& names, std::string_view name, E& out) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

// Matches what Animator::ConditionsHold reads: If and IfNot look at the bool form, Equals and
// NotEqual only at the integer form. A Float parameter is therefore refused for equality, as its
// integer form does not follow SetFloat.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
    }
    return false;
}
}  // namespace

const char* ToString(AnimatorParameterType type) { return kParameterTypes[static_cast<size_t>(type)]; }
bool Parse(std::string_view name, AnimatorParameterType& out) { return ParseName(kParameterTypes, name, out); }
const char* ToString(AnimatorConditionMode mode) { return kModes[static_cast<size_t>(mode)]; }
bool Parse(std::string_view name, AnimatorConditionMode& out) { return ParseName(kModes, name, out); }

AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    valid_ = false;
    AnimatorParameter& p = parameters.emplace_back();
    // The hash has to be taken before the name is moved away in the next step.
    p.id = Animator::StringToHash(name);
    p.name = std::move(name);
    p.type = type;
    p.defaultValue = defaultValue;
    return p;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip) {
    valid_ = false;
    AnimatorState& s = states.emplace_back();
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// The source state must exist already, but the destination may be added later, since it is only a
// name until Validate resolves it. Fill in the returned transition before validating.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
    valid_ = false;
    int index = FindState(from);
    assert(index >= 0 && "AddTransition: add the source state first");
    AnimatorTransition& t = states[static_cast<size_t>(index)].transitions.emplace_back();
    t.destination = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    valid_ = false;
    AnimatorTransition& t = anyStateTransitions.emplace_back();
    t.destination = std::move(to);
    return t;
}

// Gives the first match, so two parameters with one hash could not be told apart; Validate refuses
// such a pair.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The first state is the default when none is named. A name that matches no state gives -1, which
// Validate reports as an error.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return FindState(defaultState);
}

// Stops at the first fault, and some transitions may already be resolved by then, so the indices
// count only when this returns true. It runs again after each change made through the Add methods,
// which clear valid_.
bool AnimatorController::Validate(std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string message) {
        error = std::move(message);
        return false;
    };
    auto check = [&]() -> bool {
        if (states.empty()) return fail("it has no states");
        std::unordered_set<std::string> seen;
        std::unordered_set<int> ids;
        for (const auto& p : parameters) {
            if (p.name.empty()) return fail("a parameter has no name");
            if (!seen.insert(p.name).second) return fail(fmt::format("parameter \"{}\" is defined twice", p.name));
            // Names can differ and still share a hash, so ids are checked apart from names.
            if (!ids.insert(p.id).second) return fail(fmt::format("parameter \"{}\" has the hash of another", p.name));
        }
        // The set is reused for state names, so a state may have the same name as a parameter.
        seen.clear();
        for (const auto& s : states) {
            if (s.name.empty()) return fail("a state has no name");
            if (!seen.insert(s.name).second) return fail(fmt::format("state \"{}\" is defined twice", s.name));
        }
        if (defaultStateIndex() < 0) return fail(fmt::format("default state \"{}\" does not exist", defaultState));
        // Resolves one transition in place and checks it. The where text says which transition it
        // is, so that the message can point to it by state and position.
        auto resolve = [&](AnimatorTransition& t, const std::string& where) {
            t.destinationIndex = FindState(t.destination);
            if (t.destinationIndex < 0) return fail(fmt::format("{} goes to unknown state \"{}\"", where, t.destination));
            if (t.conditions.empty() && !t.hasExitTime)
                return fail(fmt::format("{} has neither a condition nor an exit time, so it would fire every frame", where));
            // Zero is allowed and means an instant switch.
            if (t.duration < 0.0f) return fail(fmt::format("{} has a negative duration", where));
            for (auto& c : t.conditions) {
                // The explicit string_view picks the lookup by name over the one by hash.
                c.parameterIndex = FindParameter(std::string_view(c.parameter));
                if (c.parameterIndex < 0)
                    return fail(fmt::format("{} names unknown parameter \"{}\"", where, c.parameter));
                AnimatorParameterType type = parameters[static_cast<size_t>(c.parameterIndex)].type;
                if (!ModeFits(c.mode, type))
                    return fail(fmt::format("{}: mode {} does not fit {} parameter \"{}\"", where, ToString(c.mode),
                                            ToString(type), c.parameter));
            }
            return true;
        };
        for (auto& s : states) {
            for (size_t i = 0; i < s.transitions.size(); ++i) {
                if (!resolve(s.transitions[i], fmt::format("state \"{}\" transition {}", s.name, i))) return false;
            }
        }
        for (size_t i = 0; i < anyStateTransitions.size(); ++i) {
            if (!resolve(anyStateTransitions[i], fmt::format("any-state transition {}", i))) return false;
        }
        return true;
    };
    valid_ = check();
    if (!valid_) {
        // A caller that passes errorOut gets the message instead of a log entry, and must report
        // it itself. The string is left alone on success.
        if (errorOut) {
            *errorOut = error;
        } else {
            Log::Error(fmt::format("Animator controller '{}': {}", name, error));
        }
    }
    return valid_;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view source) {
    Json doc;
    std::string error;
    if (!ParseJson(text, source, JsonLimits::Asset(), doc, error)) {
        Log::Error(error);
        return nullptr;
    }
    auto controller = ParseAnimatorController(doc, source, error);
    if (!controller) {
        Log::Error(error);
        return nullptr;
    }
    // Log messages identify a controller by its name, so an unnamed one takes the name of its
    // source.
    if (controller->name.empty()) controller->name = std::string(source);
    return controller;
}

}  // namespace engine
