#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

class Material;
class Mesh;
class RenderWorld;
class Texture2D;

// What a renderer hands the render world for one frame. Pointers are valid for that frame.
struct RendererDraw {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};               // multiplied with the material colour (sprite tint)
    const Texture2D* texture = nullptr;  // replaces the material's main texture when set
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// Base of everything drawn from a mesh: materials, per-renderer values and world bounds.
// A renderer is drawn while it is enabled and its object is active in the hierarchy; it is
// listed in the RenderWorld from OnEnable to OnDisable.
class Renderer : public Component {
public:
    ~Renderer() override;

    // The first shared material, or null. Several renderers may hold the same one.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    // Each material draws the whole mesh once, in list order.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on the first call (the shared one is
    // left untouched). With no material, a copy of the default material of the renderer's kind.
    Material& material();
    // Same as SetSharedMaterial: the given material is used as is.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    // Per-renderer overrides of material values; they are copied in and out, as values.
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    // Fills `out` with this renderer's values (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    // An empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Null when empty; read by the render world.
    const MaterialPropertyBlock* propertyBlock() const { return block_.isEmpty() ? nullptr : &block_; }

    // Bounds in world space (local bounds through the object's transform).
    Bounds bounds() const;
    virtual Bounds localBounds() const = 0;
    // Seen by some camera in the last rendered frame (false before the first frame, and while
    // the render world builds none: see RenderWorld::captureFrames).
    bool isVisible() const { return visible_; }

    // Among transparent items of the same queue, higher draws later (on top).
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;

    // Fills the frame's draw data; false when there is nothing to draw (no mesh or sprite).
    virtual bool PrepareDraw(RendererDraw& out) const = 0;
    // The kind of the default material used when none is set.
    virtual ShaderKind defaultShader() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirstMaterial_ = false;  // materials_[0] is this renderer's copy
    MaterialPropertyBlock block_;
    mutable bool visible_ = false;
    RenderWorld* world_ = nullptr;
    int worldSlot_ = -1;
};

}  // namespace engine
