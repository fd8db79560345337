#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Resources.h"

namespace engine {

// What a channel drives on the object at its path. Anything that is not a transform value or
// the active flag is a named float ("alpha", ...) applied through AnimationBindings.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Active, Float };
// The JSON names: "localPosition", "localEulerAngles", "localScale", "active"; any other name is
// a Float channel of that name.
const char* ToString(AnimatedProperty property);
AnimatedProperty ParseAnimatedProperty(std::string_view name);

struct AnimationKey {
    float time = 0.0f;      // seconds
    glm::vec3 value{0.0f};  // Active and Float channels use x (Active: on when >= 0.5)
};

// One animated value of one object below the animated root. Keys are joined by straight lines
// (Euler angles too, so a key of 360 after 0 is a full turn), or held until the next key when
// `constant`. Active channels are always held.
struct AnimationChannel {
    std::string path;  // "" = the animated object itself, else "child/grandchild" names
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string floatName;  // Float channels
    bool constant = false;
    std::vector<AnimationKey> keys;  // sorted by time

    // Before the first key: the first; after the last: the last. Requires at least one key.
    glm::vec3 Evaluate(float time) const;
};

// Keyframed values over time for an object and its children (Animator states, mesh animations).
class AnimationClip final : public Asset {
public:
    bool loop = false;
    std::vector<AnimationChannel> channels;

    // Seconds: as set, or else the time of the last key of any channel.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // Adds a channel with keys (sorted here) and returns it (valid until the next AddChannel).
    AnimationChannel& AddChannel(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys,
                                 std::string floatName = {});

    // A clip from its JSON text: {"name", "length"?, "loop"?, "channels": [{"path", "property",
    // "interpolation"?: "linear"|"constant", "keys": [{"time", "value": n | [x, y, z]}]}]}.
    // Null and a logged error naming `source` and the fault when the text is not a valid clip.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text, std::string_view source);

private:
    float length_ = -1.0f;
};

}  // namespace engine
