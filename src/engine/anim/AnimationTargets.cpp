/*
 * Turns the channels of a set of clips into numbered slots, so that a pose can be a plain array
 * indexed by slot. Bind builds the slots, Sample fills a pose from one clip, Blend mixes two
 * poses, and Apply writes the result to the scene objects. A pose fits only the binding it was
 * sampled with, because slot numbers follow the order in which Bind meets the channels. Slots that
 * no sample filled leave their objects untouched.
 */
#include "engine/anim/AnimationTargets.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Float channels are keyed by their own name, so one object can have several. The separator keeps
// path and name apart: without it, path "a" with name "bc" and path "ab" with name "c" would share
// a key.
std::string KeyOf(const std::string& path, AnimatedProperty property, const std::string& floatName) {
    std::string key = path;
    key += '\x1f';
    key += property == AnimatedProperty::Float ? floatName : ToString(property);
    return key;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(a - b);
    return d.x < 1e-6f && d.y < 1e-6f && d.z < 1e-6f;
}
}  // namespace

void AnimationTargets::Bind(Transform& root, const std::vector<const AnimationClip*>& clips, std::string_view owner) {
    Reset();
    owner_ = std::string(owner);
    for (const AnimationClip* clip : clips) {
        if (!clip) continue;
        for (const AnimationChannel& c : clip->channels) {
            std::string key = KeyOf(c.path, c.property, c.floatName);
            // Clips that animate the same property at the same path share one slot, which is what
            // lets Blend pair their values.
            if (index_.contains(key)) continue;
            Slot slot;
            slot.path = c.path;
            slot.property = c.property;
            slot.floatName = c.floatName;
            Transform* target = c.path.empty() ? &root : root.Find(c.path);
            slot.target = Handle<Transform>(target);
            if (!target) {
                Log::Warning(fmt::format("{}: clip '{}' animates '{}', which is not found under '{}'; skipped", owner_,
                                         clip->name, c.path, root.gameObject().name));
                // The slot is kept without a target, so a later clip with the same key does not
                // warn again, and Apply stays silent about it too.
                slot.reported = true;
            }
            index_.emplace(std::move(key), static_cast<int>(slots_.size()));
            slots_.push_back(std::move(slot));
        }
    }
    bound_ = true;
}

int AnimationTargets::SlotOf(const AnimationChannel& c) const {
    auto it = index_.find(KeyOf(c.path, c.property, c.floatName));
    return it == index_.end() ? -1 : it->second;
}

void AnimationTargets::Clear(Pose& pose) const {
    pose.values.assign(slots_.size(), Pose::Value{});
}

float AnimationTargets::ClipTime(const AnimationClip& clip, float seconds) {
    float len = clip.length();
    // At 5 seconds, a 2 second clip is read at 1 if it loops and at 2 if not. The early return
    // keeps a zero length out of Repeat.
    if (len <= 0.0f) return 0.0f;
    if (clip.loop) return math::Repeat(seconds, len);
    return std::clamp(seconds, 0.0f, len);
}

// Slots that this clip does not animate keep what the pose held before, so callers clear the pose
// first. Channels without keys leave their slot unset.
void AnimationTargets::Sample(const AnimationClip& clip, float time, Pose& pose) const {
    if (pose.values.size() != slots_.size()) Clear(pose);
    for (const AnimationChannel& c : clip.channels) {
        int s = SlotOf(c);
        if (s < 0 || c.keys.empty()) continue;
        Pose::Value& v = pose.values[static_cast<size_t>(s)];
        v.v = c.Evaluate(time);
        // Converted here because Blend and Apply read only q for rotations.
        if (c.property == AnimatedProperty::LocalEulerAngles) v.q = math::Euler(v.v);
        v.set = true;
    }
}

// out must not be the same pose as a or b, since it is cleared before they are read.
void AnimationTargets::Blend(const Pose& a, const Pose& b, float w, Pose& out) const {
    Clear(out);
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Pose::Value* va = i < a.values.size() && a.values[i].set ? &a.values[i] : nullptr;
        const Pose::Value* vb = i < b.values.size() && b.values[i].set ? &b.values[i] : nullptr;
        Pose::Value& o = out.values[i];
        if (!va && !vb) continue;
        // A value present on one side only is taken at full strength, whatever w is.
        if (!va || !vb) {
            o = va ? *va : *vb;
            continue;
        }
        o.set = true;
        switch (slots_[i].property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalScale: o.v = glm::mix(va->v, vb->v, w); break;
            case AnimatedProperty::LocalEulerAngles: o.q = glm::slerp(va->q, vb->q, w); break;
            case AnimatedProperty::Active:
            case AnimatedProperty::Float: o.v = vb->v; break;
        }
    }
}

void AnimationTargets::Apply(const Pose& pose) {
    for (size_t i = 0; i < slots_.size() && i < pose.values.size(); ++i) {
        const Pose::Value& v = pose.values[i];
        if (!v.set) continue;
        Slot& slot = slots_[i];
        Transform* t = slot.target.Get();
        if (!t) {
            if (!slot.reported) {
                Log::Warning(fmt::format("{}: the object at '{}' is gone; its animation is skipped", owner_, slot.path));
                slot.reported = true;
            }
            continue;
        }
        switch (slot.property) {
            case AnimatedProperty::LocalPosition:
                if (!Near(t->localPosition(), v.v)) t->SetLocalPosition(v.v);
                break;
            case AnimatedProperty::LocalEulerAngles: {
                glm::quat cur = t->localRotation();
                // q and -q are the same rotation, hence the absolute value. Differences under
                // about 0.05 degrees are not written, but since the comparison is with the current
                // rotation, slow motion adds up until it is.
                if (std::abs(glm::dot(cur, v.q)) < 1.0f - 1e-7f) t->SetLocalRotation(v.q);
                break;
            }
            case AnimatedProperty::LocalScale:
                if (!Near(t->localScale(), v.v)) t->SetLocalScale(v.v);
                break;
            case AnimatedProperty::Active: {
                bool on = v.v.x >= 0.5f;
                if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
                break;
            }
            case AnimatedProperty::Float:
                // ApplyFloat has to come first in this test: the value is offered on every call,
                // while reported only silences the warning.
                if (!AnimationBindings::ApplyFloat(t->gameObject(), slot.floatName, v.v.x) && !slot.reported) {
                    Log::Warning(fmt::format("{}: nothing on '{}' takes the animated value \"{}\"; register a setter "
                                             "with AnimationBindings::RegisterFloat",
                                             owner_, t->gameObject().name, slot.floatName));
                    slot.reported = true;
                }
                break;
        }
    }
}

}  // namespace engine
