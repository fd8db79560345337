/*
 * Turns parsed JSON into animation clips and controllers, checking shape, member names and number
 * ranges as it goes. One Reader serves one parse: its small typed helpers read single members, and
 * Channel, Clip, Transition and Controller combine them from the inside out. Each takes the JSON
 * path of what it reads, so that a fault can say where it lies. A fault ends the parse at once,
 * and the partly built object is dropped and null returned.
 */
#include "engine/anim/AnimationJson.h"

#include <initializer_list>
#include <limits>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace {

// Every reader returns false with `error` set; the first fault wins.
bool FitsFloat(const Json& v) {
    // Compared as double, before any narrowing, because converting a value beyond float's range is
    // undefined behaviour. 1e39 is refused here, while a NaN would fail both comparisons and be
    // refused too.
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    const double d = v.get<double>();
    return d >= -kMax && d <= kMax;
}

// `where` is a JSON path ("" for the document itself, "/states/0/transitions/1").
struct Reader {
    std::string_view source;
    // The caller's string. Empty means no fault so far, so it has to be cleared before a Reader
    // starts.
    std::string& error;

    // Returns false in every case, so a bool reader can report and leave in one statement; readers
    // that return a pointer call it and then return null. An empty `where` is printed as "/".
    bool Fail(std::string_view where, std::string_view message) {
        // Messages quote names from the file; a long one must not flood the log.
        if (error.empty()) {
            error = std::string(source) + ": " + (where.empty() ? "/" : CutText(where, 4 * kQuotedBytes)) + ": " +
                    CutText(message, 4 * kQuotedBytes);
        }
        return false;
    }
    // Misspelt members are faults, so a typo never silently drops a transition or a key.
    bool OnlyMembers(const Json& obj, std::string_view where, std::initializer_list<std::string_view> allowed) {
        // The value must already be known to be an object, since key() throws on array elements;
        // callers test Object first. This runs before the members are read, so a misspelt required
        // member is reported as unknown rather than as missing.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (auto a : allowed) known = known || it.key() == a;
            if (!known) return Fail(where, fmt::format("unknown member \"{}\"", CutText(it.key(), kQuotedBytes)));
        }
        return true;
    }
    bool Object(const Json& v, std::string_view where) {
        return v.is_object() || Fail(where, "expected an object");
    }
    // An absent optional member succeeds and leaves `out` alone, so callers put the default there
    // beforehand. An explicit null counts as present and fails the type check. Number and Bool
    // treat their members the same way, but have no required form.
    bool String(const Json& obj, const char* key, std::string_view where, std::string& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(where, fmt::format("missing \"{}\"", key));
        if (!it->is_string()) return Fail(where, fmt::format("\"{}\" must be a string", key));
        out = it->get<std::string>();
        return true;
    }
    bool Number(const Json& obj, const char* key, std::string_view where, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // Integers count as numbers too, so 1 and 1.0 are both accepted.
        if (!it->is_number()) return Fail(where, fmt::format("\"{}\" must be a number", key));
        if (!FitsFloat(*it)) return Fail(where, fmt::format("\"{}\" is out of 32-bit float range", key));
        out = it->get<float>();
        return true;
    }
    bool Bool(const Json& obj, const char* key, std::string_view where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return Fail(where, fmt::format("\"{}\" must be true or false", key));
        out = it->get<bool>();
        return true;
    }
    // On success `out` points into the document, so it is valid only while that document lives and
    // stays unchanged. Null after success means an optional array was absent. An empty array
    // passes; a caller that needs entries checks for itself.
    bool Array(const Json& obj, const char* key, std::string_view where, const Json*& out, bool required) {
        out = nullptr;
        auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(where, fmt::format("missing \"{}\"", key));
        if (!it->is_array()) return Fail(where, fmt::format("\"{}\" must be an array", key));
        out = &*it;
        return true;
    }

    // Widens every accepted form to a vec3, with missing components zero: 0.5 becomes (0.5, 0, 0),
    // true becomes (1, 0, 0) and [2, 3] becomes (2, 3, 0). The form is not matched against the
    // channel's property, so a single number for a localScale key sets y and z to 0.
    bool KeyValue(const Json& v, std::string_view where, glm::vec3& out) {
        if (v.is_number()) {
            if (!FitsFloat(v)) return Fail(where, "\"value\" is out of 32-bit float range");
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
                if (!v[i].is_number()) return Fail(where, "\"value\" entries must be numbers");
                if (!FitsFloat(v[i])) return Fail(where, "\"value\" is out of 32-bit float range");
                out[static_cast<int>(i)] = v[i].get<float>();
            }
            return true;
        }
        return Fail(where, "\"value\" must be a number, a boolean or an array of 1 to 3 numbers");
    }

    // Reads one channel and adds it to the clip only after all its keys have passed, so a faulty
    // channel leaves no trace in the clip.
    bool Channel(const Json& v, std::string_view where, AnimationClip& clip) {
        if (!Object(v, where) || !OnlyMembers(v, where, {"path", "property", "interpolation", "keys"})) return false;
        std::string path, property, interpolation = "linear";
        if (!String(v, "path", where, path, false) || !String(v, "property", where, property, true) ||
            !String(v, "interpolation", where, interpolation, false))
            return false;
        if (interpolation != "linear" && interpolation != "constant")
            return Fail(where, fmt::format("\"interpolation\" must be \"linear\" or \"constant\", not \"{}\"",
                                    interpolation));
        const Json* keys = nullptr;
        if (!Array(v, "keys", where, keys, true)) return false;
        // AnimationChannel::Evaluate requires at least one key, so a channel without any is
        // refused here.
        if (keys->empty()) return Fail(where, "\"keys\" is empty");
        std::vector<AnimationKey> out;
        // Keys may stand in any order in the file, since AddChannel sorts them. The index in an
        // error path is the position in the file, not the sorted one.
        for (size_t i = 0; i < keys->size(); ++i) {
            std::string kw = fmt::format("{}/keys/{}", where, i);
            const Json& k = (*keys)[i];
            if (!Object(k, kw) || !OnlyMembers(k, kw, {"time", "value"})) return false;
            AnimationKey key;
            auto t = k.find("time");
            // Time has no default: a missing one and one of the wrong type give the same message.
            if (t == k.end() || !t->is_number()) return Fail(kw, "\"time\" must be a number");
            if (!FitsFloat(*t)) return Fail(kw, "\"time\" is out of 32-bit float range");
            key.time = t->get<float>();
            if (key.time < 0.0f) return Fail(kw, "\"time\" is negative");
            auto val = k.find("value");
            if (val == k.end()) return Fail(kw, "missing \"value\"");
            if (!KeyValue(*val, kw, key.value)) return false;
            out.push_back(key);
        }
        AnimatedProperty prop = ParseAnimatedProperty(property);
        // For a Float channel the property text is also the channel's name: "alpha" gives Float
        // with floatName "alpha". No property name is rejected here, so a misspelt "localPosition"
        // becomes a float channel too.
        auto& channel = clip.AddChannel(path, prop, std::move(out), prop == AnimatedProperty::Float ? property : "");
        // Set through the reference AddChannel returned, which is valid only until the next
        // channel is added.
        channel.constant = interpolation == "constant";
        return true;
    }

    // Reads a clip that is a document of its own (`where` is "") or an entry of a controller's
    // "clips". The name is required in both cases, whereas "channels" may be absent, which gives a
    // clip that animates nothing.
    std::shared_ptr<AnimationClip> Clip(const Json& v, std::string_view where) {
        if (!Object(v, where) || !OnlyMembers(v, where, {"name", "length", "loop", "channels"})) return nullptr;
        auto clip = std::make_shared<AnimationClip>();
        float length = -1.0f;
        const Json* channels = nullptr;
        if (!String(v, "name", where, clip->name, true) || !Number(v, "length", where, length) ||
            !Bool(v, "loop", where, clip->loop) || !Array(v, "channels", where, channels, false))
            return nullptr;
        if (channels) {
            for (size_t i = 0; i < channels->size(); ++i) {
                // Paths nest by appending: the first channel is "/channels/0" in a clip document
                // and "/clips/2/channels/0" in a controller's third clip.
                if (!Channel((*channels)[i], fmt::format("{}/channels/{}", where, i), *clip)) return nullptr;
            }
        }
        // An absent or negative length leaves the clip to take its length from its last key. With
        // the last key at 1.5, no "length" gives 1.5 and "length": 2 gives 2.
        if (length >= 0.0f) clip->SetLength(length);
        return clip;
    }

    // Appends the transition's conditions in file order. A missing list is no fault and leaves the
    // transition without conditions.
    bool Conditions(const Json& t, std::string_view where, AnimatorTransition& out) {
        const Json* list = nullptr;
        if (!Array(t, "conditions", where, list, false)) return false;
        if (!list) return true;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string cw = fmt::format("{}/conditions/{}", where, i);
            const Json& c = (*list)[i];
            if (!Object(c, cw) || !OnlyMembers(c, cw, {"parameter", "mode", "threshold"})) return false;
            AnimatorCondition cond;
            // The mode used when the member is absent, so a bare parameter name is a complete
            // condition.
            std::string mode = "If";
            if (!String(c, "parameter", cw, cond.parameter, true) || !String(c, "mode", cw, mode, false) ||
                !Number(c, "threshold", cw, cond.threshold))
                return false;
            if (!Parse(mode, cond.mode))
                return Fail(cw, fmt::format("unknown mode \"{}\" (If, IfNot, Greater, Less, Equals, NotEqual)", mode));
            out.conditions.push_back(cond);
        }
        return true;
    }

    // The chain stops at the first fault. Only "to" is required; any other absent member keeps the
    // value that AnimatorTransition starts with. The destination is stored as a name and not
    // looked up here, because the state it names may come later in the file.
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

    // The order of the sections matters: clips are read before states, which look them up by name,
    // and Validate runs last, when every state and transition is in place.
    std::shared_ptr<AnimatorController> Controller(const Json& doc) {
        if (!Object(doc, "") ||
            !OnlyMembers(doc, "", {"name", "parameters", "clips", "states", "anyState", "defaultState"}))
            return nullptr;
        auto ctrl = std::make_shared<AnimatorController>();
        if (!String(doc, "name", "", ctrl->name, false)) return nullptr;

        const Json* params = nullptr;
        if (!Array(doc, "parameters", "", params, false)) return nullptr;
        if (params) {
            for (size_t i = 0; i < params->size(); ++i) {
                std::string pw = fmt::format("/parameters/{}", i);
                const Json& p = (*params)[i];
                if (!Object(p, pw) || !OnlyMembers(p, pw, {"name", "type", "default"})) return nullptr;
                std::string name, type;
                if (!String(p, "name", pw, name, true) || !String(p, "type", pw, type, true)) return nullptr;
                AnimatorParameterType pt;
                if (!Parse(type, pt)) {
                    Fail(pw + "/type", fmt::format("unknown type \"{}\" (Float, Int, Bool, Trigger)", type));
                    return nullptr;
                }
                float def = 0.0f;
                // Defaults are held as floats whatever the declared type, so true is stored as 1
                // and false as 0. The kind of default is not compared with the parameter's type. A
                // number beyond float's range ends in the same error as a string would.
                if (auto d = p.find("default"); d != p.end()) {
                    if (d->is_boolean()) {
                        def = d->get<bool>() ? 1.0f : 0.0f;
                    } else if (d->is_number() && FitsFloat(*d)) {
                        def = d->get<float>();
                    } else {
                        Fail(pw + "/default", "must be a number or a boolean");
                        return nullptr;
                    }
                }
                ctrl->AddParameter(name, pt, def);
            }
        }

        // Lives only for this parse, to resolve clip names. States that name the same clip share
        // one object, and a clip no state uses is still checked in full, then dropped.
        std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
        const Json* clipList = nullptr;
        if (!Array(doc, "clips", "", clipList, false)) return nullptr;
        if (clipList) {
            for (size_t i = 0; i < clipList->size(); ++i) {
                auto clip = Clip((*clipList)[i], fmt::format("/clips/{}", i));
                if (!clip) return nullptr;
                // emplace does not replace an existing entry, so a repeated name is caught here
                // instead of one clip quietly hiding the other.
                if (!clips.emplace(clip->name, clip).second) {
                    Fail(fmt::format("/clips/{}/name", i), fmt::format("clip \"{}\" is defined twice", clip->name));
                    return nullptr;
                }
            }
        }

        const Json* states = nullptr;
        if (!Array(doc, "states", "", states, true)) return nullptr;
        for (size_t i = 0; i < states->size(); ++i) {
            const Json& s = (*states)[i];
            std::string sw = fmt::format("/states/{}", i);
            if (!Object(s, sw) || !OnlyMembers(s, sw, {"name", "clip", "speed", "transitions"})) return nullptr;
            std::string name, clipName;
            float speed = 1.0f;
            if (!String(s, "name", sw, name, true) || !String(s, "clip", sw, clipName, false) ||
                !Number(s, "speed", sw, speed))
                return nullptr;
            std::shared_ptr<AnimationClip> clip;
            // An absent or empty clip name gives a state without a clip. Any other name has to
            // match a clip defined in this same document.
            if (!clipName.empty()) {
                auto it = clips.find(clipName);
                if (it == clips.end()) {
                    Fail(sw + "/clip", fmt::format("no clip named \"{}\"", clipName));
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
                    if (!Transition((*transitions)[k], fmt::format("{}/transitions/{}", sw, k), t))
                        return nullptr;
                    // Relies on AddState having put the new state last in `states`.
                    ctrl->states.back().transitions.push_back(std::move(t));
                }
            }
        }

        const Json* any = nullptr;
        if (!Array(doc, "anyState", "", any, false)) return nullptr;
        if (any) {
            // Same form as a state's own transitions, but kept in a separate list on the
            // controller.
            for (size_t k = 0; k < any->size(); ++k) {
                AnimatorTransition t;
                if (!Transition((*any)[k], fmt::format("/anyState/{}", k), t)) return nullptr;
                ctrl->anyStateTransitions.push_back(std::move(t));
            }
        }
        if (!String(doc, "defaultState", "", ctrl->defaultState, false)) return nullptr;

        std::string invalid;
        // Faults found here concern the controller as a whole, so they are reported at "/" with
        // Validate's own text.
        if (!ctrl->Validate(&invalid)) {
            Fail("", invalid);
            return nullptr;
        }
        return ctrl;
    }
};
}  // namespace

std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::ordered_json& value, std::string_view source,
                                                  std::string& error, std::string_view path) {
    // Fail writes only into an empty string, so text left from an earlier parse would hide the new
    // fault.
    error.clear();
    return Reader{source, error}.Clip(value, path);
}

std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::ordered_json& value, std::string_view source,
                                                            std::string& error) {
    error.clear();
    // Takes no path, because a controller is always read as a whole document, with paths that
    // start at its root.
    return Reader{source, error}.Controller(value);
}

}  // namespace engine
