#pragma once

#include "engine/core/Component.h"

namespace engine {

// Muffles the AudioSource on the same object (its one-shots too). The cut-off may move while the
// sound plays (a tween): the mixer glides to each new value over the next block.
class AudioLowPassFilter final : public Component {
public:
    bool WantsUpdates() const override { return false; }

    // Hz; the mixer keeps it within 10 Hz .. 0.45 × its output frequency.
    float cutoffFrequency = 5000.0f;
    // Resonance at the cut-off, 1 .. 10 (0.707 is flat).
    float lowpassResonanceQ = 1.0f;
};

}  // namespace engine
