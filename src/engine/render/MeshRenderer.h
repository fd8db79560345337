#pragma once

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its materials. Without a filter (or
// with an empty one) it draws nothing; the choice of a separate filter keeps the mesh readable
// by other components (colliders, effects) without a renderer.
class MeshRenderer final : public Renderer {
public:
    Bounds localBounds() const override;
    bool PrepareDraw(RendererDraw& out) const override;
    ShaderKind defaultShader() const override { return ShaderKind::Lit; }

    // The filter found on this object, or null.
    MeshFilter* meshFilter() const;

private:
    mutable Handle<MeshFilter> filter_;
};

}  // namespace engine
