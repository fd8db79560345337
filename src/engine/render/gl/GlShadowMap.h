#pragma once

namespace engine::gl {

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
