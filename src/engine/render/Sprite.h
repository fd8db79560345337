#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "engine/render/Bounds.h"

namespace engine {

class Texture2D;

// A rectangle of a texture drawn as a quad. `rect` is in texture pixels (origin bottom-left),
// `pivot` is the point of the rectangle placed at the object's origin, 0..1 across it.
class Sprite final : public Asset {
public:
    // Null (with a logged error) when the texture is missing or the rectangle leaves it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const glm::vec2& pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);
    // The whole texture, centred.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units (rect / pixelsPerUnit).
    glm::vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    // (u, v, width, height) of the rectangle in the texture's 0..1 space.
    glm::vec4 uvRect() const;
    // Local bounds of the quad (z extent 0).
    Bounds bounds() const;

    // Widths of the edges that a sliced UI image keeps unscaled: (left, bottom, right, top) in
    // texture pixels; zero when the sprite has none. Read from "textures/<name>.sprite.json"
    // ({"border": [l, b, r, t]}) when the sprite is made from "textures/<name>".
    glm::vec4 border() const { return border_; }
    bool hasBorder() const { return border_ != glm::vec4(0.0f); }
    // Empty when `border` fits (no negative edge, left + right within the width, bottom + top
    // within the height) and was taken; else why not, and the border is left as it was.
    std::string SetBorder(const glm::vec4& border);

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100.0f;
    glm::vec4 border_{0.0f};
};

}  // namespace engine
