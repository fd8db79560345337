#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
inline constexpr auto kCapsuleDirectionNames =
    MakeEnumNames(std::pair{CapsuleDirection::X, "X"}, std::pair{CapsuleDirection::Y, "Y"},
                  std::pair{CapsuleDirection::Z, "Z"});
inline std::string_view ToString(CapsuleDirection v) {
    return kCapsuleDirectionNames.Name(v);
}
inline bool Parse(std::string_view text, CapsuleDirection& out) {
    return kCapsuleDirectionNames.ParseInto(text, out);
}

// A capsule along one local axis. `height` is the full length including both caps; a height
// below twice the radius gives a sphere. The radius scales with the larger of the two other axes.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection value);

    ColliderGeometry ScaledGeometry(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
