/*
 * Turns a sprite and an object's transform into the mesh, matrix, texture and UV rectangle of one
 * draw. Bounds and drawing both take their extent from size(), so a size set on the renderer
 * affects them alike. Flips change the UV rectangle alone.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

glm::vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    return sprite ? sprite->size() : glm::vec2(0.0f);
}

Bounds SpriteRenderer::localBounds() const {
    glm::vec2 s = size();
    glm::vec2 pivot = sprite ? sprite->pivot() : glm::vec2(0.5f);
    glm::vec2 mn = -pivot * s;
    return Bounds::FromMinMax(glm::vec3(mn, 0.0f), glm::vec3(mn + s, 0.0f));
}

bool SpriteRenderer::PrepareDraw(RendererDraw& out) const {
    if (!sprite || !sprite->texture()) return false;
    glm::vec2 s = size();
    // Pivot (0, 0) and size (2, 2) give offset (1, 1), so the quad covers 0..2.
    glm::vec2 offset = (glm::vec2(0.5f) - sprite->pivot()) * s;
    // The unit quad spans -0.5..0.5; move it so the pivot sits at the origin, then stretch it.
    out.mesh = Mesh::Primitive(PrimitiveType::Quad).get();
    out.model = glm::scale(glm::translate(transform().localToWorldMatrix(), glm::vec3(offset, 0.0f)),
                           glm::vec3(s, 1.0f));
    out.color = color;
    out.texture = sprite->texture().get();
    glm::vec4 uv = sprite->uvRect();
    if (flipX) {
        // Start at the far edge and step back: u 0.25, width 0.5 becomes u 0.75, width -0.5.
        uv.x += uv.z;
        uv.z = -uv.z;
    }
    if (flipY) {
        uv.y += uv.w;
        uv.w = -uv.w;
    }
    out.uvRect = uv;
    return true;
}

}  // namespace engine
