#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Light::~Light() {
    if (world_) world_->Remove(*this);
}

void Light::OnEnable() { Engine::Current().system<RenderWorld>().Add(*this); }

void Light::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
