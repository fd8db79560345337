#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/FrameStats.h"

namespace engine::gl {

// The forward renderer over OpenGL 3.3 core / GLES 3.0: one directional light with ambient and a
// shadow map, linear fog, instanced meshes, sprites (with the radial fill), particles, then the
// UI pass and, when asked, the statistics overlay. Draws into the default framebuffer of the
// context that is current when it is created; the window swaps.
class GlRenderBackend final : public RenderBackend {
public:
    // Null, with an error logged, when there is no current context or a shader fails to build.
    static std::unique_ptr<GlRenderBackend> Create();
    ~GlRenderBackend() override;

    void Submit(const FrameDescription& frame) override;

    // The F3 panel: frame time, draw calls, instances, triangles.
    bool showStats = false;
    const FrameStats& lastStats() const;

    // The default framebuffer as drawn by the last Submit: RGBA8, rows top to bottom (as image
    // files store them). Empty when nothing was drawn yet.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;
    // Blocks until the GPU has executed every submitted command (glFinish): for timing the GPU
    // apart from the CPU cost of Submit.
    void WaitForGpu() const;

private:
    GlRenderBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
