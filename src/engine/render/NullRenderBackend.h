#pragma once

#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing; counts what it was given, for tests and headless runs. It is given frames only
// while RenderWorld::captureFrames is on.
class NullRenderBackend final : public RenderBackend {
public:
    void Submit(const FrameDescription& frame) override;
    bool DrawsFrames() const override { return false; }

    int submitCount = 0;
    size_t lastCameraCount = 0;
    size_t lastItemCount = 0;      // all cameras
    size_t lastParticleCount = 0;  // quads, all cameras
    size_t lastLightCount = 0;
};

}  // namespace engine
