#pragma once

namespace engine {

struct FrameDescription;

// Draws frames. The GL backend implements it; headless runs use NullRenderBackend.
// Submit is called once per engine frame, from the render phase, on the main thread.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Submit(const FrameDescription& frame) = 0;
};

}  // namespace engine
