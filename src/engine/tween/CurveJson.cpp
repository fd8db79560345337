/*
 * Turns JSON into an AnimationCurve or a Gradient. The two ReadJson functions pick the form by the
 * node's type, have the helpers check the keys, and build the result in locals, assigning to the
 * output only once nothing was refused. ReadKey checks the length and numbers of one key for both
 * kinds of list; the list readers add the rules on order and range. Faults are recorded on the
 * reader, and a step whose calls report no result tells success by whether the count of problems
 * grew.
 */
#include "engine/tween/CurveJson.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {

// Members of an object form other than `allowed` are refused, so a misspelt name is not lost.
bool OnlyMembers(const JsonReader& r, std::initializer_list<std::string_view> allowed) {
    // Compared with the count afterwards, so problems recorded before this call do not make it
    // fail. This relies on a member's Fail showing up in the parent's problems().
    const size_t before = r.problems().size();
    r.ForEachMember([&](std::string_view name, const JsonReader& member) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) member.Fail("unknown member");
    });
    return r.problems().size() == before;
}

// The numbers of one key, `sizes` being the counts it may have.
bool ReadKey(const JsonReader& r, std::initializer_list<size_t> sizes, const char* expected,
             std::vector<float>& out) {
    const Json& n = r.node();
    if (!n.is_array() || std::find(sizes.begin(), sizes.end(), n.size()) == sizes.end()) {
        r.Fail(expected);
        return false;
    }
    const size_t before = r.problems().size();
    // Sized up front so that the callback can write number i straight into slot i.
    out.assign(n.size(), 0.0f);
    r.ForEachElement([&](size_t i, const JsonReader& number) { number.ReadValue(out[i]); });
    return r.problems().size() == before;
}

// Fills `keys` and `linear` in step: linear[i] marks a key given as two numbers, whose zero
// tangents are placeholders until ReadJson works out the slopes.
bool ReadCurveKeys(const JsonReader& r, std::vector<Keyframe>& keys, std::vector<bool>& linear) {
    if (!r.node().is_array() || r.node().empty()) {
        r.Fail("expected a list of keys [time, value] or [time, value, inTangent, outTangent]");
        return false;
    }
    bool ok = true;
    r.ForEachElement([&](size_t, const JsonReader& key) {
        // The callback cannot end the loop, so the flag skips the keys after the first bad one,
        // which would otherwise be compared with an incomplete list.
        if (!ok) return;
        std::vector<float> n;
        if (!ReadKey(key, {2, 4}, "expected [time, value] or [time, value, inTangent, outTangent]", n)) {
            ok = false;
            return;
        }
        // Equal times are refused as well, which keeps the time difference that ReadJson divides
        // by above zero.
        if (!keys.empty() && n[0] <= keys.back().time) {
            key.Fail("key times must increase");
            ok = false;
            return;
        }
        keys.push_back({n[0], n[1], n.size() == 4 ? n[2] : 0.0f, n.size() == 4 ? n[3] : 0.0f});
        linear.push_back(n.size() == 2);
    });
    return ok;
}

// Keys [time, values...] of a gradient: times in 0..1 and increasing, values not negative.
bool ReadGradientKeys(const JsonReader& r, size_t size, const char* expected,
                      std::vector<std::vector<float>>& out) {
    if (!r.node().is_array()) {
        r.Fail(std::string("expected a list of ") + expected);
        return false;
    }
    // Refused here with an error; the Gradient constructor would instead drop the surplus keys
    // with a warning.
    if (r.node().size() > static_cast<size_t>(Gradient::kMaxKeys)) {
        r.Fail(fmt::format("at most {} keys", Gradient::kMaxKeys));
        return false;
    }
    bool ok = true;
    r.ForEachElement([&](size_t, const JsonReader& key) {
        if (!ok) return;
        std::vector<float> n;
        // The temporary string lives until the whole condition has been evaluated, so its c_str()
        // stays valid during ReadKey.
        if (!ReadKey(key, {size}, (std::string("expected ") + expected).c_str(), n)) {
            ok = false;
        } else if (n[0] < 0.0f || n[0] > 1.0f) {
            key.Fail(fmt::format("time {} is outside 0..1", n[0]));
            ok = false;
        } else if (!out.empty() && n[0] <= out.back()[0]) {
            // out holds accepted keys only, so back()[0] is the time of the key before this one.
            key.Fail("key times must increase");
            ok = false;
        } else if (std::any_of(n.begin() + 1, n.end(), [](float v) { return v < 0.0f; })) {
            key.Fail("colour and alpha values must be 0 or more");
            ok = false;
        } else {
            out.push_back(std::move(n));
        }
    });
    return ok;
}

}  // namespace

void ReadJson(const JsonReader& r, AnimationCurve& out) {
    const Json& n = r.node();
    if (n.is_number()) {
        float value = 0.0f;
        const size_t before = r.problems().size();
        r.ReadValue(value);
        // Two keys of equal value with flat tangents, under the default Clamp modes, give the same
        // value at any time, not just from 0 to 1.
        if (r.problems().size() == before) out = AnimationCurve::Constant(0.0f, 1.0f, value);
        return;
    }
    AnimationCurve curve;
    // Stays empty for the bare list form, where r itself is the list of keys.
    std::optional<JsonReader> keysReader;
    if (n.is_object()) {
        if (!OnlyMembers(r, {"keys", "preWrapMode", "postWrapMode"})) return;
        const size_t before = r.problems().size();
        r.Read("preWrapMode", curve.preWrapMode);
        r.Read("postWrapMode", curve.postWrapMode);
        if (r.problems().size() != before) return;
        keysReader = r.Member("keys");
        if (!keysReader) return r.Fail("missing member", "keys");
    } else if (!n.is_array()) {
        return r.Fail("expected a number, a list of keys or {\"keys\": [...]}");
    }
    std::vector<Keyframe> keys;
    std::vector<bool> linear;
    if (!ReadCurveKeys(keysReader ? *keysReader : r, keys, linear)) return;
    // For [[0, 0], [0.5, 2], [1, 0]] the slopes are 4 and -4, so the middle key arrives with 4 and
    // leaves with -4, a sharp corner. A key that brought its own tangents keeps them, while a
    // two-number neighbour still takes the slope. A single key skips the loop.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        if (linear[i]) keys[i].outTangent = slope;
        if (linear[i + 1]) keys[i + 1].inTangent = slope;
    }
    // The curve built from the keys starts with Clamp modes, so the modes read earlier are put
    // back after the assignment.
    const WrapMode pre = curve.preWrapMode;
    const WrapMode post = curve.postWrapMode;
    out = AnimationCurve(std::move(keys));
    out.preWrapMode = pre;
    out.postWrapMode = post;
}

void ReadJson(const JsonReader& r, Gradient& out) {
    const Json& n = r.node();
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    if (n.is_array()) {
        std::vector<std::vector<float>> keys;
        // Only the bare list must have a key. In the object form an empty list passes and acts
        // like a missing one.
        if (n.empty()) return r.Fail("expected at least one key [time, r, g, b, a]");
        if (!ReadGradientKeys(r, 5, "[time, r, g, b, a]", keys)) return;
        // One key becomes two at the same time: [0.5, 1, 0, 0, 0.25] gives the colour (1, 0, 0)
        // and the alpha 0.25, both at 0.5.
        for (const auto& k : keys) {
            colors.push_back({glm::vec3(k[1], k[2], k[3]), k[0]});
            alphas.push_back({k[4], k[0]});
        }
    } else if (n.is_object()) {
        if (!OnlyMembers(r, {"colorKeys", "alphaKeys", "mode"})) return;
        const size_t before = r.problems().size();
        r.Read("mode", mode);
        if (r.problems().size() != before) return;
        std::vector<std::vector<float>> colorKeys, alphaKeys;
        // A missing list is no fault: the body runs only when the member exists and its keys are
        // refused.
        if (auto list = r.Member("colorKeys");
            list && !ReadGradientKeys(*list, 4, "[time, r, g, b]", colorKeys))
            return;
        if (auto list = r.Member("alphaKeys");
            list && !ReadGradientKeys(*list, 2, "[time, alpha]", alphaKeys))
            return;
        for (const auto& k : colorKeys) colors.push_back({glm::vec3(k[1], k[2], k[3]), k[0]});
        for (const auto& k : alphaKeys) alphas.push_back({k[1], k[0]});
    } else {
        return r.Fail(
            "expected a list of keys [time, r, g, b, a] or {\"colorKeys\": ..., \"alphaKeys\": ...}");
    }
    out = Gradient(std::move(colors), std::move(alphas));
    // The constructor takes keys only, so the mode is set afterwards.
    out.mode = mode;
}

}  // namespace engine
