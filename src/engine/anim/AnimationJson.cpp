#include "engine/anim/AnimationJson.h"

#include <initializer_list>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace {

// Every reader returns false with `error` set; the first fault wins.
struct Reader {
    std::string& error;

    bool Fail(std::string message) {
        // Messages quote names from the file; a long one must not flood the log.
        if (error.empty()) error = CutText(message, 4 * kQuotedBytes);
        return false;
    }
    // Misspelt members are faults, so a typo never silently drops a transition or a key.
    bool OnlyMembers(const Json& obj, std::string_view where, std::initializer_list<std::string_view> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (auto a : allowed) known = known || it.key() == a;
            if (!known) return Fail(fmt::format("{}: unknown member \"{}\"", where, it.key()));
        }
        return true;
    }
    bool Object(const Json& v, std::string_view where) {
        return v.is_object() || Fail(fmt::format("{}: expected an object", where));
    }
    bool String(const Json& obj, const char* key, std::string_view where, std::string& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(fmt::format("{}: missing \"{}\"", where, key));
        if (!it->is_string()) return Fail(fmt::format("{}: \"{}\" must be a string", where, key));
        out = it->get<std::string>();
        return true;
    }
    bool Number(const Json& obj, const char* key, std::string_view where, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number()) return Fail(fmt::format("{}: \"{}\" must be a number", where, key));
        out = it->get<float>();
        return true;
    }
    bool Bool(const Json& obj, const char* key, std::string_view where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return Fail(fmt::format("{}: \"{}\" must be true or false", where, key));
        out = it->get<bool>();
        return true;
    }
    bool Array(const Json& obj, const char* key, std::string_view where, const Json*& out, bool required) {
        out = nullptr;
        auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(fmt::format("{}: missing \"{}\"", where, key));
        if (!it->is_array()) return Fail(fmt::format("{}: \"{}\" must be an array", where, key));
        out = &*it;
        return true;
    }

    bool KeyValue(const Json& v, std::string_view where, glm::vec3& out) {
        if (v.is_number()) {
            out = glm::vec3(v.get<float>(), 0.0f, 0.0f);
            return true;
        }
        if (v.is_boolean()) {
            out = glm::vec3(v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f);
            return true;
        }
        if (v.is_array() && !v.empty() && v.size() <= 3) {
            out = glm::vec3(0.0f);
            for (size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number()) return Fail(fmt::format("{}: \"value\" entries must be numbers", where));
                out[static_cast<int>(i)] = v[i].get<float>();
            }
            return true;
        }
        return Fail(fmt::format("{}: \"value\" must be a number, a boolean or an array of 1 to 3 numbers", where));
    }

    bool Channel(const Json& v, std::string_view where, AnimationClip& clip) {
        if (!Object(v, where) || !OnlyMembers(v, where, {"path", "property", "interpolation", "keys"})) return false;
        std::string path, property, interpolation = "linear";
        if (!String(v, "path", where, path, false) || !String(v, "property", where, property, true) ||
            !String(v, "interpolation", where, interpolation, false))
            return false;
        if (interpolation != "linear" && interpolation != "constant")
            return Fail(fmt::format("{}: \"interpolation\" must be \"linear\" or \"constant\", not \"{}\"", where,
                                    interpolation));
        const Json* keys = nullptr;
        if (!Array(v, "keys", where, keys, true)) return false;
        if (keys->empty()) return Fail(fmt::format("{}: \"keys\" is empty", where));
        std::vector<AnimationKey> out;
        for (size_t i = 0; i < keys->size(); ++i) {
            std::string kw = fmt::format("{} key {}", where, i);
            const Json& k = (*keys)[i];
            if (!Object(k, kw) || !OnlyMembers(k, kw, {"time", "value"})) return false;
            AnimationKey key;
            auto t = k.find("time");
            if (t == k.end() || !t->is_number()) return Fail(fmt::format("{}: \"time\" must be a number", kw));
            key.time = t->get<float>();
            if (key.time < 0.0f) return Fail(fmt::format("{}: \"time\" is negative", kw));
            auto val = k.find("value");
            if (val == k.end()) return Fail(fmt::format("{}: missing \"value\"", kw));
            if (!KeyValue(*val, kw, key.value)) return false;
            out.push_back(key);
        }
        AnimatedProperty prop = ParseAnimatedProperty(property);
        auto& channel = clip.AddChannel(path, prop, std::move(out), prop == AnimatedProperty::Float ? property : "");
        channel.constant = interpolation == "constant";
        return true;
    }

    std::shared_ptr<AnimationClip> Clip(const Json& v, std::string_view where) {
        if (!Object(v, where) || !OnlyMembers(v, where, {"name", "length", "loop", "channels"})) return nullptr;
        auto clip = std::make_shared<AnimationClip>();
        float length = -1.0f;
        const Json* channels = nullptr;
        if (!String(v, "name", where, clip->name, true) || !Number(v, "length", where, length) ||
            !Bool(v, "loop", where, clip->loop) || !Array(v, "channels", where, channels, false))
            return nullptr;
        std::string named = fmt::format("clip \"{}\"", clip->name);
        if (channels) {
            for (size_t i = 0; i < channels->size(); ++i) {
                if (!Channel((*channels)[i], fmt::format("{} channel {}", named, i), *clip)) return nullptr;
            }
        }
        if (length >= 0.0f) clip->SetLength(length);
        return clip;
    }

    bool Conditions(const Json& t, std::string_view where, AnimatorTransition& out) {
        const Json* list = nullptr;
        if (!Array(t, "conditions", where, list, false)) return false;
        if (!list) return true;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string cw = fmt::format("{} condition {}", where, i);
            const Json& c = (*list)[i];
            if (!Object(c, cw) || !OnlyMembers(c, cw, {"parameter", "mode", "threshold"})) return false;
            AnimatorCondition cond;
            std::string mode = "If";
            if (!String(c, "parameter", cw, cond.parameter, true) || !String(c, "mode", cw, mode, false) ||
                !Number(c, "threshold", cw, cond.threshold))
                return false;
            if (!Parse(mode, cond.mode))
                return Fail(fmt::format("{}: unknown mode \"{}\" (If, IfNot, Greater, Less, Equals, NotEqual)", cw, mode));
            out.conditions.push_back(cond);
        }
        return true;
    }

    bool Transition(const Json& t, std::string_view where, AnimatorTransition& out) {
        if (!Object(t, where) ||
            !OnlyMembers(t, where,
                         {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"}))
            return false;
        return String(t, "to", where, out.destination, true) && Conditions(t, where, out) &&
               Bool(t, "hasExitTime", where, out.hasExitTime) && Number(t, "exitTime", where, out.exitTime) &&
               Number(t, "duration", where, out.duration) && Number(t, "offset", where, out.offset) &&
               Bool(t, "canTransitionToSelf", where, out.canTransitionToSelf);
    }

    std::shared_ptr<AnimatorController> Controller(const Json& doc) {
        if (!Object(doc, "controller") ||
            !OnlyMembers(doc, "controller", {"name", "parameters", "clips", "states", "anyState", "defaultState"}))
            return nullptr;
        auto ctrl = std::make_shared<AnimatorController>();
        if (!String(doc, "name", "controller", ctrl->name, false)) return nullptr;

        const Json* params = nullptr;
        if (!Array(doc, "parameters", "controller", params, false)) return nullptr;
        if (params) {
            for (size_t i = 0; i < params->size(); ++i) {
                std::string pw = fmt::format("parameter {}", i);
                const Json& p = (*params)[i];
                if (!Object(p, pw) || !OnlyMembers(p, pw, {"name", "type", "default"})) return nullptr;
                std::string name, type;
                if (!String(p, "name", pw, name, true) || !String(p, "type", pw, type, true)) return nullptr;
                AnimatorParameterType pt;
                if (!Parse(type, pt)) {
                    Fail(fmt::format("parameter \"{}\": unknown type \"{}\" (Float, Int, Bool, Trigger)", name, type));
                    return nullptr;
                }
                float def = 0.0f;
                if (auto d = p.find("default"); d != p.end()) {
                    if (d->is_boolean()) {
                        def = d->get<bool>() ? 1.0f : 0.0f;
                    } else if (d->is_number()) {
                        def = d->get<float>();
                    } else {
                        Fail(fmt::format("parameter \"{}\": \"default\" must be a number or a boolean", name));
                        return nullptr;
                    }
                }
                ctrl->AddParameter(name, pt, def);
            }
        }

        std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
        const Json* clipList = nullptr;
        if (!Array(doc, "clips", "controller", clipList, false)) return nullptr;
        if (clipList) {
            for (size_t i = 0; i < clipList->size(); ++i) {
                auto clip = Clip((*clipList)[i], fmt::format("clip {}", i));
                if (!clip) return nullptr;
                if (!clips.emplace(clip->name, clip).second) {
                    Fail(fmt::format("clip \"{}\" is defined twice", clip->name));
                    return nullptr;
                }
            }
        }

        const Json* states = nullptr;
        if (!Array(doc, "states", "controller", states, true)) return nullptr;
        for (size_t i = 0; i < states->size(); ++i) {
            const Json& s = (*states)[i];
            std::string sw = fmt::format("state {}", i);
            if (!Object(s, sw) || !OnlyMembers(s, sw, {"name", "clip", "speed", "transitions"})) return nullptr;
            std::string name, clipName;
            float speed = 1.0f;
            if (!String(s, "name", sw, name, true) || !String(s, "clip", sw, clipName, false) ||
                !Number(s, "speed", sw, speed))
                return nullptr;
            std::shared_ptr<AnimationClip> clip;
            if (!clipName.empty()) {
                auto it = clips.find(clipName);
                if (it == clips.end()) {
                    Fail(fmt::format("state \"{}\": no clip named \"{}\"", name, clipName));
                    return nullptr;
                }
                clip = it->second;
            }
            AnimatorState& state = ctrl->AddState(name, clip);
            state.speed = speed;
            const Json* transitions = nullptr;
            if (!Array(s, "transitions", sw, transitions, false)) return nullptr;
            if (transitions) {
                for (size_t k = 0; k < transitions->size(); ++k) {
                    AnimatorTransition t;
                    if (!Transition((*transitions)[k], fmt::format("state \"{}\" transition {}", name, k), t))
                        return nullptr;
                    ctrl->states.back().transitions.push_back(std::move(t));
                }
            }
        }

        const Json* any = nullptr;
        if (!Array(doc, "anyState", "controller", any, false)) return nullptr;
        if (any) {
            for (size_t k = 0; k < any->size(); ++k) {
                AnimatorTransition t;
                if (!Transition((*any)[k], fmt::format("any-state transition {}", k), t)) return nullptr;
                ctrl->anyStateTransitions.push_back(std::move(t));
            }
        }
        if (!String(doc, "defaultState", "controller", ctrl->defaultState, false)) return nullptr;

        std::string invalid;
        if (!ctrl->Validate(&invalid)) {
            Fail(invalid);
            return nullptr;
        }
        return ctrl;
    }
};
}  // namespace

std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::ordered_json& value, std::string& error) {
    error.clear();
    return Reader{error}.Clip(value, "clip");
}

std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::ordered_json& value, std::string& error) {
    error.clear();
    return Reader{error}.Controller(value);
}

}  // namespace engine
