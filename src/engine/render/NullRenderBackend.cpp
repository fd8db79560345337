/*
 * Tallies each submitted frame instead of drawing it.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/FrameDescription.h"

namespace engine {

void NullRenderBackend::Submit(const FrameDescription& frame) {
    ++submitCount;
    lastCameraCount = frame.cameras.size();
    lastLightCount = frame.lights.size();
    // Reset for each frame because the loop adds up over cameras; submitCount alone keeps growing.
    lastItemCount = 0;
    lastParticleCount = 0;
    for (const CameraFrame& c : frame.cameras) {
        lastItemCount += c.items.size();
        lastParticleCount += c.particles.size();
    }
}

}  // namespace engine
