/*
 * Builds sprites from a rectangle of a texture and derives the numbers that drawing needs. Create
 * checks its input before making anything, and FromTexture goes through it with a rectangle
 * covering the whole texture. The rectangle stays in texture pixels; uvRect divides it by the
 * texture size, while bounds works in world units through size().
 */
#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite::Create: no texture given");
        return nullptr;
    }
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    if (rect.width <= 0.0f || rect.height <= 0.0f || rect.x < 0.0f || rect.y < 0.0f || rect.xMax() > w ||
        rect.yMax() > h) {
        Log::Error(fmt::format("Sprite::Create: rect ({}, {}, {}, {}) is empty or leaves texture '{}' ({}x{})",
                               rect.x, rect.y, rect.width, rect.height, texture->name, texture->width(),
                               texture->height()));
        return nullptr;
    }
    // Written as a negated test so that NaN, for which `> 0` is false, also falls back to 100.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Warning(fmt::format("Sprite::Create: pixelsPerUnit {} is not positive; using 100", pixelsPerUnit));
        pixelsPerUnit = 100.0f;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite::FromTexture: no texture given");
        return nullptr;
    }
    // Measured before the move below, which leaves the local pointer empty.
    Rect full{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), full, glm::vec2(0.5f), pixelsPerUnit);
}

glm::vec4 Sprite::uvRect() const {
    const auto w = static_cast<float>(texture_->width());
    const auto h = static_cast<float>(texture_->height());
    // A 32x16 rectangle at (64, 0) in a 128x64 texture gives (0.5, 0, 0.25, 0.25).
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

std::string Sprite::SetBorder(const glm::vec4& border) {
    if (border.x < 0.0f || border.y < 0.0f || border.z < 0.0f || border.w < 0.0f) {
        return fmt::format("no edge may be negative, not [{}, {}, {}, {}]", border.x, border.y, border.z, border.w);
    }
    // Equality passes: edges of 8 and 24 on a sprite 32 pixels wide leave no middle but are taken.
    if (border.x + border.z > rect_.width) {
        return fmt::format("left + right ({}) exceed the sprite's width ({})", border.x + border.z, rect_.width);
    }
    if (border.y + border.w > rect_.height) {
        return fmt::format("bottom + top ({}) exceed the sprite's height ({})", border.y + border.w, rect_.height);
    }
    border_ = border;
    return {};
}

Bounds Sprite::bounds() const {
    glm::vec2 s = size();
    // With pivot (0.5, 0) and size (2, 4) the quad runs from (-1, 0) to (1, 4).
    glm::vec2 mn = -pivot_ * s;
    return Bounds::FromMinMax(glm::vec3(mn, 0.0f), glm::vec3(mn + s, 0.0f));
}

}  // namespace engine
