/*
 * Evaluates a curve through keys sorted by time and edits those keys. Evaluate first folds a time
 * beyond the ends back into the key range with Wrap, then finds the two neighbouring keys by
 * binary search and blends them with Hermite. Both that search and the one in AddKey need keys_ in
 * time order, so the constructors and SetKeys end in Sort, while AddKey inserts at the right
 * place. MoveKey is an erase followed by AddKey.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The tolerance is absolute. From 16 upwards neighbouring floats lie further apart than this, so
// there only equal times match.
bool SameTime(float a, float b) {
    return std::abs(a - b) <= 1e-6f;
}

// Maps a time outside [start, end] back into it.
float Wrap(float time, float start, float end, WrapMode mode) {
    float length = end - start;
    // A range without length would make the divisions below divide by zero.
    if (length <= 0.0f) return start;
    float offset = time - start;
    switch (mode) {
        case WrapMode::Clamp:
            return std::clamp(time, start, end);
        case WrapMode::Loop:
            // With keys from 0 to 2, time 5 gives 5 - 2 * 2 = 1. Because floor rounds down, -0.5
            // gives -0.5 + 2 = 1.5, so times before the start work too.
            return start + (offset - std::floor(offset / length) * length);
        case WrapMode::PingPong: {
            // One period is there and back. With keys from 0 to 2, time 3 leaves r = 3, past the
            // turn at 2, and comes back as 4 - 3 = 1.
            float twice = 2.0f * length;
            float r = offset - std::floor(offset / twice) * twice;
            return start + (r <= length ? r : twice - r);
        }
    }
    return std::clamp(time, start, end);
}

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent in the sum below would yield infinity or NaN, so the step is answered
    // here.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time but s runs from 0 to 1, hence the factor dt. Keys (0,
    // 0) and (2, 4) with slopes of 2 give 0.5 + 2 - 0.5 = 2 at time 1, on the straight line.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so a single key with the end value stands for
    // the jump.
    if (SameTime(t0, t1)) return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (SameTime(t0, t1)) return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (SameTime(t0, t1)) return AnimationCurve({Keyframe{t0, value, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (time < first.time) time = Wrap(time, first.time, last.time, preWrapMode);
    // The end time itself is not wrapped: looping over 0 to 2, time 2 gives the last value but
    // time 4 wraps to 0 and gives the first.
    if (time > last.time) time = Wrap(time, first.time, last.time, postWrapMode);
    // A time strictly between the end keys has a neighbour on both sides, which the use of right -
    // 1 and *right below depends on.
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;
    // First key strictly after `time`; its left neighbour starts the segment.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    return Hermite(*(right - 1), *right, time);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && SameTime(at->time, key.time)) return -1;
    // The search stops at the first key not earlier than the new one, so a key slightly earlier
    // needs its own test: with a key at 1, adding 1.0000005 is refused here.
    if (at != keys_.begin() && SameTime((at - 1)->time, key.time)) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve::MoveKey: index out of range; use an index below length()");
        return -1;
    }
    // Erased first, or the key's old place could refuse a small move. Moving key 0 of times 0, 1,
    // 2 to 1.5 inserts into 1, 2 and returns 1.
    keys_.erase(keys_.begin() + index);
    int placed = AddKey(key);
    if (placed < 0) {
        // Another key already holds that time: replace it, as a drag onto a key would.
        auto at = std::find_if(keys_.begin(), keys_.end(),
                               [&](const Keyframe& k) { return SameTime(k.time, key.time); });
        *at = key;
        // The curve is now one key shorter, as the moved key took the place of another.
        placed = static_cast<int>(at - keys_.begin());
    }
    return placed;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve::RemoveKey: index out of range; use an index below length()");
        return;
    }
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys given with equal times keep their order. Evaluate then jumps there: the
    // first of them ends the left segment and the last one starts the right.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace engine
