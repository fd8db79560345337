#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// The objects that a set of clips animates under one root, and the writing of sampled values to
// them. Shared by Animator and MeshAnimationPlayer.
class AnimationTargets {
public:
    // Sampled values, one per bound channel target.
    struct Pose {
        struct Value {
            glm::vec3 v{0.0f};
            glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};  // rotations
            bool set = false;
        };
        std::vector<Value> values;
    };

    // Finds the target of every channel of `clips` below `root` (by path). A path that finds
    // nothing is reported once with `owner` in the message and then skipped.
    void Bind(Transform& root, const std::vector<const AnimationClip*>& clips, std::string_view owner);
    bool bound() const { return bound_; }
    void Reset() {
        slots_.clear();
        index_.clear();
        bound_ = false;
    }

    void Clear(Pose& pose) const;
    // Writes the clip's values at `time` (seconds, already wrapped or clamped) into `pose`.
    void Sample(const AnimationClip& clip, float time, Pose& pose) const;
    // out = a blended towards b by w (rotations by slerp; active flags and named floats take b's
    // value); a value set in only one pose is taken from it.
    void Blend(const Pose& a, const Pose& b, float w, Pose& out) const;
    // Sets every value of the pose on its object; unchanged values are not rewritten.
    void Apply(const Pose& pose);

    // Seconds into a clip for a state time: wrapped for looping clips, else clamped.
    static float ClipTime(const AnimationClip& clip, float seconds);

private:
    struct Slot {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        std::string floatName;
        Handle<Transform> target;
        bool reported = false;
    };
    int SlotOf(const AnimationChannel& c) const;

    std::vector<Slot> slots_;
    std::unordered_map<std::string, int> index_;  // path + property key → slot
    std::string owner_;
    bool bound_ = false;
};

}  // namespace engine
