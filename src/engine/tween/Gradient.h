#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"

namespace engine {

struct GradientColorKey {
    glm::vec3 color{1.0f};  // rgb, 0..1
    float time = 0.0f;      // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // steps: a key's value holds from the previous key's time up to its own
};
inline constexpr auto kGradientModeNames =
    MakeEnumNames(std::pair{GradientMode::Blend, "Blend"}, std::pair{GradientMode::Fixed, "Fixed"});
inline std::string_view ToString(GradientMode v) {
    return kGradientModeNames.Name(v);
}
inline bool Parse(std::string_view text, GradientMode& out) {
    return kGradientModeNames.ParseInto(text, out);
}

// A colour ramp over [0, 1] with separate colour and alpha keys (at most kMaxKeys of each).
// A new gradient is opaque white. Outside the keys the end keys hold. Evaluate does not allocate.
class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // rgba.
    glm::vec4 Evaluate(float time) const;

    // Keys are sorted by time; beyond kMaxKeys of a kind the rest are dropped with a warning.
    // An empty list means opaque white for that part.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
