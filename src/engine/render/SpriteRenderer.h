#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// Draws a sprite as a quad in the object's XY plane, facing -Z, tinted by `color`. Flipping
// mirrors the image within its rectangle; the quad stays where the pivot puts it.
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;

    // World-unit size of the quad: the sprite's own size unless SetSize was called (then the
    // sprite is stretched to it). Zero without a sprite and no size set.
    glm::vec2 size() const;
    void SetSize(const glm::vec2& size) { size_ = size; }
    void ResetSize() { size_.reset(); }

    Bounds localBounds() const override;
    bool PrepareDraw(RendererDraw& out) const override;
    ShaderKind defaultShader() const override { return ShaderKind::Sprite; }

private:
    std::optional<glm::vec2> size_;
};

}  // namespace engine
