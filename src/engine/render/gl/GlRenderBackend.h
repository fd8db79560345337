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
//
// Only the UI's program is built at creation, so the first frame (a loading screen) is out soon.
// The others are built during the frames that show nothing of the world (no camera, or the UI
// covers the whole screen), a few milliseconds of each, and the driver is made to compile the
// variants the world's first frame will draw with; whatever is still missing when a camera
// first draws is built right then.
class GlRenderBackend final : public RenderBackend {
public:
    struct Settings {
        // Lets the driver compile programs in its own threads when it offers
        // GL_KHR_parallel_shader_compile.
        bool parallelCompile = true;
    };
    // Null, with an error logged, when there is no current context.
    static std::unique_ptr<GlRenderBackend> Create();
    static std::unique_ptr<GlRenderBackend> Create(const Settings& settings);
    ~GlRenderBackend() override;

    void Submit(const FrameDescription& frame) override;

    // Work for a frame that shows no world, until `budgetMs` have passed (at least one step when
    // any is left): builds programs not built yet, then draws each kind of batch, shadow and sky
    // pass `frame`'s cameras will need once, under an empty scissor box, so that the driver
    // compiles its variants now rather than in the first frame that shows them. Changes no
    // pixel and leaves the GL state as it found it. Submit calls it on such frames.
    void Prewarm(const FrameDescription& frame, float budgetMs);
    // Builds every program not built yet, waiting for the driver. False when one fails (logged).
    bool BuildAllPrograms();
    // Programs built so far (the UI's not counted) and how many there are.
    int programsBuilt() const;
    static int programCount();
    bool parallelCompile() const;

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
