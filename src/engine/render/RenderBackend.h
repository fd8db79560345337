#pragma once

namespace engine {

struct FrameDescription;

// Draws frames. The GL backend implements it; headless runs use NullRenderBackend.
// Submit is called once per engine frame, from the render phase, on the main thread.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Submit(const FrameDescription& frame) = 0;
    // False for a backend that draws nothing: the render world then builds no frame for it (no
    // culling, sorting or UI overlay) unless RenderWorld::captureFrames asks for one.
    virtual bool DrawsFrames() const { return true; }
};

}  // namespace engine
