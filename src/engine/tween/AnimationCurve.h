#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

// One point of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
// tangent on either side of a segment holds the left key's value until the right key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// How a curve answers for times before its first key or after its last.
enum class WrapMode {
    Clamp,     // the end key's value
    Loop,      // the key range repeats
    PingPong,  // the key range repeats, every other time backwards
};
inline constexpr auto kWrapModeNames =
    MakeEnumNames(std::pair{WrapMode::Clamp, "Clamp"}, std::pair{WrapMode::Loop, "Loop"},
                  std::pair{WrapMode::PingPong, "PingPong"});
inline std::string_view ToString(WrapMode v) {
    return kWrapModeNames.Name(v);
}
inline bool Parse(std::string_view text, WrapMode& out) {
    return kWrapModeNames.ParseInto(text, out);
}

// A designer's curve: keys sorted by time, cubic Hermite between neighbours. Evaluate does not
// allocate. An empty curve evaluates to 0, a curve of one key to that key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // S-shaped: flat at both keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Adds a key with flat tangents; returns its index, or -1 when a key already sits at `time`.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at `index` (re-sorting); returns its new index, or -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    void Sort();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
