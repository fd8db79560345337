#pragma once

#include <glm/glm.hpp>

namespace engine::gl {

// The light's view of the part of the world the camera sees, for the directional shadow.
struct ShadowFit {
    glm::mat4 viewProjection{1.0f};  // world -> light clip space (depth -1..1)
    float texelWorldSize = 0.0f;     // world units per shadow-map texel
};

// Fits an orthographic light volume around the camera's frustum clipped to `shadowDistance`:
// the bounding sphere of that slice (its radius does not change as the camera turns), centred
// on a whole texel of the light's grid so that edges do not crawl while the camera moves.
// `lightDirection` is where the light shines (unit). `inverseViewProjection` is the camera's.
ShadowFit FitShadow(const glm::mat4& inverseViewProjection, const glm::vec3& cameraPosition,
                    const glm::vec3& cameraForward, const glm::vec3& lightDirection, float shadowDistance,
                    int mapSize);

// A depth texture with comparison sampling and the framebuffer that renders into it.
// Needs a current context for its whole life.
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // False (with a warning) when the driver cannot render to such a texture; shadows then stay off.
    bool Init(int size);
    bool valid() const { return framebuffer_ != 0; }
    int size() const { return size_; }
    unsigned texture() const { return texture_; }
    // Binds the framebuffer and viewport and clears the depth.
    void BeginPass() const;

private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int size_ = 0;
};

}  // namespace engine::gl
