/*
 * Keeps a renderer's material list and its registration with the RenderWorld, which reads the list
 * while building a frame. Slot 0 holds a material set from outside until material() replaces it
 * with a private copy, and ownsFirstMaterial_ records which of the two it is.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// world_ is already null after OnDisable or once the world is gone, so the renderer is not removed
// twice.
Renderer::~Renderer() {
    if (world_) world_->Remove(*this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_[0] = std::move(material);
    }
    // The new material may be shared with others, so the next material() call has to clone again.
    ownsFirstMaterial_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsFirstMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsFirstMaterial_) {
        std::shared_ptr<Material> source = sharedMaterial();
        std::shared_ptr<Material> copy;
        if (source) {
            copy = source->Clone();
        } else {
            copy = std::make_shared<Material>(defaultShader());
            copy->name = "Default (Instance)";
        }
        if (materials_.empty()) {
            materials_.push_back(std::move(copy));
        } else {
            materials_[0] = std::move(copy);
        }
        ownsFirstMaterial_ = true;
    }
    return *materials_[0];
}

Bounds Renderer::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

void Renderer::OnEnable() { Engine::Current().system<RenderWorld>().Add(*this); }

void Renderer::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
