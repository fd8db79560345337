/*
 * Samples keyframed channels and builds clips, either channel by channel in code or from JSON
 * text. AddChannel sorts its keys by time, and both sampling and the computed clip length rely on
 * that order, so keys changed afterwards must stay sorted.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationJson.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

const char* ToString(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition: return "localPosition";
        case AnimatedProperty::LocalEulerAngles: return "localEulerAngles";
        case AnimatedProperty::LocalScale: return "localScale";
        case AnimatedProperty::Active: return "active";
        case AnimatedProperty::Float: return "float";
    }
    return "float";
}

// Never fails: an unknown name yields Float, and the caller has to keep the text itself as the
// channel's floatName.
AnimatedProperty ParseAnimatedProperty(std::string_view name) {
    if (name == "localPosition") return AnimatedProperty::LocalPosition;
    if (name == "localEulerAngles") return AnimatedProperty::LocalEulerAngles;
    if (name == "localScale") return AnimatedProperty::LocalScale;
    if (name == "active") return AnimatedProperty::Active;
    return AnimatedProperty::Float;
}

glm::vec3 AnimationChannel::Evaluate(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The end checks above guarantee a key on both sides. With keys at 0, 1 and 3 and time 2, hi
    // is the key at 3, lo the one at 1, and f is 1 / 2 = 0.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    auto lo = hi - 1;
    if (constant || property == AnimatedProperty::Active) return lo->value;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (time - lo->time) / span : 1.0f;
    return glm::mix(lo->value, hi->value, f);
}

float AnimationClip::length() const {
    // Negative means not set; an explicit 0 is kept.
    if (length_ >= 0.0f) return length_;
    float end = 0.0f;
    for (const auto& c : channels) {
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    }
    return end;
}

AnimationChannel& AnimationClip::AddChannel(std::string path, AnimatedProperty property,
                                            std::vector<AnimationKey> keys, std::string floatName) {
    AnimationChannel& c = channels.emplace_back();
    c.path = std::move(path);
    c.property = property;
    c.floatName = std::move(floatName);
    c.keys = std::move(keys);
    // Stable, so keys that share a time keep the order given; two such keys between others make a
    // jump from the first value to the second.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return c;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string_view source) {
    Json doc;
    std::string error;
    if (!ParseJson(text, source, JsonLimits::Asset(), doc, error)) {
        Log::Error(error);
        return nullptr;
    }
    auto clip = ParseAnimationClip(doc, source, error);
    if (!clip) Log::Error(error);
    return clip;
}

}  // namespace engine
