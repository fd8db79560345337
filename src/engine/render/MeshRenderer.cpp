/*
 * Feeds the mesh of the object's MeshFilter to the renderer, for both bounds and drawing. Both
 * paths go through the cached filter lookup.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::meshFilter() const {
    // Looked up again only after the cached filter is gone, not every frame.
    if (!filter_) filter_ = Handle<MeshFilter>(GetComponent<MeshFilter>());
    return filter_.Get();
}

Bounds MeshRenderer::localBounds() const {
    MeshFilter* f = meshFilter();
    return f && f->mesh ? f->mesh->bounds() : Bounds();
}

// On false, `out` is left unwritten. The mesh is passed as a raw pointer, so ownership stays with
// the filter.
bool MeshRenderer::PrepareDraw(RendererDraw& out) const {
    MeshFilter* f = meshFilter();
    if (!f || !f->mesh || f->mesh->triangleCount() == 0) return false;
    out.mesh = f->mesh.get();
    out.model = transform().localToWorldMatrix();
    return true;
}

}  // namespace engine
