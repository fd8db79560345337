#include "engine/render/Light.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/render/EnumNames.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
constexpr std::array<const char*, 3> kTypes = {"Directional", "Point", "Spot"};
constexpr std::array<const char*, 3> kShadows = {"None", "Hard", "Soft"};
}  // namespace

const char* ToString(LightType value) { return enum_names::Name(kTypes, value); }
bool Parse(std::string_view text, LightType& out) { return enum_names::Parse(kTypes, text, out); }
const char* ToString(LightShadows value) { return enum_names::Name(kShadows, value); }
bool Parse(std::string_view text, LightShadows& out) { return enum_names::Parse(kShadows, text, out); }

Light::~Light() {
    if (world_) world_->Remove(*this);
}

void Light::OnEnable() { Engine::Current().system<RenderWorld>().Add(*this); }

void Light::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
