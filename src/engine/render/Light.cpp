/*
 * Converts the light enums to and from text and keeps a Light listed in the current engine's
 * RenderWorld. OnEnable adds the light; OnDisable and the destructor take it out through world_,
 * which this class reads but never assigns.
 */
#include "engine/render/Light.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
constexpr auto kTypes = MakeEnumNames(
    std::pair{LightType::Directional, "Directional"},
    std::pair{LightType::Point, "Point"},
    std::pair{LightType::Spot, "Spot"});
constexpr auto kShadows = MakeEnumNames(
    std::pair{LightShadows::None, "None"},
    std::pair{LightShadows::Hard, "Hard"},
    std::pair{LightShadows::Soft, "Soft"});
}  // namespace

// Returning .data() as a C string relies on the table names being null-terminated literals.
const char* ToString(LightType value) { return kTypes.Name(value).data(); }
bool Parse(std::string_view text, LightType& out) { return kTypes.ParseInto(text, out); }
const char* ToString(LightShadows value) { return kShadows.Name(value).data(); }
bool Parse(std::string_view text, LightShadows& out) { return kShadows.ParseInto(text, out); }

Light::~Light() {
    if (world_) world_->Remove(*this);
}

void Light::OnEnable() { Engine::Current().system<RenderWorld>().Add(*this); }

void Light::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
