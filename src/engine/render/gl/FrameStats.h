#pragma once

namespace engine::gl {

// What one submitted frame cost, for the F3 overlay and the benchmarks.
struct FrameStats {
    float cpuMs = 0.0f;    // time spent in Submit on the CPU
    float prepareMs = 0.0f;  // part of cpuMs spent batching and filling instance data (no GL calls)
    float frameMs = 0.0f;  // time between the starts of the last two Submits
    int drawCalls = 0;
    int instances = 0;  // objects drawn, counting every instance of an instanced call
    int triangles = 0;
};

}  // namespace engine::gl
