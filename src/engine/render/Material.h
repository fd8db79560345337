#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Resources.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture2D;

// How a transparent material is combined with what is behind it (opaque ones ignore it).
enum class BlendMode { Alpha, Additive };
const char* ToString(BlendMode value);
bool Parse(std::string_view text, BlendMode& out);

// Render queue values: lower draws first. Opaque queues draw front to back, transparent ones
// (>= kTransparent, or a material flagged transparent) back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

// How something is drawn: a shader kind, a main colour and texture, a queue, blending, and any
// further named values. Shared by many renderers; per-renderer values go in a
// MaterialPropertyBlock instead of a copy (see Renderer::SetPropertyBlock).
class Material final : public Asset {
public:
    explicit Material(ShaderKind kind = ShaderKind::Lit);
    // A copy with its own values (what Renderer::material() hands out).
    std::shared_ptr<Material> Clone() const;

    ShaderKind shader() const { return shader_; }
    // Also resets renderQueue and transparent to the kind's defaults.
    void SetShader(ShaderKind kind);

    // "_Color" and "_MainTex" have their own fields; everything else is in `properties`.
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture2D> mainTexture;
    int renderQueue = RenderQueue::kGeometry;
    bool transparent = false;
    // Two-sided drawing (sprites and particles are seen from both sides).
    bool doubleSided = false;
    // Alpha for sprites and smoke; Additive for fire, sparks and glows.
    BlendMode blendMode = BlendMode::Alpha;
    MaterialPropertyBlock properties;

    void SetColor(std::string_view property, const glm::vec4& rgba);
    glm::vec4 GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { properties.SetFloat(property, value); }
    float GetFloat(std::string_view property, float fallback = 0.0f) const {
        return properties.GetFloat(property, fallback);
    }
    void SetVector(std::string_view property, const glm::vec4& value) { properties.SetVector(property, value); }
    glm::vec4 GetVector(std::string_view property) const { return properties.GetVector(property); }

    // Sorted with the back-to-front rule.
    bool isTransparent() const { return transparent || renderQueue >= RenderQueue::kTransparent; }

    static int DefaultQueue(ShaderKind kind);

private:
    ShaderKind shader_ = ShaderKind::Lit;
};

}  // namespace engine
