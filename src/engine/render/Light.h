#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RenderWorld;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
const char* ToString(LightType value);
bool Parse(std::string_view text, LightType& out);
const char* ToString(LightShadows value);
bool Parse(std::string_view text, LightShadows& out);

// A light of the scene. Directional lights shine along the transform's forward (+Z); point and
// spot lights sit at the object's position (spots along forward). Listed in the RenderWorld while
// enabled and active.
class Light final : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, full cone

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
